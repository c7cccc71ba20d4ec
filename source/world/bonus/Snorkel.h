#pragma once

#include "world/BonusType.h"

namespace Korvo::Bonuses {

// No air lost and no slowing down under water; the water and the player's speed check for it.
class Snorkel final : public BonusTypeImpl
{
public:
    explicit Snorkel(const Texture& picture) : texture(picture) {}

    std::string getName() const override { return "snorkel"; }
    Texture getTexture() const override { return texture; }
    bool isOneTime() const override { return false; }
    bool isApplicable(Player&, World&) const override { return true; }
    void onApply(Player& player, World& world, int duration) const override;
    void onExpire(Player&, World&) const override {}

private:
    Texture texture;
};

} // namespace Korvo::Bonuses
