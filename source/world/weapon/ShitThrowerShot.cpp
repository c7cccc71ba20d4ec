/*
 * Provides a shot that flies and ends like LegacyShot but puts a skin on its victims and leaves
 * fires alone.
 */
#include "world/weapon/ShitThrowerShot.h"

#include "world/Player.h"

namespace Korvo {

const Rectangle ShitThrowerShot::COLLISION_RECT = LegacyWeapon::shotRectangle(0.28f, 0.72f, 0.38f, 0.18f);

ShitThrowerShot::ShitThrowerShot(Player& shooter, const LegacyWeapon& firingWeapon, Orientation direction,
                                 SpriteList& sprites, SpriteList::Handle projectile,
                                 const PlayerSkin& thrownSkin)
    : LegacyShot(shooter, firingWeapon, direction, sprites, projectile, COLLISION_RECT), skin(thrownSkin)
{
}

// directHit is ignored, so players caught only by the blast are smeared too.
void ShitThrowerShot::onHitPlayer(Player& victim, bool, const Vector&, World&)
{
    victim.useTemporarySkin(skin);
}

// Left empty so that the base version does not set trees alight.
void ShitThrowerShot::onExplode(const Vector&, float, World&) {}

} // namespace Korvo
