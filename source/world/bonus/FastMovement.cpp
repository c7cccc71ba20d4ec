/*
 * Only announces the bonus and its duration; the faster movement itself comes from the player's
 * own checks.
 */
#include "world/bonus/FastMovement.h"

#include "base/Format.h"
#include "world/InfoMessageQueue.h"
#include "world/World.h"

namespace Korvo::Bonuses {

void FastMovement::onApply(Player& player, World& world, int duration) const
{
    world.getMessageQueue().add(player, Format("Fast movement for {0} seconds") << duration);
}

} // namespace Korvo::Bonuses
