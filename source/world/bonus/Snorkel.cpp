/*
 * Only posts the message with the duration; the water and the player's speed look for the bonus
 * themselves.
 */
#include "world/bonus/Snorkel.h"

#include "base/Format.h"
#include "world/InfoMessageQueue.h"
#include "world/World.h"

namespace Korvo::Bonuses {

void Snorkel::onApply(Player& player, World& world, int duration) const
{
    world.getMessageQueue().add(player, Format("Snorkel for {0} seconds") << duration);
}

} // namespace Korvo::Bonuses
