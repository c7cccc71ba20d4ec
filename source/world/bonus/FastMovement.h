#pragma once

#include "world/BonusType.h"

namespace Korvo::Bonuses {

// Faster walking and the double jump; the player's speed and jump check for it.
class FastMovement final : public BonusTypeImpl
{
public:
    explicit FastMovement(const Texture& picture) : texture(picture) {}

    std::string getName() const override { return "fastMovement"; }
    Texture getTexture() const override { return texture; }
    bool isOneTime() const override { return false; }
    bool isApplicable(Player&, World&) const override { return true; }
    void onApply(Player& player, World& world, int duration) const override;
    void onExpire(Player&, World&) const override {}

private:
    Texture texture;
};

} // namespace Korvo::Bonuses
