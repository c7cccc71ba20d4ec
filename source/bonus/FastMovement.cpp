/*
 * Announces the bonus to the player with its duration in seconds; onApply itself sets no speed.
 */
#include "bonus/FastMovement.h"

#include "Format.h"
#include "InfoMessageQueue.h"
#include "World.h"

namespace Korvo::Bonuses {

void FastMovement::onApply(Player& player, World& world, int duration) const
{
    world.getMessageQueue().add(player, Format("Fast movement for {0} seconds") << duration);
}

} // namespace Korvo::Bonuses
