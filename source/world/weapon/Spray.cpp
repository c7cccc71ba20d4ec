/*
 * Holds the spray's values and passes them to LegacyWeapon, which the class extends without
 * further code here.
 */
#include "world/weapon/Spray.h"

namespace Korvo {

// blood is off although power is 20, so the two are set independently. The shot row has two pairs
// before its -1, {0, 5} and {1, 5}, where the sling's has one.
const LegacyWeapon::Definition Spray::DEFINITION = {
    4.88f,                                                   // shotSpeed
    false,                                                   // blood
    false,                                                   // explodes
    false,                                                   // collidesWithShots
    false,                                                   // chargeable
    Color(0, 0, 0, 255),                                     // explosionColor
    0,                                                       // explosionRange
    20,                                                      // power
    0.66f,                                                   // reloadInterval
    "spray",                                                 // name
    "spray.wav",                                             // shotSample
    "",                                                      // boomSample
    0.0f,                                                    // explosionGrowth
    {0, 8, 1, 8, 0, 8, 1, 8, 0, 8, 0, 8, 0, 8, -1, 0},       // animation
    {0, 5, 1, 5, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, // shotAnimation
    {0, 10, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},      // boomAnimation
};

const Rectangle Spray::SHOT_COLLISION_RECT = shotRectangle(0.2f, 0.75f, 0.35f, 0.23f);

// Each kind passes its own number, sling 14 and uzi 8; 13 is where the gun command lists spray.
Spray::Spray(Sound& sound, TextureManager& textureManager)
    : LegacyWeapon(sound, textureManager, DEFINITION, 13)
{
}

} // namespace Korvo
