/*
 * Supplies the double laser's constant data; the constructor only forwards it to LegacyWeapon with
 * the number 11.
 */
#include "weapon/DoubleLaser.h"

namespace Korvo {

// Values match the members of Definition by position alone, so insert or reorder them only
// together with that type.
const LegacyWeapon::Definition DoubleLaser::DEFINITION = {
    12.2f,
    true,
    true,
    true,
    false,
    Color(255, 255, 0, 255),
    2,
    80,
    3.44f,
    "double laser",
    "laser.wav",
    "bmbazook.wav",
    0.005f,
    {1, 10, 0, 10, 0, 5, 0, 5, 0, 5, 0, 5, 0, 50, -1, 0},
    {0, 50, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 5, 1, 5, 0, 5, 1, 5, 0, 5, 1, 5, -1, 0, 0, 0},
};

const Rectangle DoubleLaser::SHOT_COLLISION_RECT = shotRectangle(0.12f, 0.68f, 0.39f, 0.28f);

DoubleLaser::DoubleLaser(Sound& sound, TextureManager& textureManager)
    : LegacyWeapon(sound, textureManager, DEFINITION, 11)
{
}

} // namespace Korvo
