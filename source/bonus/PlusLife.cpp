/*
 * Adds a random whole amount of life to the player and announces that same amount; the duration
 * argument is ignored.
 */
#include "bonus/PlusLife.h"

#include "Format.h"
#include "InfoMessageQueue.h"
#include "Player.h"
#include "World.h"
#include "math/Math.h"

namespace Korvo::Bonuses {

void PlusLife::onApply(Player& player, World& world, int) const
{
    const int amount = Math::random(RANGE) + MIN_AMOUNT;
    player.addLife(static_cast<float>(amount), true);
    world.getMessageQueue().add(player, Format("Life +{0}") << amount);
}

} // namespace Korvo::Bonuses
