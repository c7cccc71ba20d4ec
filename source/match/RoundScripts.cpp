#include "match/Game.h"
#include "match/Round.h"
#include "platform/AppService.h"
#include "world/Player.h"

namespace Korvo {

// The person scripts of every player join the round here: each script of
// each player gets the call that matches.

void Round::startPersonScripts()
{
    personScripts.emplace(*world, roundNumber, game.getAppService().console);
    if (!game.isRoundStartInSlices()) {
        personScripts->start();
    }
    if (personScripts->isStarted()) {
        begin();
    }
}

bool Round::isGettingReady() const
{
    return personScripts && !personScripts->isStarted();
}

void Round::getReadyNext()
{
    if (!isGettingReady()) {
        return;
    }
    personScripts->startNext();
    if (!isGettingReady()) {
        begin();
    }
}

void Round::updatePersonScripts(Player& player, std::int64_t roundTime)
{
    if (personScripts) {
        personScripts->update(player, static_cast<unsigned int>(roundTime));
    }
}

void Round::endPersonScripts(std::int64_t roundTime)
{
    if (personScripts) {
        personScripts->end(static_cast<unsigned int>(roundTime));
    }
}

} // namespace Korvo
