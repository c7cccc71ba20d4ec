/*
 * Only posts the message with the duration; the shorter interval is worked out when the player
 * reloads.
 */
#include "world/bonus/FastReload.h"

#include "base/Format.h"
#include "world/InfoMessageQueue.h"
#include "world/World.h"

namespace Korvo::Bonuses {

void FastReload::onApply(Player& player, World& world, int duration) const
{
    world.getMessageQueue().add(player, Format("Fast reload for {0} seconds") << duration);
}

} // namespace Korvo::Bonuses
