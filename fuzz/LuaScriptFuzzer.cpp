#include "FuzzTarget.h"

#include "support/FuzzScriptInput.h"

namespace {

// One arena for the whole run: making it loads every resource of the game.
void luaScript(const Korvo::Testing::Fuzz::Scratch&, const std::string& bytes)
{
    static Korvo::Testing::Fuzz::ScriptRound round;
    round.play(bytes);
}

} // namespace

KORVO_FUZZ_TARGET(luaScript)
