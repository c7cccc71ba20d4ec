#pragma once

#include "people/PlayerSkin.h"
#include "world/weapon/LegacyWeapon.h"

namespace Korvo {

// Harmless, but whoever it smears walks about brown and slowed for a while.
class ShitThrower : public LegacyWeapon
{
public:
    static const Definition DEFINITION;
    // Never used: the shots bring their own box.
    static const Rectangle SHOT_COLLISION_RECT;
    static constexpr Color SKIN_COLOR = Color(83, 44, 0, 255);
    static constexpr const char* SKIN_FOLDER = "textures/man/";

    ShitThrower(Sound& sound, TextureManager& textureManager);

    Rectangle getShotCollisionRectangle() const override { return SHOT_COLLISION_RECT; }
    std::unique_ptr<Shot> makeShot(Player& player, Orientation orientation, SpriteList& sprites,
                                   SpriteList::Handle shotSprite) const override;

    const PlayerSkin& getSkin() const { return skin; }

private:
    // Shots hand it to their victims, who wear it without owning it.
    PlayerSkin skin;
};

} // namespace Korvo
