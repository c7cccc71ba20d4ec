#pragma once

#include "lua/Lua.h"
#include "lua/LuaRoundTables.h"
#include "script/PersonScript.h"
#include "script/PersonScriptContext.h"
#include "script/ScriptContext.h"

#include <string>

namespace Korvo::Script {

// A person's "script.lua", in a Lua state of its own that lives as long as
// the script, so its globals carry over from round to round.
class LuaPersonScript : public PersonScript
{
public:
    LuaPersonScript(const std::string& scriptPath, ScriptContext& scriptContext,
                    const PersonScriptContext& personContext);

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
};

} // namespace Korvo::Script
