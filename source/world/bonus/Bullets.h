#pragma once

#include "world/BonusType.h"

namespace Korvo::Bonuses {

// A handful of bullets for the weapon in hand.
class Bullets final : public BonusTypeImpl
{
public:
    // The bullets given are MIN_AMOUNT plus a draw below RANGE.
    static constexpr int MIN_AMOUNT = 5;
    static constexpr int RANGE = 12;

    explicit Bullets(const Texture& picture) : texture(picture) {}

    std::string getName() const override { return "bullets"; }
    Texture getTexture() const override { return texture; }
    bool isOneTime() const override { return true; }
    bool isApplicable(Player&, World&) const override { return true; }
    void onApply(Player& player, World& world, int duration) const override;
    void onExpire(Player&, World&) const override {}

private:
    Texture texture;
};

} // namespace Korvo::Bonuses
