/*
 * Gives the stopper gun its values and hands them to LegacyWeapon; the constructor does nothing
 * else.
 */
#include "world/weapon/StopperGun.h"

namespace Korvo {

// A power of 10 on a 0.9 interval comes to about 11 per unit, below the sling's 15 / 0.82, about
// 18. The name has a blank in it and shows up in the gun command's list, so changing it changes
// that list.
const LegacyWeapon::Definition StopperGun::DEFINITION = {
    7.93f,                                                    // shotSpeed
    true,                                                     // blood
    false,                                                    // explodes
    false,                                                    // collidesWithShots
    false,                                                    // chargeable
    Color(0, 0, 0, 255),                                      // explosionColor
    0,                                                        // explosionRange
    10,                                                       // power
    0.9f,                                                     // reloadInterval
    "stopper gun",                                            // name
    "spunt.wav",                                              // shotSample
    "",                                                       // boomSample
    0.0f,                                                     // explosionGrowth
    {0, 5, 1, 5, 1, 5, 2, 5, 2, 5, 0, 5, 0, 5, -1, 0},        // animation
    {0, 50, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, // shotAnimation
    {0, 10, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},       // boomAnimation
};

const Rectangle StopperGun::SHOT_COLLISION_RECT = shotRectangle(0.33f, 0.71f, 0.23f, 0.2f);

// 15 comes right after the sling's 14 in the gun list.
StopperGun::StopperGun(Sound& sound, TextureManager& textureManager)
    : LegacyWeapon(sound, textureManager, DEFINITION, 15)
{
}

} // namespace Korvo
