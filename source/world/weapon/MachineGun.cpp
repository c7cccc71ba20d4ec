/*
 * Sets up a quick-firing weapon that draws blood but leaves bodies whole. LegacyWeapon does the
 * work, with 6 as the folder number, which also selects the nearest filter for the boom pictures.
 */
#include "world/weapon/MachineGun.h"

namespace Korvo {

// A plain hit does 40 and a powerful one 80, to the direct victim alone because explosionRange is
// 0. A longer range would also make LegacyShot draw the boom without depth.
const LegacyWeapon::Definition MachineGun::DEFINITION = {
    9.15f,                                                    // shotSpeed
    true,                                                     // blood
    false,                                                    // explodes
    false,                                                    // collidesWithShots
    false,                                                    // chargeable
    Color(0, 0, 0, 255),                                      // explosionColor
    0,                                                        // explosionRange
    40,                                                       // power
    0.66f,                                                    // reloadInterval
    "machine gun",                                            // name
    "kulomet.wav",                                            // shotSample
    "",                                                       // boomSample
    0.0f,                                                     // explosionGrowth
    {1, 5, 0, 5, 0, 5, 0, 5, 0, 5, 0, 5, 0, 50, -1, 0},       // animation
    {0, 50, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, // shotAnimation
    {0, 10, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},       // boomAnimation
};

// Covers 0.41 to 0.60 across and 0.66 to 0.96 up, a box taller than it is wide.
const Rectangle MachineGun::SHOT_COLLISION_RECT = shotRectangle(0.41f, 0.66f, 0.19f, 0.3f);

MachineGun::MachineGun(Sound& sound, TextureManager& textureManager)
    : LegacyWeapon(sound, textureManager, DEFINITION, 6)
{
}

} // namespace Korvo
