/*
 * Describes a weapon whose shots both draw blood and explode, where the bazooka and the bow each
 * do one of the two. The constructor passes the table on to LegacyWeapon.
 */
#include "world/weapon/DoubleLaser.h"

namespace Korvo {

// Matched by position, so the order must stay. The explosion uses the same sound and animation
// steps as the bazooka's, but with a range of 2 instead of 3 and half the growth, 0.005 against
// 0.01.
const LegacyWeapon::Definition DoubleLaser::DEFINITION = {
    12.2f,                                                    // shotSpeed
    true,                                                     // blood
    true,                                                     // explodes
    true,                                                     // collidesWithShots
    false,                                                    // chargeable
    Color(255, 255, 0, 255),                                  // explosionColor
    2,                                                        // explosionRange
    80,                                                       // power
    3.44f,                                                    // reloadInterval
    "double laser",                                           // name
    "laser.wav",                                              // shotSample
    "bmbazook.wav",                                           // boomSample
    0.005f,                                                   // explosionGrowth
    {1, 10, 0, 10, 0, 5, 0, 5, 0, 5, 0, 5, 0, 50, -1, 0},     // animation
    {0, 50, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, // shotAnimation
    {0, 5, 1, 5, 0, 5, 1, 5, 0, 5, 1, 5, -1, 0, 0, 0},        // boomAnimation
};

// Has to be adjusted by hand if the shot's picture changes, as nothing here derives it from the
// definition.
const Rectangle DoubleLaser::SHOT_COLLISION_RECT = shotRectangle(0.12f, 0.68f, 0.39f, 0.28f);

DoubleLaser::DoubleLaser(Sound& sound, TextureManager& textureManager)
    : LegacyWeapon(sound, textureManager, DEFINITION, 11)
{
}

} // namespace Korvo
