/*
 * Adds MIN_AMOUNT to MIN_AMOUNT + RANGE - 1 bullets at random to the player's ammo, shows the
 * bullets indicator and announces the amount; the duration is unused.
 */
#include "bonus/Bullets.h"

#include "Format.h"
#include "InfoMessageQueue.h"
#include "Player.h"
#include "World.h"
#include "math/Math.h"

namespace Korvo::Bonuses {

void Bullets::onApply(Player& player, World& world, int) const
{
    const int amount = Math::random(RANGE) + MIN_AMOUNT;
    player.setAmmo(player.getAmmo() + amount);
    player.getBulletsIndicator().show(2.0f);
    world.getMessageQueue().add(player, Format("Bullets +{0}") << amount);
}

} // namespace Korvo::Bonuses
