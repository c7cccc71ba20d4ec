/*
 * Gives back a random amount of life and reports the amount drawn, not the life gained.
 */
#include "world/bonus/PlusLife.h"

#include "base/Format.h"
#include "base/math/Math.h"
#include "world/InfoMessageQueue.h"
#include "world/Player.h"
#include "world/World.h"

namespace Korvo::Bonuses {

void PlusLife::onApply(Player& player, World& world, int) const
{
    // At most 49 + 14 = 63, below a full life of 100.
    const int amount = Math::random(RANGE) + MIN_AMOUNT;
    player.addLife(static_cast<float>(amount), true);
    world.getMessageQueue().add(player, Format("Life +{0}") << amount);
}

} // namespace Korvo::Bonuses
