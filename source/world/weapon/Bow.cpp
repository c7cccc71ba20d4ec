/*
 * Describes a chargeable weapon whose shots draw blood and do not explode. As with the other
 * weapons here, the behaviour lies in LegacyWeapon and this code supplies the values.
 */
#include "world/weapon/Bow.h"

namespace Korvo {

// Matched by position, so the order must stay. The shot flies four times as fast as the bazooka's
// (24.4 against 6.1), with half the power and half the reload interval; power over interval thus
// comes out equal, 50 / 1.64 and 100 / 3.28 both being about 30.5.
const LegacyWeapon::Definition Bow::DEFINITION = {
    24.4f,                                                    // shotSpeed
    true,                                                     // blood
    false,                                                    // explodes
    false,                                                    // collidesWithShots
    true,                                                     // chargeable
    Color(0, 0, 0, 255),                                      // explosionColor
    0,                                                        // explosionRange
    50,                                                       // power
    1.64f,                                                    // reloadInterval
    "bow",                                                    // name
    "luk.wav",                                                // shotSample
    "",                                                       // boomSample
    0.0f,                                                     // explosionGrowth
    {1, 10, 2, 10, 0, 5, 0, 5, 0, 5, 0, 5, 0, 50, -1, 0},     // animation
    {0, 50, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, // shotAnimation
    {0, 10, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},       // boomAnimation
};

// One rectangle shared by the whole class, not one for each bow.
const Rectangle Bow::SHOT_COLLISION_RECT = shotRectangle(0.05f, 0.84f, 0.38f, 0.18f);

Bow::Bow(Sound& sound, TextureManager& textureManager) : LegacyWeapon(sound, textureManager, DEFINITION, 9) {}

} // namespace Korvo
