/*
 * Supplies the constant data of the lightning weapon; the constructor only hands it to
 * LegacyWeapon with the number 2.
 */
#include "weapon/Lightning.h"

namespace Korvo {

// The order of the values is the order of Definition's members; nothing here names them, so count
// before editing.
const LegacyWeapon::Definition Lightning::DEFINITION = {
    12.2f,
    false,
    true,
    false,
    false,
    Color(0, 255, 255, 255),
    0,
    100,
    4.1f,
    "lightning",
    "blesk.wav",
    "bmblesk.wav",
    0.0f,
    {1, 5, 2, 5, 3, 5, 4, 5, 0, 5, 0, 5, 0, 50, -1, 0},
    {0, 10, 1, 10, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 5, 1, 5, 0, 5, 1, 5, 0, 5, 1, 5, -1, 0, 0, 0},
};

const Rectangle Lightning::SHOT_COLLISION_RECT = shotRectangle(0.13f, 0.65f, 0.52f, 0.33f);

Lightning::Lightning(Sound& sound, TextureManager& textureManager)
    : LegacyWeapon(sound, textureManager, DEFINITION, 2)
{
}

} // namespace Korvo
