/*
 * Sets up a slow, heavy weapon whose shot hurts only the player it strikes and can blow the body
 * apart. The constructor hands the table and folder number 12 to LegacyWeapon, which does the
 * loading and firing.
 */
#include "world/weapon/KissOfDeath.h"

namespace Korvo {

// With explosionRange 0, the distance test in LegacyShot::explode fails for everybody but the
// direct victim, who takes 100, or 200 from a powerful shot.
const LegacyWeapon::Definition KissOfDeath::DEFINITION = {
    4.27f,                                                       // shotSpeed
    false,                                                       // blood
    true,                                                        // explodes
    true,                                                        // collidesWithShots
    false,                                                       // chargeable
    Color(255, 0, 255, 255),                                     // explosionColor
    0,                                                           // explosionRange
    100,                                                         // power
    3.11f,                                                       // reloadInterval
    "kiss of death",                                             // name
    "kiss2.wav",                                                 // shotSample
    "kiss.wav",                                                  // boomSample
    0.01f,                                                       // explosionGrowth
    {0, 8, 1, 8, 2, 8, 1, 8, 0, 8, 0, 8, 0, 8, -1, 0},           // animation
    {0, 10, 1, 10, 2, 10, 1, 10, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, // shotAnimation
    {0, 5, 1, 5, 0, 5, 1, 5, 0, 5, 1, 5, -1, 0, 0, 0},           // boomAnimation
};

// Spans 0.22 to 0.65 across the cell and 0.74 to 0.96 up it, so a shot is 0.43 wide.
const Rectangle KissOfDeath::SHOT_COLLISION_RECT = shotRectangle(0.22f, 0.74f, 0.43f, 0.22f);

KissOfDeath::KissOfDeath(Sound& sound, TextureManager& textureManager)
    : LegacyWeapon(sound, textureManager, DEFINITION, 12)
{
}

} // namespace Korvo
