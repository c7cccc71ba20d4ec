/*
 * Supplies the constant data of the kiss of death; the constructor only forwards it to
 * LegacyWeapon with the number 12.
 */
#include "weapon/KissOfDeath.h"

namespace Korvo {

// Entries are matched by position, so the four flags in a row are easy to swap without a compile
// error.
const LegacyWeapon::Definition KissOfDeath::DEFINITION = {
    4.27f,
    false,
    true,
    true,
    false,
    Color(255, 0, 255, 255),
    0,
    100,
    3.11f,
    "kiss of death",
    "kiss2.wav",
    "kiss.wav",
    0.01f,
    {0, 8, 1, 8, 2, 8, 1, 8, 0, 8, 0, 8, 0, 8, -1, 0},
    {0, 10, 1, 10, 2, 10, 1, 10, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 5, 1, 5, 0, 5, 1, 5, 0, 5, 1, 5, -1, 0, 0, 0},
};

const Rectangle KissOfDeath::SHOT_COLLISION_RECT = shotRectangle(0.22f, 0.74f, 0.43f, 0.22f);

KissOfDeath::KissOfDeath(Sound& sound, TextureManager& textureManager)
    : LegacyWeapon(sound, textureManager, DEFINITION, 12)
{
}

} // namespace Korvo
