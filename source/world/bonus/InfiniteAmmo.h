#pragma once

#include "world/BonusType.h"

namespace Korvo::Bonuses {

// Shooting costs no bullets and works without any; the player checks for it when it shoots.
class InfiniteAmmo final : public BonusTypeImpl
{
public:
    explicit InfiniteAmmo(const Texture& picture) : texture(picture) {}

    std::string getName() const override { return "infiniteAmmo"; }
    Texture getTexture() const override { return texture; }
    bool isOneTime() const override { return false; }
    bool isApplicable(Player&, World&) const override { return true; }
    void onApply(Player& player, World& world, int duration) const override;
    void onExpire(Player&, World&) const override {}

private:
    Texture texture;
};

} // namespace Korvo::Bonuses
