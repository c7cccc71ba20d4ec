#include "world/bonus/FullLife.h"

#include "world/InfoMessageQueue.h"
#include "world/Player.h"
#include "world/World.h"
#include "world/WorldTuning.h"

namespace Korvo::Bonuses {

void FullLife::onApply(Player& player, World& world, int) const
{
    // Life is capped at 100, so this fills it whatever is left.
    player.addLife(WorldTuning::FULL_LIFE, true);
    world.getMessageQueue().add(player, "Full life");
}

} // namespace Korvo::Bonuses
