#pragma once

#include "world/BonusType.h"

namespace Korvo::Bonuses {

// A direct hit heals the shooter by the damage done; the player's damage rules check for it.
class VampireShots final : public BonusTypeImpl
{
public:
    explicit VampireShots(const Texture& picture) : texture(picture) {}

    std::string getName() const override { return "vampireShots"; }
    Texture getTexture() const override { return texture; }
    bool isOneTime() const override { return false; }
    bool isApplicable(Player&, World&) const override { return true; }
    void onApply(Player& player, World& world, int duration) const override;
    void onExpire(Player&, World&) const override {}

private:
    Texture texture;
};

} // namespace Korvo::Bonuses
