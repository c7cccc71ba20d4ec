/*
 * Sets up a rapid weapon with light damage per shot, run by LegacyWeapon from this table and the
 * pictures in folder 4.
 */
#include "world/weapon/Plasma.h"

namespace Korvo {

// Each direct hit does 25, or 50 when powerful, and bleeds without bursting the body.
// boomAnimation switches between frames 0 and 1 three times before its closing pair, so the boom
// folder needs both pictures.
const LegacyWeapon::Definition Plasma::DEFINITION = {
    12.2f,                                                    // shotSpeed
    true,                                                     // blood
    false,                                                    // explodes
    false,                                                    // collidesWithShots
    false,                                                    // chargeable
    Color(0, 0, 0, 255),                                      // explosionColor
    0,                                                        // explosionRange
    25,                                                       // power
    0.33f,                                                    // reloadInterval
    "plasma",                                                 // name
    "plasma.wav",                                             // shotSample
    "",                                                       // boomSample
    0.0f,                                                     // explosionGrowth
    {1, 5, 0, 5, 0, 5, 0, 5, 0, 5, 0, 5, 0, 50, -1, 0},       // animation
    {0, 50, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, // shotAnimation
    {0, 5, 1, 5, 0, 5, 1, 5, 0, 5, 1, 5, -1, 0, 0, 0},        // boomAnimation
};

// Covers 0.28 to 0.66 across and 0.70 to 0.93 up; facing left, the sprite is drawn 0.28 left of
// the box.
const Rectangle Plasma::SHOT_COLLISION_RECT = shotRectangle(0.28f, 0.7f, 0.38f, 0.23f);

Plasma::Plasma(Sound& sound, TextureManager& textureManager)
    : LegacyWeapon(sound, textureManager, DEFINITION, 4)
{
}

} // namespace Korvo
