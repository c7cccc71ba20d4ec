/*
 * Ends a round once at most one fighter is alive: a sole survivor gets the message and a win, and
 * if the last ones fall together everyone hears that nobody won.
 */
#include "match/modes/DeathMatch.h"

#include "people/Person.h"
#include "world/InfoMessageQueue.h"
#include "world/Player.h"
#include "world/World.h"

namespace Korvo {

bool DeathMatch::checkRoundOver(const RoundState&, World& world,
                                const std::vector<Player*>& alivePlayers) const
{
    if (alivePlayers.size() == 1) {
        Player& winner = *alivePlayers.front();
        world.getMessageQueue().add(winner, "You have won!");
        ++winner.getPerson().wins;
        return true;
    }
    if (alivePlayers.empty()) {
        tellEveryone(world, "End of round - no winner");
        return true;
    }
    return false;
}

} // namespace Korvo
