/*
 * Sets up a fast weapon with modest damage and a short reload, as a table for LegacyWeapon to load
 * from folder 5 and fire.
 */
#include "world/weapon/Laser.h"

namespace Korvo {

// With explodes false, LegacyShot never calls burst, so explosionColor goes unread.
// collidesWithShots only keeps this shot from searching for others under the Large setting; a shot
// that does search can still end it through requestCollision.
const LegacyWeapon::Definition Laser::DEFINITION = {
    15.25f,                                                   // shotSpeed
    true,                                                     // blood
    false,                                                    // explodes
    false,                                                    // collidesWithShots
    false,                                                    // chargeable
    Color(0, 0, 0, 255),                                      // explosionColor
    0,                                                        // explosionRange
    35,                                                       // power
    0.25f,                                                    // reloadInterval
    "laser",                                                  // name
    "laser.wav",                                              // shotSample
    "",                                                       // boomSample
    0.0f,                                                     // explosionGrowth
    {1, 5, 0, 5, 0, 5, 0, 5, 0, 5, 0, 5, 0, 50, -1, 0},       // animation
    {0, 50, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, // shotAnimation
    {0, 10, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},       // boomAnimation
};

// The corners come out at (0.185, 0.76) and (0.585, 0.87).
const Rectangle Laser::SHOT_COLLISION_RECT = shotRectangle(0.185f, 0.76f, 0.4f, 0.11f);

Laser::Laser(Sound& sound, TextureManager& textureManager)
    : LegacyWeapon(sound, textureManager, DEFINITION, 5)
{
}

} // namespace Korvo
