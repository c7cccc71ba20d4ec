/*
 * Supplies the Uzi's constant data; the constructor only hands it to LegacyWeapon with the number
 * 8.
 */
#include "weapon/Uzi.h"

namespace Korvo {

const LegacyWeapon::Definition Uzi::DEFINITION = {
    10.98f,
    true,
    false,
    false,
    false,
    Color(0, 0, 0, 255),
    0,
    15,
    0.26f,
    "uzi",
    "pistol.wav",
    "",
    0.0f,
    {0, 5, 0, 5, 0, 5, 0, 5, 0, 5, 0, 5, 0, 50, -1, 0},
    {0, 50, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 5, 1, 5, 0, 5, 1, 5, 0, 5, 1, 5, -1, 0, 0, 0},
};

// The same four numbers as the shotgun's rectangle, yet kept separately, so each can be tuned
// alone.
const Rectangle Uzi::SHOT_COLLISION_RECT = shotRectangle(0.25f, 0.74f, 0.42f, 0.18f);

Uzi::Uzi(Sound& sound, TextureManager& textureManager) : LegacyWeapon(sound, textureManager, DEFINITION, 8) {}

} // namespace Korvo
