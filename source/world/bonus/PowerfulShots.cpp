/*
 * Only announces the bonus; the doubling is noted by the shots fired meanwhile, not stored here.
 */
#include "world/bonus/PowerfulShots.h"

#include "base/Format.h"
#include "world/InfoMessageQueue.h"
#include "world/World.h"

namespace Korvo::Bonuses {

void PowerfulShots::onApply(Player& player, World& world, int duration) const
{
    world.getMessageQueue().add(player, Format("Powerful shots for {0} seconds") << duration);
}

} // namespace Korvo::Bonuses
