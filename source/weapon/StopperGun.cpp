/*
 * Supplies the stopper gun's constant data; the constructor only hands it to LegacyWeapon with the
 * number 15.
 */
#include "weapon/StopperGun.h"

namespace Korvo {

// Shared by all stopper guns; the values are matched to Definition's members by position, not by
// name.
const LegacyWeapon::Definition StopperGun::DEFINITION = {
    7.93f,
    true,
    false,
    false,
    false,
    Color(0, 0, 0, 255),
    0,
    10,
    0.9f,
    "stopper gun",
    "spunt.wav",
    "",
    0.0f,
    {0, 5, 1, 5, 1, 5, 2, 5, 2, 5, 0, 5, 0, 5, -1, 0},
    {0, 50, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 10, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

const Rectangle StopperGun::SHOT_COLLISION_RECT = shotRectangle(0.33f, 0.71f, 0.23f, 0.2f);

StopperGun::StopperGun(Sound& sound, TextureManager& textureManager)
    : LegacyWeapon(sound, textureManager, DEFINITION, 15)
{
}

} // namespace Korvo
