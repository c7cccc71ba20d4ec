/*
 * Queues a message telling the player how many seconds the bonus lasts; onApply does nothing else.
 */
#include "bonus/Snorkel.h"

#include "Format.h"
#include "InfoMessageQueue.h"
#include "World.h"

namespace Korvo::Bonuses {

void Snorkel::onApply(Player& player, World& world, int duration) const
{
    world.getMessageQueue().add(player, Format("Snorkel for {0} seconds") << duration);
}

} // namespace Korvo::Bonuses
