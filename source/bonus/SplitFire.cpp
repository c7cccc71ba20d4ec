/*
 * Applying this bonus only queues a message for the player, with the duration filled in as
 * seconds.
 */
#include "bonus/SplitFire.h"

#include "Format.h"
#include "InfoMessageQueue.h"
#include "World.h"

namespace Korvo::Bonuses {

void SplitFire::onApply(Player& player, World& world, int duration) const
{
    world.getMessageQueue().add(player, Format("Splitfire for {0} seconds") << duration);
}

} // namespace Korvo::Bonuses
