/*
 * Describes slime as data for LegacyWeapon: one table, one rectangle, and a constructor that
 * passes the table on unchanged.
 */
#include "world/weapon/Slime.h"

namespace Korvo {

// The order of the rows is what counts; the names at the right are comments and bind nothing. The
// animation rows are pairs up to a -1, then zeros. In the first, the second numbers add up to 2 *
// 10 + 4 * 5 + 50 = 90.
const LegacyWeapon::Definition Slime::DEFINITION = {
    7.93f,                                                    // shotSpeed
    true,                                                     // blood
    false,                                                    // explodes
    false,                                                    // collidesWithShots
    false,                                                    // chargeable
    Color(0, 0, 0, 255),                                      // explosionColor
    0,                                                        // explosionRange
    50,                                                       // power
    1.31f,                                                    // reloadInterval
    "slime",                                                  // name
    "sliz.wav",                                               // shotSample
    "",                                                       // boomSample
    0.0f,                                                     // explosionGrowth
    {1, 10, 2, 10, 0, 5, 0, 5, 0, 5, 0, 5, 0, 50, -1, 0},     // animation
    {0, 50, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, // shotAnimation
    {0, 5, 1, 5, 0, 5, 1, 5, 0, 5, 1, 5, -1, 0, 0, 0},        // boomAnimation
};

const Rectangle Slime::SHOT_COLLISION_RECT = shotRectangle(0.25f, 0.7f, 0.34f, 0.23f);

// The gun command lists slime under this 10.
Slime::Slime(Sound& sound, TextureManager& textureManager)
    : LegacyWeapon(sound, textureManager, DEFINITION, 10)
{
}

} // namespace Korvo
