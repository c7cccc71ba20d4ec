#include "match/modes/DeathMatch.h"

#include "people/Person.h"
#include "world/InfoMessageQueue.h"
#include "world/Player.h"
#include "world/World.h"

namespace Korvo {

void DeathMatch::initializeRound(Game&, std::vector<Player>& players, World& world)
{
    replaceListener(players, listener,
                    std::make_unique<PlayerEventListener>(world.getMessageQueue(), world.getSettings()));
}

bool DeathMatch::checkRoundOver(World& world, const std::vector<Player*>& alivePlayers)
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
