#pragma once

#include "world/BonusType.h"

namespace Korvo::Bonuses {

// Some life back at once.
class PlusLife final : public BonusTypeImpl
{
public:
    // The life given is MIN_AMOUNT plus a draw below RANGE.
    static constexpr int MIN_AMOUNT = 14;
    static constexpr int RANGE = 50;

    explicit PlusLife(const Texture& picture) : texture(picture) {}

    std::string getName() const override { return "plusLife"; }
    Texture getTexture() const override { return texture; }
    bool isOneTime() const override { return true; }
    bool isApplicable(Player&, World&) const override { return true; }
    void onApply(Player& player, World& world, int duration) const override;
    void onExpire(Player&, World&) const override {}

private:
    Texture texture;
};

} // namespace Korvo::Bonuses
