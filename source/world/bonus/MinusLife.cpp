#include "world/bonus/MinusLife.h"

#include "base/Format.h"
#include "base/math/Math.h"
#include "people/PlayerSounds.h"
#include "world/InfoMessageQueue.h"
#include "world/Player.h"
#include "world/World.h"

namespace Korvo::Bonuses {

bool MinusLife::isApplicable(Player& player, World&) const
{
    // It would do nothing to him, and it should stay for the others.
    return player.getBonus() != BonusType::INVULNERABILITY;
}

void MinusLife::onApply(Player& player, World& world, int) const
{
    const int amount = Math::random(RANGE) + MIN_AMOUNT;
    // Told before the hit, so that a death's own messages come after it.
    world.getMessageQueue().add(player, Format("Life -{0}") << amount);
    if (player.hit(static_cast<float>(amount))) {
        player.getSounds().getRandomSample(PlayerSounds::Type::WasKilled).play();
    }
}

} // namespace Korvo::Bonuses
