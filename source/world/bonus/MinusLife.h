#pragma once

#include "world/BonusType.h"

namespace Korvo::Bonuses {

// Damage by the environment: it can kill, and then counts as a death without a killer.
class MinusLife final : public BonusTypeImpl
{
public:
    // The damage is MIN_AMOUNT plus a draw below RANGE.
    static constexpr int MIN_AMOUNT = 14;
    static constexpr int RANGE = 50;

    explicit MinusLife(const Texture& picture) : texture(picture) {}

    std::string getName() const override { return "minusLife"; }
    Texture getTexture() const override { return texture; }
    bool isOneTime() const override { return true; }
    bool isApplicable(Player& player, World& world) const override;
    void onApply(Player& player, World& world, int duration) const override;
    void onExpire(Player&, World&) const override {}

private:
    Texture texture;
};

} // namespace Korvo::Bonuses
