#include "lua/LuaSandbox.h"

#include "lua/LuaRandom.h"

#include <lua.hpp>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace Korvo::Script {

const char* const LuaSandbox::REMOVED_GLOBALS[] = {"dofile",  "loadfile", "print",   "io",
                                                   "package", "debug",    "require", nullptr};
const char* const LuaSandbox::KEPT_OS_FUNCTIONS[] = {"clock", "time", "date", "difftime", nullptr};

namespace {

// load with the mode forced to text: precompiled chunks can break the VM.
int textLoad(lua_State* state)
{
    const int arguments = lua_gettop(state);
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_pushvalue(state, 1);
    arguments >= 2 ? lua_pushvalue(state, 2) : lua_pushnil(state);
    lua_pushliteral(state, "t");
    if (arguments >= 4) {
        lua_pushvalue(state, 4);
        lua_call(state, 4, LUA_MULTRET);
    } else {
        lua_call(state, 3, LUA_MULTRET);
    }
    return lua_gettop(state) - arguments;
}

// setmetatable without finalizers: Lua runs __gc with the hooks off, so an
// endless finalizer could not be stopped.
int guardedSetMetatable(lua_State* state)
{
    if (lua_type(state, 2) == LUA_TTABLE) {
        lua_pushliteral(state, "__gc");
        if (lua_rawget(state, 2) != LUA_TNIL) {
            return luaL_error(state, "__gc metamethods are not available to scripts");
        }
        lua_pop(state, 1);
    }
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, lua_gettop(state) - 1, 1);
    return 1;
}

// string.rep of an empty string would loop in C as often as asked.
int guardedRep(lua_State* state)
{
    std::size_t length = 0;
    luaL_checklstring(state, 1, &length);
    const lua_Integer count = luaL_checkinteger(state, 2);
    std::size_t separator = 0;
    luaL_optlstring(state, 3, "", &separator);
    if (count <= 0 || length + separator == 0) {
        lua_pushliteral(state, "");
        return 1;
    }
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, lua_gettop(state) - 1, 1);
    return 1;
}

int repetitionItems(const char* pattern, std::size_t length)
{
    int items = 0;
    for (std::size_t i = 0; i < length; ++i) {
        if (pattern[i] == '%') {
            ++i;
        } else if (pattern[i] == '*' || pattern[i] == '+' || pattern[i] == '-') {
            ++items;
        }
    }
    return items;
}

// find, match, gmatch and gsub backtrack in C; refuse a search whose worst
// case would outlast any budget.
int guardedPattern(lua_State* state)
{
    std::size_t subject = 0;
    std::size_t patternLength = 0;
    luaL_checklstring(state, 1, &subject);
    const char* pattern = luaL_checklstring(state, 2, &patternLength);
    const bool plain = lua_toboolean(state, lua_upvalueindex(2)) && lua_toboolean(state, 4);
    if (!plain) {
        const int items = repetitionItems(pattern, patternLength);
        double work = static_cast<double>(subject) + 1.0;
        for (int i = 0; i < items; ++i) {
            work *= (static_cast<double>(subject) + 1.0) / (i + 1);
        }
        if (work > LuaSandbox::PATTERN_WORK_LIMIT) {
            return luaL_error(state, "pattern too costly for a string of %d characters",
                              static_cast<int>(subject));
        }
    }
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, lua_gettop(state) - 1, LUA_MULTRET);
    return lua_gettop(state);
}

// table.move copies nils without allocating, so only a count stops it.
int guardedMove(lua_State* state)
{
    const lua_Integer first = luaL_checkinteger(state, 2);
    const lua_Integer last = luaL_checkinteger(state, 3);
    const lua_Unsigned count = static_cast<lua_Unsigned>(last) - static_cast<lua_Unsigned>(first);
    if (last >= first && count >= static_cast<lua_Unsigned>(LuaSandbox::MOVE_LIMIT)) {
        return luaL_error(state, "too many elements to move");
    }
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, lua_gettop(state) - 1, 1);
    return 1;
}

LuaRandom& randomOf(lua_State* state)
{
    return *static_cast<LuaRandom*>(lua_touserdata(state, lua_upvalueindex(1)));
}

// Lua 5.3's math.random, argument for argument and error for error, on the
// state's own generator. The number is drawn before the arguments are
// checked, as there, so a call that fails uses one up too.
int stateRandom(lua_State* state)
{
    double drawn = static_cast<double>(randomOf(state).next()) * (1.0 / (LuaRandom::MAX + 1.0));
    lua_Integer low = 1;
    lua_Integer up = 1;
    switch (lua_gettop(state)) {
    case 0:
        lua_pushnumber(state, static_cast<lua_Number>(drawn));
        return 1;
    case 1:
        up = luaL_checkinteger(state, 1);
        break;
    case 2:
        low = luaL_checkinteger(state, 1);
        up = luaL_checkinteger(state, 2);
        break;
    default:
        return luaL_error(state, "wrong number of arguments");
    }
    luaL_argcheck(state, low <= up, 1, "interval is empty");
    luaL_argcheck(state, low >= 0 || up <= LUA_MAXINTEGER + low, 1, "interval too large");
    drawn *= static_cast<double>(up - low) + 1.0;
    lua_pushinteger(state, static_cast<lua_Integer>(drawn) + low);
    return 1;
}

// Lua 5.3's math.randomseed: any number, truncated to an integer of which the
// low 32 bits count. Lua leaves a seed beyond the integers (an infinity, NaN)
// to the processor; here it is the smallest integer, as on x86.
int stateRandomSeed(lua_State* state)
{
    const lua_Number seed = luaL_checknumber(state, 1);
    constexpr lua_Number LIMIT = -static_cast<lua_Number>(LUA_MININTEGER);
    const lua_Integer whole =
        seed >= -LIMIT && seed < LIMIT ? static_cast<lua_Integer>(seed) : LUA_MININTEGER;
    LuaRandom& random = randomOf(state);
    random.seed(static_cast<std::uint32_t>(static_cast<lua_Unsigned>(whole)));
    // Lua throws the first draw away as well.
    random.next();
    return 0;
}

// Replaces table[name] by guard with the original as its first upvalue.
void wrap(lua_State* state, int table, const char* name, lua_CFunction guard, bool flag = false)
{
    lua_getfield(state, table, name);
    lua_pushboolean(state, flag);
    lua_pushcclosure(state, guard, 2);
    lua_setfield(state, table, name);
}

void require(lua_State* state, const char* name, lua_CFunction open)
{
    luaL_requiref(state, name, open, 1);
    lua_pop(state, 1);
}

} // namespace

void LuaSandbox::open(lua_State* state, LuaRandom& random)
{
    require(state, "_G", luaopen_base);
    require(state, LUA_STRLIBNAME, luaopen_string);
    require(state, LUA_TABLIBNAME, luaopen_table);
    require(state, LUA_MATHLIBNAME, luaopen_math);
    require(state, LUA_UTF8LIBNAME, luaopen_utf8);
    require(state, LUA_COLIBNAME, luaopen_coroutine);

    lua_pushglobaltable(state);
    const int globals = lua_gettop(state);
    for (const char* const* name = REMOVED_GLOBALS; *name != nullptr; ++name) {
        lua_pushnil(state);
        lua_setfield(state, globals, *name);
    }
    wrap(state, globals, "load", textLoad);
    wrap(state, globals, "setmetatable", guardedSetMetatable);

    lua_getfield(state, globals, LUA_STRLIBNAME);
    const int strings = lua_gettop(state);
    wrap(state, strings, "rep", guardedRep);
    wrap(state, strings, "find", guardedPattern, true);
    for (const char* name : {"match", "gmatch", "gsub"}) {
        wrap(state, strings, name, guardedPattern);
    }
    lua_pop(state, 1);

    lua_getfield(state, globals, LUA_TABLIBNAME);
    wrap(state, lua_gettop(state), "move", guardedMove);
    lua_pop(state, 1);

    // The C library's generator is shared by every state in the program.
    lua_getfield(state, globals, LUA_MATHLIBNAME);
    lua_pushlightuserdata(state, &random);
    lua_pushcclosure(state, stateRandom, 1);
    lua_setfield(state, -2, "random");
    lua_pushlightuserdata(state, &random);
    lua_pushcclosure(state, stateRandomSeed, 1);
    lua_setfield(state, -2, "randomseed");
    lua_pop(state, 1);

    // os is opened aside and only the harmless clock functions are kept.
    luaopen_os(state);
    const int os = lua_gettop(state);
    lua_newtable(state);
    for (const char* const* name = KEPT_OS_FUNCTIONS; *name != nullptr; ++name) {
        lua_getfield(state, os, *name);
        lua_setfield(state, -2, *name);
    }
    lua_setfield(state, globals, LUA_OSLIBNAME);
    lua_pop(state, 2);
}

} // namespace Korvo::Script
