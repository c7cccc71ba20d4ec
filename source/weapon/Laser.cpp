/*
 * Supplies the laser's constant data; its constructor has no logic beyond handing that data and
 * the number 5 to LegacyWeapon.
 */
#include "weapon/Laser.h"

namespace Korvo {

// One static record serves all lasers, so an edit here changes each of them.
const LegacyWeapon::Definition Laser::DEFINITION = {
    15.25f,
    true,
    false,
    false,
    false,
    Color(0, 0, 0, 255),
    0,
    35,
    0.25f,
    "laser",
    "laser.wav",
    "",
    0.0f,
    {1, 5, 0, 5, 0, 5, 0, 5, 0, 5, 0, 5, 0, 50, -1, 0},
    {0, 50, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 10, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

const Rectangle Laser::SHOT_COLLISION_RECT = shotRectangle(0.185f, 0.76f, 0.4f, 0.11f);

Laser::Laser(Sound& sound, TextureManager& textureManager)
    : LegacyWeapon(sound, textureManager, DEFINITION, 5)
{
}

} // namespace Korvo
