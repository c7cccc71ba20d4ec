/*
 * Supplies the machine gun's constant data; the constructor only hands it to LegacyWeapon with the
 * number 6.
 */
#include "weapon/MachineGun.h"

namespace Korvo {

// One static record serves all machine guns; its values are matched to Definition's members purely
// by position.
const LegacyWeapon::Definition MachineGun::DEFINITION = {
    9.15f,
    true,
    false,
    false,
    false,
    Color(0, 0, 0, 255),
    0,
    40,
    0.66f,
    "machine gun",
    "kulomet.wav",
    "",
    0.0f,
    {1, 5, 0, 5, 0, 5, 0, 5, 0, 5, 0, 5, 0, 50, -1, 0},
    {0, 50, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 10, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

const Rectangle MachineGun::SHOT_COLLISION_RECT = shotRectangle(0.41f, 0.66f, 0.19f, 0.3f);

MachineGun::MachineGun(Sound& sound, TextureManager& textureManager)
    : LegacyWeapon(sound, textureManager, DEFINITION, 6)
{
}

} // namespace Korvo
