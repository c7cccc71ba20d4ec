#include "lua/LuaPersonScript.h"

#include "base/Exception.h"
#include "base/File.h"
#include "base/Format.h"
#include "base/math/Math.h"
#include "console/Console.h"
#include "script/RoundScriptContext.h"
#include "world/Player.h"
#include "world/World.h"

#include <lua.hpp>

#include <cstdint>
#include <random>

namespace Korvo::Script {

namespace {

LuaPersonScript& scriptOf(lua_State* state, int index)
{
    return *static_cast<LuaPersonScript*>(lua_touserdata(state, index));
}

// A seed for a script's own generator, from the game's random engine, so that
// a seeded match draws the same for its scripts every time it is played. The
// engine is read, not advanced: the world draws what it would draw without
// scripts. salt keeps apart the scripts seeded at the same moment, and the
// mixing keeps the engine's own numbers out of a script's reach.
std::uint32_t seedFromGame(std::uint64_t salt)
{
    std::minstd_rand0 engine = Math::randomEngine;
    std::uint64_t mixed = (static_cast<std::uint64_t>(engine()) << 32) ^ salt;
    mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9u;
    mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111ebu;
    mixed ^= mixed >> 31;
    return static_cast<std::uint32_t>(mixed >> 32);
}

std::uint64_t saltOf(const std::string& text)
{
    std::uint64_t hash = 14695981039346656037u;
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
    }
    return hash;
}

// The fighter's place in the round's order of players, counted from 1.
std::uint64_t saltOf(const World& world, const Player& player)
{
    if (!world.hasPlayers()) {
        return 0;
    }
    const std::vector<Player>& players = world.getPlayers();
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (&players[i] == &player) {
            return i + 1;
        }
    }
    return 0;
}

} // namespace

LuaPersonScript::LuaPersonScript(const std::string& scriptPath, ScriptContext& scriptContext,
                                 const PersonScriptContext& personContext, Lua::Clock clock)
    : path(scriptPath), context(scriptContext), person(personContext), lua(std::move(clock))
{
}

std::string LuaPersonScript::readFile() const
{
    try {
        // Read in one piece from the file that was opened: a FIFO or a device
        // is refused, and a file beyond what a script may use is not read.
        return File::readAll(path, Lua::MEMORY_BUDGET);
    } catch (const IoException& exception) {
        KORVO_THROW(ScriptException, Format("Couldn't load script: {0}: {1}")
                                         << path << exception.getMessage());
    }
}

void LuaPersonScript::load()
{
    const std::string text = readFile();
    std::string message;
    if (!lua.loadChunk(text, "@" + path, message)) {
        KORVO_THROW(ScriptException, Format("Couldn't load script: {0}: {1}") << path << message);
    }
    lua.getRandom().seed(seedFromGame(saltOf(path)));
    ++calls;
    lua.call(&LuaPersonScript::runChunk, this, 1);
}

int LuaPersonScript::runChunk(lua_State* state)
{
    LuaPersonScript& script = scriptOf(state, 1);
    lua_pushlightuserdata(state, &script);
    lua_pushcclosure(state, &LuaPersonScript::globalPrint, 1);
    lua_setglobal(state, "print");

    lua_createtable(state, 0, 1);
    lua_createtable(state, 0, 1);
    lua_pushlightuserdata(state, &script);
    lua_pushcclosure(state, &LuaPersonScript::consolePrint, 1);
    lua_setfield(state, -2, "print");
    lua_setfield(state, -2, "console");
    lua_setglobal(state, "script");

    lua_createtable(state, 0, 2);
    lua_pushstring(state, script.person.name.c_str());
    lua_setfield(state, -2, "name");
    lua_pushstring(state, script.person.path.c_str());
    lua_setfield(state, -2, "path");
    lua_setglobal(state, "person");

    lua_pushvalue(state, 2);
    lua_call(state, 0, 0);
    return 0;
}

void LuaPersonScript::printLine(const char* text, std::size_t length)
{
    // No C++ exception may cross the Lua frames around; a line that cannot
    // be printed is dropped.
    try {
        context.console.printLine(length > PRINT_LIMIT ? std::string(text, PRINT_LIMIT) + "..."
                                                       : std::string(text, length));
    } catch (...) {
    }
}

int LuaPersonScript::consolePrint(lua_State* state)
{
    std::size_t length = 0;
    const char* text = luaL_checklstring(state, 1, &length);
    scriptOf(state, lua_upvalueindex(1)).printLine(text, length);
    return 0;
}

// Lua's own print, but onto the console: the values as tostring shows them,
// separated by tabs, up to the length of a line.
int LuaPersonScript::globalPrint(lua_State* state)
{
    const int count = lua_gettop(state);
    luaL_Buffer buffer;
    luaL_buffinit(state, &buffer);
    std::size_t length = 0;
    for (int i = 1; i <= count && length <= PRINT_LIMIT; ++i) {
        if (i > 1) {
            luaL_addchar(&buffer, '\t');
            ++length;
        }
        std::size_t size = 0;
        const char* text = luaL_tolstring(state, i, &size);
        const std::size_t kept = size < PRINT_LIMIT + 1 - length ? size : PRINT_LIMIT + 1 - length;
        // The buffer may sit on the stack above the text: add a copy of the part kept.
        lua_pushlstring(state, text, kept);
        lua_remove(state, -2);
        luaL_addvalue(&buffer);
        length += kept;
    }
    luaL_pushresult(&buffer);
    const char* text = lua_tolstring(state, -1, &length);
    scriptOf(state, lua_upvalueindex(1)).printLine(text, length);
    return 0;
}

void LuaPersonScript::callBack(lua_State* state, const char* name, int arguments)
{
    LuaPersonScript& script = scriptOf(state, 1);
    lua_getglobal(state, name);
    lua_rawgetp(state, LUA_REGISTRYINDEX, &script.binding);
    lua_rotate(state, -(arguments + 2), 2);
    lua_call(state, arguments + 1, 0);
}

int LuaPersonScript::callRoundStart(lua_State* state)
{
    LuaPersonScript& script = scriptOf(state, 1);
    LuaRoundTables::pushRound(state, script.binding);
    // The round table lives in the registry for the whole round.
    lua_rawsetp(state, LUA_REGISTRYINDEX, &script.binding);
    callBack(state, "roundStart", 0);
    return 0;
}

int LuaPersonScript::callRoundUpdate(lua_State* state)
{
    callBack(state, "roundUpdate", 1);
    return 0;
}

int LuaPersonScript::callRoundEnd(lua_State* state)
{
    callBack(state, "roundEnd", 1);
    return 0;
}

void LuaPersonScript::roundStart(Player& player, RoundScriptContext& roundContext)
{
    binding.begin(roundContext.world, player);
    lua.getRandom().seed(seedFromGame(saltOf(roundContext.world, player)));
    windowTime = std::chrono::nanoseconds(0);
    windowSteps = 0;
    ++calls;
    lua.call(&LuaPersonScript::callRoundStart, this);
}

void LuaPersonScript::roundUpdate(unsigned int time, Player&, RoundScriptContext&)
{
    lua_pushinteger(lua.getState(), static_cast<lua_Integer>(time));
    ++calls;
    lua.call(&LuaPersonScript::callRoundUpdate, this, 1, Lua::STEP_TIME_BUDGET);
    windowTime += lua.getLastCallTime();
    if (++windowSteps < SLOW_WINDOW_STEPS) {
        return;
    }
    const std::chrono::nanoseconds average = windowTime / windowSteps;
    windowTime = std::chrono::nanoseconds(0);
    windowSteps = 0;
    if (average > SLOW_STEP_TIME) {
        using Milliseconds = std::chrono::duration<double, std::milli>;
        KORVO_THROW(ScriptException,
                    Format("Script error: the script slows the game down: {0} ms of every step for {1} s, "
                           "where {2} ms is the most a script may take")
                        << static_cast<int>(Milliseconds(average).count() + 0.5) << SLOW_WINDOW_STEPS / 90
                        << static_cast<int>(Milliseconds(SLOW_STEP_TIME).count()));
    }
}

void LuaPersonScript::roundEnd(unsigned int time, Player&, RoundScriptContext&)
{
    lua_State* state = lua.getState();
    lua_pushinteger(state, static_cast<lua_Integer>(time));
    ++calls;
    try {
        lua.call(&LuaPersonScript::callRoundEnd, this, 1);
    } catch (const ScriptException&) {
        binding.finish();
        throw;
    }
    binding.finish();
    // Overwriting a key that exists never allocates, so this needs no protection.
    lua_pushnil(state);
    lua_rawsetp(state, LUA_REGISTRYINDEX, &binding);
}

} // namespace Korvo::Script
