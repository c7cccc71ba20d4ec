/*
 * Declares a weapon kind that adds only its table and shot box to what LegacyWeapon does.
 */
#pragma once

#include "world/weapon/LegacyWeapon.h"

namespace Korvo {

class Plasma : public LegacyWeapon
{
public:
    static const Definition DEFINITION;
    static const Rectangle SHOT_COLLISION_RECT;

    Plasma(Sound& sound, TextureManager& textureManager);

    Rectangle getShotCollisionRectangle() const override { return SHOT_COLLISION_RECT; }
};

} // namespace Korvo
