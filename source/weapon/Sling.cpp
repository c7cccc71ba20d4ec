/*
 * Supplies the sling's constant data; the constructor only hands it to LegacyWeapon with the
 * number 14.
 */
#include "weapon/Sling.h"

namespace Korvo {

// The flags and numbers are told apart only by position, so keep the order of Definition's
// members.
const LegacyWeapon::Definition Sling::DEFINITION = {
    6.71f,
    true,
    false,
    false,
    true,
    Color(0, 0, 0, 255),
    0,
    15,
    0.82f,
    "sling",
    "prak.wav",
    "",
    0.0f,
    {0, 5, 1, 5, 0, 5, 2, 5, 0, 5, 0, 5, 0, 5, -1, 0},
    {0, 50, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 10, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

const Rectangle Sling::SHOT_COLLISION_RECT = shotRectangle(0.34f, 0.73f, 0.21f, 0.18f);

Sling::Sling(Sound& sound, TextureManager& textureManager)
    : LegacyWeapon(sound, textureManager, DEFINITION, 14)
{
}

} // namespace Korvo
