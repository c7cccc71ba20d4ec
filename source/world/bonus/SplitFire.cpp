/*
 * Only announces the bonus and its duration; the second shot is fired by the player's own code.
 */
#include "world/bonus/SplitFire.h"

#include "base/Format.h"
#include "world/InfoMessageQueue.h"
#include "world/World.h"

namespace Korvo::Bonuses {

void SplitFire::onApply(Player& player, World& world, int duration) const
{
    world.getMessageQueue().add(player, Format("Splitfire for {0} seconds") << duration);
}

} // namespace Korvo::Bonuses
