/*
 * Supplies the plasma weapon's constant data; the constructor only hands it to LegacyWeapon with
 * the number 4.
 */
#include "weapon/Plasma.h"

namespace Korvo {

// Values are positional, so a new member in Definition shifts the meaning of those after it.
const LegacyWeapon::Definition Plasma::DEFINITION = {
    12.2f,
    true,
    false,
    false,
    false,
    Color(0, 0, 0, 255),
    0,
    25,
    0.33f,
    "plasma",
    "plasma.wav",
    "",
    0.0f,
    {1, 5, 0, 5, 0, 5, 0, 5, 0, 5, 0, 5, 0, 50, -1, 0},
    {0, 50, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 5, 1, 5, 0, 5, 1, 5, 0, 5, 1, 5, -1, 0, 0, 0},
};

const Rectangle Plasma::SHOT_COLLISION_RECT = shotRectangle(0.28f, 0.7f, 0.38f, 0.23f);

Plasma::Plasma(Sound& sound, TextureManager& textureManager)
    : LegacyWeapon(sound, textureManager, DEFINITION, 4)
{
}

} // namespace Korvo
