/*
 * Supplies the bow's constant data and passes it to LegacyWeapon.
 */
#include "weapon/Bow.h"

namespace Korvo {

// The initializer is positional: values must follow the member order of LegacyWeapon::Definition,
// or a swapped pair of flags compiles unnoticed.
const LegacyWeapon::Definition Bow::DEFINITION = {
    24.4f,
    true,
    false,
    false,
    true,
    Color(0, 0, 0, 255),
    0,
    50,
    1.64f,
    "bow",
    "luk.wav",
    "",
    0.0f,
    {1, 10, 2, 10, 0, 5, 0, 5, 0, 5, 0, 5, 0, 50, -1, 0},
    {0, 50, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 10, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

const Rectangle Bow::SHOT_COLLISION_RECT = shotRectangle(0.05f, 0.84f, 0.38f, 0.18f);

Bow::Bow(Sound& sound, TextureManager& textureManager) : LegacyWeapon(sound, textureManager, DEFINITION, 9) {}

} // namespace Korvo
