/*
 * Reduces the shot damage the predator takes, then leaves the rest to the plain listener. The
 * victim is recognised by address, so a null predator matches nobody.
 */
#include "match/modes/PredatorPlayerEventListener.h"

namespace Korvo {

PredatorPlayerEventListener::PredatorPlayerEventListener(InfoMessageQueue& messageQueue,
                                                         const GameSettings& settings, Player* roundPredator)
    : PlayerEventListener(messageQueue, settings), predator(roundPredator)
{
}

bool PredatorPlayerEventListener::onDamageByShot(Player& victim, Player& shooter, float amount, Shot& shot,
                                                 bool directHit)
{
    // The attackers are credited with the reduced damage too.
    const float taken = &victim == predator ? amount * PREDATOR_DAMAGE : amount;
    // A hit of 10 arrives as 3 for the predator.
    return PlayerEventListener::onDamageByShot(victim, shooter, taken, shot, directHit);
}

} // namespace Korvo
