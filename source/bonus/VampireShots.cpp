/*
 * On applying, the player gets a queued message that states the duration in seconds; nothing else
 * happens here.
 */
#include "bonus/VampireShots.h"

#include "Format.h"
#include "InfoMessageQueue.h"
#include "World.h"

namespace Korvo::Bonuses {

void VampireShots::onApply(Player& player, World& world, int duration) const
{
    world.getMessageQueue().add(player, Format("Vampire shots for {0} seconds") << duration);
}

} // namespace Korvo::Bonuses
