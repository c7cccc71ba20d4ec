/*
 * Configures the triton, a LegacyWeapon whose shot explodes and collides with other shots, through
 * values alone.
 */
#include "world/weapon/Triton.h"

namespace Korvo {

// The explosion is spread over five rows: explodes, its colour, range, sample and growth. The shot
// row runs from 0 to 4 and back to 1 in eight pairs; with the -1 and its 0 that makes 18 numbers,
// so no padding follows.
const LegacyWeapon::Definition Triton::DEFINITION = {
    6.1f,                                                    // shotSpeed
    false,                                                   // blood
    true,                                                    // explodes
    true,                                                    // collidesWithShots
    false,                                                   // chargeable
    Color(255, 255, 0, 255),                                 // explosionColor
    4,                                                       // explosionRange
    200,                                                     // power
    6.56f,                                                   // reloadInterval
    "triton",                                                // name
    "triton.wav",                                            // shotSample
    "bmbazook.wav",                                          // boomSample
    0.04f,                                                   // explosionGrowth
    {1, 5, 2, 5, 3, 5, 0, 5, 0, 5, 0, 5, 0, 50, -1, 0},      // animation
    {0, 8, 1, 8, 2, 8, 3, 8, 4, 8, 3, 8, 2, 8, 1, 8, -1, 0}, // shotAnimation
    {0, 5, 1, 5, 0, 5, 1, 5, 0, 5, 1, 5, -1, 0, 0, 0},       // boomAnimation
};

const Rectangle Triton::SHOT_COLLISION_RECT = shotRectangle(0.05f, 0.66f, 0.55f, 0.29f);

// DEFINITION is a static, so no triton may be built while globals are still being set up.
Triton::Triton(Sound& sound, TextureManager& textureManager)
    : LegacyWeapon(sound, textureManager, DEFINITION, 7)
{
}

} // namespace Korvo
