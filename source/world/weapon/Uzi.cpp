/*
 * Makes a LegacyWeapon into an uzi by passing on a table of values with a short reload interval.
 */
#include "world/weapon/Uzi.h"

namespace Korvo {

// Low power is paired with quick reloading: 15 / 0.26 is about 58 per unit of interval, against 60
// / 2.29, about 26, for the shotgun.
const LegacyWeapon::Definition Uzi::DEFINITION = {
    10.98f,                                                   // shotSpeed
    true,                                                     // blood
    false,                                                    // explodes
    false,                                                    // collidesWithShots
    false,                                                    // chargeable
    Color(0, 0, 0, 255),                                      // explosionColor
    0,                                                        // explosionRange
    15,                                                       // power
    0.26f,                                                    // reloadInterval
    "uzi",                                                    // name
    "pistol.wav",                                             // shotSample
    "",                                                       // boomSample
    0.0f,                                                     // explosionGrowth
    {0, 5, 0, 5, 0, 5, 0, 5, 0, 5, 0, 5, 0, 50, -1, 0},       // animation
    {0, 50, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, // shotAnimation
    {0, 5, 1, 5, 0, 5, 1, 5, 0, 5, 1, 5, -1, 0, 0, 0},        // boomAnimation
};

// The same four numbers as the shotgun's rectangle, but a separate constant: changing one leaves
// the other as it is.
const Rectangle Uzi::SHOT_COLLISION_RECT = shotRectangle(0.25f, 0.74f, 0.42f, 0.18f);

// 8 is the uzi's number in the gun list.
Uzi::Uzi(Sound& sound, TextureManager& textureManager) : LegacyWeapon(sound, textureManager, DEFINITION, 8) {}

} // namespace Korvo
