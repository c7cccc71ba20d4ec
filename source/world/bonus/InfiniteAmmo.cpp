/*
 * Only tells the player how long it lasts; no ammunition is changed here, so none needs restoring
 * afterwards.
 */
#include "world/bonus/InfiniteAmmo.h"

#include "base/Format.h"
#include "world/InfoMessageQueue.h"
#include "world/World.h"

namespace Korvo::Bonuses {

void InfiniteAmmo::onApply(Player& player, World& world, int duration) const
{
    world.getMessageQueue().add(player, Format("Infinite ammo for {0} seconds") << duration);
}

} // namespace Korvo::Bonuses
