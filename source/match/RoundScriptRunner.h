#pragma once

#include "script/RoundScriptContext.h"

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

    void start();
    // Before the player's own update; time is milliseconds since the round started.
    void update(Player& player, unsigned int time);
    void end(unsigned int time);

    RoundScriptContext& getContext() { return context; }

private:
    using Call = std::function<void(PersonScript&)>;

    void run(Player& player, const Call& call);

    RoundScriptContext context;
    Console& console;
};

} // namespace Korvo::Script
