/*
 * Only posts the message; the healing happens where damage is dealt, for as long as the bonus
 * lasts.
 */
#include "world/bonus/VampireShots.h"

#include "base/Format.h"
#include "world/InfoMessageQueue.h"
#include "world/World.h"

namespace Korvo::Bonuses {

void VampireShots::onApply(Player& player, World& world, int duration) const
{
    world.getMessageQueue().add(player, Format("Vampire shots for {0} seconds") << duration);
}

} // namespace Korvo::Bonuses
