/*
 * Supplies the numbers, file names and collision rectangle that make a LegacyWeapon a shotgun; the
 * constructor adds no logic of its own.
 */
#include "world/weapon/Shotgun.h"

namespace Korvo {

// Values go to Definition's fields by position, so a row moved or left out shifts the ones behind
// it. In the first animation row the second numbers of the pairs add up to 6 * 5 + 50 = 80, before
// the -1.
const LegacyWeapon::Definition Shotgun::DEFINITION = {
    9.15f,                                                    // shotSpeed
    true,                                                     // blood
    false,                                                    // explodes
    false,                                                    // collidesWithShots
    false,                                                    // chargeable
    Color(0, 0, 0, 255),                                      // explosionColor
    0,                                                        // explosionRange
    60,                                                       // power
    2.29f,                                                    // reloadInterval
    "shotgun",                                                // name
    "shotgun.wav",                                            // shotSample
    "",                                                       // boomSample
    0.0f,                                                     // explosionGrowth
    {1, 5, 2, 5, 3, 5, 2, 5, 1, 5, 0, 5, 0, 50, -1, 0},       // animation
    {0, 50, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, // shotAnimation
    {0, 5, 1, 5, 0, 5, 1, 5, 0, 5, 1, 5, -1, 0, 0, 0},        // boomAnimation
};

const Rectangle Shotgun::SHOT_COLLISION_RECT = shotRectangle(0.25f, 0.74f, 0.42f, 0.18f);

// 3 is also the shotgun's number in the console's gun list.
Shotgun::Shotgun(Sound& sound, TextureManager& textureManager)
    : LegacyWeapon(sound, textureManager, DEFINITION, 3)
{
}

} // namespace Korvo
