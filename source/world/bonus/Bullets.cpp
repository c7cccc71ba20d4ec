/*
 * Adds a random number of bullets to what the player already has, shows the bullets indicator and
 * reports the amount.
 */
#include "world/bonus/Bullets.h"

#include "base/Format.h"
#include "base/math/Math.h"
#include "world/InfoMessageQueue.h"
#include "world/Player.h"
#include "world/World.h"

namespace Korvo::Bonuses {

void Bullets::onApply(Player& player, World& world, int) const
{
    // With a draw below 12, the most he can get is 11 + 5 = 16.
    const int amount = Math::random(RANGE) + MIN_AMOUNT;
    player.setAmmo(player.getAmmo() + amount);
    player.getBulletsIndicator().show(2.0f);
    world.getMessageQueue().add(player, Format("Bullets +{0}") << amount);
}

} // namespace Korvo::Bonuses
