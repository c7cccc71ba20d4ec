/*
 * Sets up a weapon that reloads slowly and strikes a single player hard, blowing the body apart on
 * a kill. LegacyWeapon loads it from folder 2 and runs it from the table.
 */
#include "world/weapon/Lightning.h"

namespace Korvo {

// explosionRange 0 confines the 100 damage to the direct victim; explosionColor is used when that
// body bursts. Since explosionGrowth is 0, the factor of 1.2 for powerful shots leaves the boom's
// growth at 0.
const LegacyWeapon::Definition Lightning::DEFINITION = {
    12.2f,                                                     // shotSpeed
    false,                                                     // blood
    true,                                                      // explodes
    false,                                                     // collidesWithShots
    false,                                                     // chargeable
    Color(0, 255, 255, 255),                                   // explosionColor
    0,                                                         // explosionRange
    100,                                                       // power
    4.1f,                                                      // reloadInterval
    "lightning",                                               // name
    "blesk.wav",                                               // shotSample
    "bmblesk.wav",                                             // boomSample
    0.0f,                                                      // explosionGrowth
    {1, 5, 2, 5, 3, 5, 4, 5, 0, 5, 0, 5, 0, 50, -1, 0},        // animation
    {0, 10, 1, 10, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, // shotAnimation
    {0, 5, 1, 5, 0, 5, 1, 5, 0, 5, 1, 5, -1, 0, 0, 0},         // boomAnimation
};

// Reaches from 0.13 to 0.65 across and from 0.65 to 0.98 up the cell.
const Rectangle Lightning::SHOT_COLLISION_RECT = shotRectangle(0.13f, 0.65f, 0.52f, 0.33f);

Lightning::Lightning(Sound& sound, TextureManager& textureManager)
    : LegacyWeapon(sound, textureManager, DEFINITION, 2)
{
}

} // namespace Korvo
