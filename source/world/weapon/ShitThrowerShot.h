#pragma once

#include "world/weapon/LegacyShot.h"

namespace Korvo {

class PlayerSkin;

// Hurts nobody and burns nothing, but everybody in reach wears the thrower's
// skin for a while.
class ShitThrowerShot : public LegacyShot
{
public:
    static const Rectangle COLLISION_RECT;

    ShitThrowerShot(Player& shooter, const LegacyWeapon& firingWeapon, Orientation direction,
                    SpriteList& sprites, SpriteList::Handle projectile, const PlayerSkin& thrownSkin);

    void onHitPlayer(Player& victim, bool directHit, const Vector& point, World& world) override;
    void onExplode(const Vector& centre, float range, World& world) override;

private:
    const PlayerSkin& skin;
};

} // namespace Korvo
