#pragma once

#include "world/BonusType.h"

namespace Korvo::Bonuses {

// The fighter all but vanishes and shots fly through him (the shots check for
// it); explosions still reach him.
class Invisibility final : public BonusTypeImpl
{
public:
    // Opacity of the body (times the player's own) and of the gun while it lasts.
    static constexpr float ALPHA = 0.2f;

    explicit Invisibility(const Texture& picture) : texture(picture) {}

    std::string getName() const override { return "invisibility"; }
    Texture getTexture() const override { return texture; }
    bool isOneTime() const override { return false; }
    bool isApplicable(Player&, World&) const override { return true; }
    void onApply(Player& player, World& world, int duration) const override;
    void onExpire(Player& player, World& world) const override;

private:
    Texture texture;
};

} // namespace Korvo::Bonuses
