/*
 * Sets the sling apart from other LegacyWeapon kinds by its values alone, with chargeable switched
 * on.
 */
#include "world/weapon/Sling.h"

namespace Korvo {

// Swapping two neighbouring flags would still compile, since rows are matched by position and four
// of them are plain bools; check the names when editing. 15 / 0.82 gives a power of about 18 for
// each unit of reload interval.
const LegacyWeapon::Definition Sling::DEFINITION = {
    6.71f,                                                    // shotSpeed
    true,                                                     // blood
    false,                                                    // explodes
    false,                                                    // collidesWithShots
    true,                                                     // chargeable
    Color(0, 0, 0, 255),                                      // explosionColor
    0,                                                        // explosionRange
    15,                                                       // power
    0.82f,                                                    // reloadInterval
    "sling",                                                  // name
    "prak.wav",                                               // shotSample
    "",                                                       // boomSample
    0.0f,                                                     // explosionGrowth
    {0, 5, 1, 5, 0, 5, 2, 5, 0, 5, 0, 5, 0, 5, -1, 0},        // animation
    {0, 50, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, // shotAnimation
    {0, 10, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},       // boomAnimation
};

const Rectangle Sling::SHOT_COLLISION_RECT = shotRectangle(0.34f, 0.73f, 0.21f, 0.18f);

// 14 equals the sling's place in the gun command's list, which counts from 0.
Sling::Sling(Sound& sound, TextureManager& textureManager)
    : LegacyWeapon(sound, textureManager, DEFINITION, 14)
{
}

} // namespace Korvo
