#pragma once

#include "script/RoundScriptContext.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace Korvo {
class Console;
class Player;
class World;
} // namespace Korvo

namespace Korvo::Script {

class PersonScript;

// Runs the person scripts of a round's players: the start, every step's
// update and the end. A script that fails says so once, on the console and
// to its player, and is switched off for the rest of the match; the fighter
// goes on with its own controls and the match goes on.
class RoundScriptRunner
{
public:
    // Round 0 starts a match, which gives every script a fresh chance.
    RoundScriptRunner(World& world, std::int32_t roundNumber, Console& console);

    // Every player's round start at once.
    void start();
    // The round start of the next player who has not had it yet, so that a
    // round with many scripts can start them over several frames.
    void startNext();
    // Every player's round start has run.
    bool isStarted() const;
    // Before the player's own update; time is milliseconds since the round started.
    void update(Player& player, unsigned int time);
    // The round end of the players whose round start ran: a round left while
    // it was getting ready never started the others.
    void end(unsigned int time);

    RoundScriptContext& getContext() { return context; }

private:
    using Call = std::function<void(PersonScript&)>;

    void run(Player& player, const Call& call);

    RoundScriptContext context;
    Console& console;
    // Players (in the world's order) whose round start has run.
    std::size_t started = 0;
};

} // namespace Korvo::Script
