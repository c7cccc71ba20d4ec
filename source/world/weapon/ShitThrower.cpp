/*
 * Sets up a weapon that does no damage but changes the skin of those its shots reach. It builds
 * that skin once, and makeShot passes it to every shot in place of the plain LegacyShot.
 */
#include "world/weapon/ShitThrower.h"

#include "people/PlayerSkinColors.h"
#include "world/weapon/ShitThrowerShot.h"

namespace Korvo {

// Power 0 stays 0 at any distance, but range 2 still counts: players whose centre is nearer than 2
// blocks, or 4 for a powerful shot, are passed to hitByShot with an amount of 0.
const LegacyWeapon::Definition ShitThrower::DEFINITION = {
    5.49f,                                                       // shotSpeed
    false,                                                       // blood
    false,                                                       // explodes
    true,                                                        // collidesWithShots
    false,                                                       // chargeable
    Color(0, 0, 0, 255),                                         // explosionColor
    2,                                                           // explosionRange
    0,                                                           // power
    1.97f,                                                       // reloadInterval
    "shit thrower",                                              // name
    "shit.wav",                                                  // shotSample
    "shit-hit.wav",                                              // boomSample
    0.04f,                                                       // explosionGrowth
    {0, 5, 0, 5, 0, 5, 0, 5, 0, 5, 0, 5, 0, 5, -1, 0},           // animation
    {0, 10, 1, 10, 2, 10, 1, 10, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, // shotAnimation
    {0, 10, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},          // boomAnimation
};

const Rectangle ShitThrower::SHOT_COLLISION_RECT = shotRectangle(0.0f, 0.0f, 0.0f, 0.0f);

ShitThrower::ShitThrower(Sound& sound, TextureManager& textureManager)
    : LegacyWeapon(sound, textureManager, DEFINITION, 16),
      skin(SKIN_FOLDER, PlayerSkinColors(SKIN_COLOR), textureManager)
{
}

// Overridden because the shot needs the skin as well. The shot keeps only a reference to it, so
// this weapon must outlive its shots.
std::unique_ptr<Shot> ShitThrower::makeShot(Player& player, Orientation orientation, SpriteList& sprites,
                                            SpriteList::Handle shotSprite) const
{
    return std::make_unique<ShitThrowerShot>(player, *this, orientation, sprites, shotSprite, skin);
}

} // namespace Korvo
