/*
 * Takes each player's person scripts through round start, step updates and round end, all by way
 * of one guarded call that switches off a script that throws. The count of players already started
 * links the phases: starting advances it, and the end goes no further than it.
 */
#include "match/RoundScriptRunner.h"

#include "base/Exception.h"
#include "console/Console.h"
#include "people/Person.h"
#include "people/PersonProfile.h"
#include "script/PersonScript.h"
#include "world/InfoMessageQueue.h"
#include "world/Player.h"
#include "world/World.h"

namespace Korvo::Script {

RoundScriptRunner::RoundScriptRunner(World& world, std::int32_t roundNumber, Console& gameConsole)
    : context{world, roundNumber}, console(gameConsole)
{
}

void RoundScriptRunner::run(Player& player, const Call& call)
{
    PersonProfile* profile = player.getPerson().profile;
    if (profile == nullptr) {
        return;
    }
    for (const std::unique_ptr<PersonScript>& script : profile->getScripts()) {
        if (!script->isEnabled()) {
            continue;
        }
        // Taken anew for each script, so when the second one throws, the presses the first one
        // made are kept.
        const std::uint32_t controls = player.getControllerState();
        try {
            call(*script);
        } catch (const ScriptException& exception) {
            script->setEnabled(false);
            // Presses made before the failure do not count.
            player.setControllerState(controls);
            console.printLine(exception.getMessage());
            context.world.getMessageQueue().add(player, exception.getMessage());
        }
    }
}

void RoundScriptRunner::start()
{
    while (!isStarted()) {
        startNext();
    }
}

bool RoundScriptRunner::isStarted() const
{
    // A world without players counts as started, which ends the loop in start() and keeps
    // startNext() from indexing.
    return !context.world.hasPlayers() || started >= context.world.getPlayers().size();
}

void RoundScriptRunner::startNext()
{
    if (isStarted()) {
        return;
    }
    // Counted before the scripts run, so a player whose script fails here still gets his round
    // end.
    Player& player = context.world.getPlayers()[started++];
    // Must come before run(), which skips disabled scripts; from round 1 on, a failed script stays
    // off.
    if (context.roundNumber == 0 && player.getPerson().profile != nullptr) {
        for (const std::unique_ptr<PersonScript>& script : player.getPerson().profile->getScripts()) {
            script->setEnabled(true);
        }
    }
    run(player, [&](PersonScript& script) { script.roundStart(player, context); });
}

void RoundScriptRunner::update(Player& player, unsigned int time)
{
    run(player, [&](PersonScript& script) { script.roundUpdate(time, player, context); });
}

void RoundScriptRunner::end(unsigned int time)
{
    if (!context.world.hasPlayers()) {
        return;
    }
    std::vector<Player>& players = context.world.getPlayers();
    // With 2 of 4 players started, only indices 0 and 1 get a round end.
    for (std::size_t i = 0; i < started && i < players.size(); ++i) {
        Player& player = players[i];
        run(player, [&](PersonScript& script) { script.roundEnd(time, player, context); });
    }
}

} // namespace Korvo::Script
