/*
 * Supplies the shotgun's constant data; the constructor only hands it to LegacyWeapon with the
 * number 3.
 */
#include "weapon/Shotgun.h"

namespace Korvo {

const LegacyWeapon::Definition Shotgun::DEFINITION = {
    9.15f,
    true,
    false,
    false,
    false,
    Color(0, 0, 0, 255),
    0,
    60,
    2.29f,
    "shotgun",
    "shotgun.wav",
    "",
    0.0f,
    {1, 5, 2, 5, 3, 5, 2, 5, 1, 5, 0, 5, 0, 50, -1, 0},
    {0, 50, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 5, 1, 5, 0, 5, 1, 5, 0, 5, 1, 5, -1, 0, 0, 0},
};

// The same four numbers as the Uzi's rectangle, but a separate constant: changing one leaves the
// other.
const Rectangle Shotgun::SHOT_COLLISION_RECT = shotRectangle(0.25f, 0.74f, 0.42f, 0.18f);

Shotgun::Shotgun(Sound& sound, TextureManager& textureManager)
    : LegacyWeapon(sound, textureManager, DEFINITION, 3)
{
}

} // namespace Korvo
