/*
 * Supplies the slime weapon's constant data; the constructor only hands it to LegacyWeapon with
 * the number 10.
 */
#include "weapon/Slime.h"

namespace Korvo {

// One static record is shared by all instances, with values matched to Definition's members by
// position.
const LegacyWeapon::Definition Slime::DEFINITION = {
    7.93f,
    true,
    false,
    false,
    false,
    Color(0, 0, 0, 255),
    0,
    50,
    1.31f,
    "slime",
    "sliz.wav",
    "",
    0.0f,
    {1, 10, 2, 10, 0, 5, 0, 5, 0, 5, 0, 5, 0, 50, -1, 0},
    {0, 50, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 5, 1, 5, 0, 5, 1, 5, 0, 5, 1, 5, -1, 0, 0, 0},
};

const Rectangle Slime::SHOT_COLLISION_RECT = shotRectangle(0.25f, 0.7f, 0.34f, 0.23f);

Slime::Slime(Sound& sound, TextureManager& textureManager)
    : LegacyWeapon(sound, textureManager, DEFINITION, 10)
{
}

} // namespace Korvo
