/*
 * Supplies the spray's constant data; the constructor only hands it to LegacyWeapon with the
 * number 13.
 */
#include "weapon/Spray.h"

namespace Korvo {

// Shared by all sprays; the values must stay in the order in which Definition declares its
// members.
const LegacyWeapon::Definition Spray::DEFINITION = {
    4.88f,
    false,
    false,
    false,
    false,
    Color(0, 0, 0, 255),
    0,
    20,
    0.66f,
    "spray",
    "spray.wav",
    "",
    0.0f,
    {0, 8, 1, 8, 0, 8, 1, 8, 0, 8, 0, 8, 0, 8, -1, 0},
    {0, 5, 1, 5, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 10, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

const Rectangle Spray::SHOT_COLLISION_RECT = shotRectangle(0.2f, 0.75f, 0.35f, 0.23f);

Spray::Spray(Sound& sound, TextureManager& textureManager)
    : LegacyWeapon(sound, textureManager, DEFINITION, 13)
{
}

} // namespace Korvo
