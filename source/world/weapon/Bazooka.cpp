/*
 * Describes an exploding weapon with slow shots as plain data, which the constructor hands to
 * LegacyWeapon without adding any logic of its own.
 */
#include "world/weapon/Bazooka.h"

namespace Korvo {

// The values are matched to the fields by position alone. Two neighbouring flags swapped by
// mistake would still compile, so keep the order and the names at the side in step. The fast
// reload bonus halves the interval from 3.28 to 1.64.
const LegacyWeapon::Definition Bazooka::DEFINITION = {
    6.1f,                                                      // shotSpeed
    false,                                                     // blood
    true,                                                      // explodes
    true,                                                      // collidesWithShots
    false,                                                     // chargeable
    Color(255, 0, 0, 255),                                     // explosionColor
    3,                                                         // explosionRange
    100,                                                       // power
    3.28f,                                                     // reloadInterval
    "bazooka",                                                 // name
    "bazooka.wav",                                             // shotSample
    "bmbazook.wav",                                            // boomSample
    0.01f,                                                     // explosionGrowth
    {1, 5, 2, 5, 3, 5, 4, 5, 5, 5, 6, 5, 0, 50, -1, 0},        // animation
    {0, 10, 1, 10, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, // shotAnimation
    {0, 5, 1, 5, 0, 5, 1, 5, 0, 5, 1, 5, -1, 0, 0, 0},         // boomAnimation
};

// Kept apart from the definition: changing the shot's animation does not change the area it
// collides with.
const Rectangle Bazooka::SHOT_COLLISION_RECT = shotRectangle(0.035f, 0.65f, 0.59f, 0.4f);

Bazooka::Bazooka(Sound& sound, TextureManager& textureManager)
    : LegacyWeapon(sound, textureManager, DEFINITION, 1)
{
}

} // namespace Korvo
