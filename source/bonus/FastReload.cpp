/*
 * Announces the bonus to the player with its duration in seconds; onApply itself sets no reload
 * time.
 */
#include "bonus/FastReload.h"

#include "Format.h"
#include "InfoMessageQueue.h"
#include "World.h"

namespace Korvo::Bonuses {

void FastReload::onApply(Player& player, World& world, int duration) const
{
    world.getMessageQueue().add(player, Format("Fast reload for {0} seconds") << duration);
}

} // namespace Korvo::Bonuses
