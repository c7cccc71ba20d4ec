#pragma once

#include "lua/Lua.h"
#include "lua/LuaRoundTables.h"
#include "script/PersonScript.h"
#include "script/PersonScriptContext.h"
#include "script/ScriptContext.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace Korvo::Script {

// A person's "script.lua", in a Lua state of its own that lives as long as
// the script, so its globals carry over from round to round.
class LuaPersonScript : public PersonScript
{
public:
    // Longest line print and script.console.print write; the rest is cut.
    static constexpr std::size_t PRINT_LIMIT = 1000;
    // A script that takes more than this of every step on average, over
    // SLOW_WINDOW_STEPS steps on end, makes the game crawl and is switched off.
    static constexpr std::chrono::microseconds SLOW_STEP_TIME{5000};
    static constexpr int SLOW_WINDOW_STEPS = 270;

    LuaPersonScript(const std::string& scriptPath, ScriptContext& scriptContext,
                    const PersonScriptContext& personContext, Lua::Clock clock = {});

    // Reads and runs the file, which defines the callbacks. Raises
    // ScriptException "Couldn't load script: {0}: {1}" when it does not
    // compile and "Script error: {0}" when running it fails.
    void load();

    void roundStart(Player& player, RoundScriptContext& context) override;
    void roundUpdate(unsigned int time, Player& player, RoundScriptContext& context) override;
    void roundEnd(unsigned int time, Player& player, RoundScriptContext& context) override;

    const std::string& getPath() const { return path; }
    // Bytes held by the script's Lua state.
    std::size_t getMemoryUsed() const { return lua.getMemoryUsed(); }
    // Instructions the script has run in all its calls, and the calls made.
    std::int64_t getInstructionsRun() const { return lua.getInstructionsRun(); }
    std::int64_t getCalls() const { return calls; }

private:
    static int runChunk(lua_State* state);
    static int callRoundStart(lua_State* state);
    static int callRoundUpdate(lua_State* state);
    static int callRoundEnd(lua_State* state);
    static int consolePrint(lua_State* state);
    static int globalPrint(lua_State* state);
    // Calls the global callback name with the round table and, from the stack
    // top, `arguments` more values.
    static void callBack(lua_State* state, const char* name, int arguments);
    void printLine(const char* text, std::size_t length);
    std::string readFile() const;

    std::string path;
    ScriptContext& context;
    PersonScriptContext person;
    RoundBinding binding;
    Lua lua;
    std::int64_t calls = 0;
    // Time the updates of the current window took, and their number.
    std::chrono::nanoseconds windowTime{0};
    int windowSteps = 0;
};

} // namespace Korvo::Script
