#include "lua/LuaSandbox.h"

#include "lua/Lua.h"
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

// Calls the original (upvalue 1) with the whole stack, then reads the clock.
// Called from here, the original cannot tell its name (upvalue 3) or the
// script's place in its argument errors, so they are put back.
int callOriginal(lua_State* state)
{
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    const int status = lua_pcall(state, lua_gettop(state) - 1, LUA_MULTRET, 0);
    Lua::checkTime(state);
    if (status != LUA_OK) {
        const char* message = lua_tostring(state, -1);
        if (status == LUA_ERRRUN && message != nullptr && std::strncmp(message, "bad argument", 12) == 0 &&
            lua_type(state, lua_upvalueindex(3)) == LUA_TSTRING) {
            luaL_where(state, 1);
            lua_pushfstring(state, "to '%s'", lua_tostring(state, lua_upvalueindex(3)));
            luaL_gsub(state, message, "to '?'", lua_tostring(state, -1));
            lua_remove(state, -2);
            lua_concat(state, 2);
        }
        return lua_error(state);
    }
    return lua_gettop(state);
}

// load with the mode forced to text: precompiled chunks can break the VM.
int textLoad(lua_State* state)
{
    Lua::checkTime(state);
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
    // Compiling runs no instruction, and an error of a reader function is
    // caught by load: the stop must not end there.
    Lua::checkTime(state);
    return lua_gettop(state) - arguments;
}

// pcall and xpcall as Lua's own, yields included, but a stopped script's
// error is raised on instead of returned.
int finishProtected(lua_State* state, int status, lua_KContext extra)
{
    if (Lua::isStopped(state)) {
        return Lua::raiseStop(state);
    }
    if (status != LUA_OK && status != LUA_YIELD) {
        lua_pushboolean(state, 0);
        lua_pushvalue(state, -2);
        return 2;
    }
    return lua_gettop(state) - static_cast<int>(extra);
}

int guardedPcall(lua_State* state)
{
    Lua::checkTime(state);
    luaL_checkany(state, 1);
    lua_pushboolean(state, 1);
    lua_insert(state, 1);
    const int status = lua_pcallk(state, lua_gettop(state) - 2, LUA_MULTRET, 0, 0, finishProtected);
    return finishProtected(state, status, 0);
}

// The script's message handler, left out once the script is stopped: Lua
// runs a handler with the hooks off when the error came from a hook.
int guardedHandler(lua_State* state)
{
    if (Lua::isStopped(state)) {
        lua_settop(state, 1);
        return 1;
    }
    return callOriginal(state);
}

int guardedXpcall(lua_State* state)
{
    Lua::checkTime(state);
    const int count = lua_gettop(state);
    luaL_checktype(state, 2, LUA_TFUNCTION);
    lua_pushvalue(state, 2);
    lua_pushcclosure(state, guardedHandler, 1);
    lua_replace(state, 2);
    lua_pushboolean(state, 1);
    lua_pushvalue(state, 1);
    lua_rotate(state, 3, 2);
    const int status = lua_pcallk(state, count - 2, LUA_MULTRET, 2, 2, finishProtected);
    return finishProtected(state, status, 2);
}

// Every coroutine gets the budget's hook when it is made and whenever it is
// resumed, since hooks belong to one thread each.
int guardedCreate(lua_State* state)
{
    Lua::checkTime(state);
    luaL_checktype(state, 1, LUA_TFUNCTION);
    lua_State* thread = lua_newthread(state);
    Lua::watch(thread);
    lua_pushvalue(state, 1);
    lua_xmove(state, thread, 1);
    return 1;
}

// The original resume is upvalue 1.
int guardedResume(lua_State* state)
{
    Lua::checkTime(state);
    if (lua_State* thread = lua_tothread(state, 1)) {
        Lua::watch(thread);
    }
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, lua_gettop(state) - 1, LUA_MULTRET);
    Lua::checkTime(state);
    return lua_gettop(state);
}

// A wrapped coroutine: upvalue 1 the thread, 2 the original resume. Errors
// go on with the place of the call in front, as Lua's own wrap does.
int wrappedResume(lua_State* state)
{
    Lua::checkTime(state);
    lua_State* thread = lua_tothread(state, lua_upvalueindex(1));
    Lua::watch(thread);
    lua_pushvalue(state, lua_upvalueindex(2));
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_rotate(state, 1, 2);
    lua_call(state, lua_gettop(state) - 1, LUA_MULTRET);
    Lua::checkTime(state);
    if (!lua_toboolean(state, 1)) {
        if (lua_type(state, 2) == LUA_TSTRING) {
            luaL_where(state, 1);
            lua_pushvalue(state, 2);
            lua_concat(state, 2);
        } else {
            lua_settop(state, 2);
        }
        return lua_error(state);
    }
    lua_remove(state, 1);
    return lua_gettop(state);
}

int guardedWrap(lua_State* state)
{
    guardedCreate(state);
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_pushcclosure(state, wrappedResume, 2);
    return 1;
}

// collectgarbage with only what a script needs: a full collection costs as
// much as the heap is large, and stopping or slowing the collector makes the
// state collect all of it on every allocation once memory runs short.
int guardedCollect(lua_State* state)
{
    const char* option = luaL_optstring(state, 1, "collect");
    if (std::strcmp(option, "count") == 0) {
        const int kilobytes = lua_gc(state, LUA_GCCOUNT, 0);
        const int bytes = lua_gc(state, LUA_GCCOUNTB, 0);
        lua_pushnumber(state, static_cast<lua_Number>(kilobytes) + static_cast<lua_Number>(bytes) / 1024);
        return 1;
    }
    if (std::strcmp(option, "step") == 0) {
        lua_pushboolean(state, lua_gc(state, LUA_GCSTEP, 0));
        return 1;
    }
    if (std::strcmp(option, "isrunning") == 0) {
        lua_pushboolean(state, lua_gc(state, LUA_GCISRUNNING, 0));
        return 1;
    }
    return luaL_error(state, "collectgarbage(\"%s\") is not available to scripts", option);
}

// error with a long message cut before the place is put in front of it.
int guardedError(lua_State* state)
{
    const int level = static_cast<int>(luaL_optinteger(state, 2, 1));
    lua_settop(state, 1);
    if (lua_type(state, 1) == LUA_TSTRING) {
        std::size_t length = 0;
        const char* text = lua_tolstring(state, 1, &length);
        if (length > LuaSandbox::ERROR_LIMIT) {
            lua_pushlstring(state, text, LuaSandbox::ERROR_LIMIT);
            lua_pushliteral(state, "...");
            lua_concat(state, 2);
            lua_replace(state, 1);
        }
        if (level > 0) {
            luaL_where(state, level);
            lua_insert(state, 1);
            lua_concat(state, 2);
        }
    }
    return lua_error(state);
}

// Any library function whose work grows with the size of what it is given.
int timed(lua_State* state)
{
    return callOriginal(state);
}

// gmatch's iterator matches anew on every call.
int timedIterator(lua_State* state)
{
    return callOriginal(state);
}

int guardedPattern(lua_State* state);

int guardedGmatch(lua_State* state)
{
    guardedPattern(state);
    lua_pushnil(state);
    lua_pushliteral(state, "gmatch");
    lua_pushcclosure(state, timedIterator, 3);
    return 1;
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
    return callOriginal(state);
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
    return callOriginal(state);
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
    return callOriginal(state);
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
    return callOriginal(state);
}

bool hasMetatable(lua_State* state, int index)
{
    if (lua_type(state, index) != LUA_TTABLE || lua_getmetatable(state, index) == 0) {
        return false;
    }
    lua_pop(state, 1);
    return true;
}

lua_Integer plusOne(lua_Integer value)
{
    return static_cast<lua_Integer>(static_cast<lua_Unsigned>(value) + 1u);
}

// insert, remove, sort and concat walk the elements through the table's
// metamethods, which may claim any length and may be C functions that no
// instruction count reaches. A plain table runs out of memory first; for one
// with a metatable the walk is done here, with the clock read as it goes.
int guardedInsert(lua_State* state)
{
    if (!hasMetatable(state, 1)) {
        return callOriginal(state);
    }
    const lua_Integer end = plusOne(luaL_len(state, 1));
    lua_Integer position = end;
    switch (lua_gettop(state)) {
    case 2:
        break;
    case 3:
        position = luaL_checkinteger(state, 2);
        luaL_argcheck(state, 1 <= position && position <= end, 2, "position out of bounds");
        for (lua_Integer i = end; i > position; --i) {
            lua_geti(state, 1, i - 1);
            lua_seti(state, 1, i);
            if ((i & 1023) == 0) {
                Lua::checkTime(state);
            }
        }
        break;
    default:
        return luaL_error(state, "wrong number of arguments to 'insert'");
    }
    lua_seti(state, 1, position);
    return 0;
}

int guardedRemove(lua_State* state)
{
    if (!hasMetatable(state, 1)) {
        return callOriginal(state);
    }
    const lua_Integer size = luaL_len(state, 1);
    lua_Integer position = luaL_optinteger(state, 2, size);
    if (position != size) {
        luaL_argcheck(state, 1 <= position && position <= plusOne(size), 1, "position out of bounds");
    }
    lua_geti(state, 1, position);
    for (; position < size; ++position) {
        lua_geti(state, 1, position + 1);
        lua_seti(state, 1, position);
        if ((position & 1023) == 0) {
            Lua::checkTime(state);
        }
    }
    lua_pushnil(state);
    lua_seti(state, 1, position);
    return 1;
}

int copyLength(lua_State* state)
{
    lua_pushvalue(state, lua_upvalueindex(1));
    return 1;
}

// Sorted as a plain copy of at most TABLE_LIMIT elements, then written back.
int guardedSort(lua_State* state)
{
    if (!hasMetatable(state, 1)) {
        return callOriginal(state);
    }
    const lua_Integer size = luaL_len(state, 1);
    luaL_argcheck(state, size <= LuaSandbox::TABLE_LIMIT, 1, "too many elements to sort");
    if (!lua_isnoneornil(state, 2)) {
        luaL_checktype(state, 2, LUA_TFUNCTION);
    }
    lua_settop(state, 2);
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_createtable(state, size > 0 ? static_cast<int>(size) : 0, 0);
    for (lua_Integer i = 1; i <= size; ++i) {
        lua_geti(state, 1, i);
        lua_rawseti(state, 4, i);
    }
    // The copy's length is the table's, holes and all.
    lua_createtable(state, 0, 1);
    lua_pushinteger(state, size);
    lua_pushcclosure(state, copyLength, 1);
    lua_setfield(state, -2, "__len");
    lua_setmetatable(state, 4);
    lua_pushvalue(state, 4);
    lua_pushvalue(state, 2);
    lua_call(state, 2, 0);
    for (lua_Integer i = 1; i <= size; ++i) {
        lua_rawgeti(state, 4, i);
        lua_seti(state, 1, i);
        if ((i & 1023) == 0) {
            Lua::checkTime(state);
        }
    }
    Lua::checkTime(state);
    return 0;
}

int guardedConcat(lua_State* state)
{
    if (!hasMetatable(state, 1)) {
        return callOriginal(state);
    }
    luaL_optstring(state, 2, "");
    const lua_Integer first = luaL_optinteger(state, 3, 1);
    const lua_Integer last = lua_isnoneornil(state, 4) ? luaL_len(state, 1) : luaL_checkinteger(state, 4);
    if (last >= first &&
        static_cast<lua_Unsigned>(last) - static_cast<lua_Unsigned>(first) >= LuaSandbox::TABLE_LIMIT) {
        return luaL_error(state, "too many elements to concatenate");
    }
    // Both bounds given, so that the table's length is asked only once.
    lua_settop(state, 2);
    lua_pushinteger(state, first);
    lua_pushinteger(state, last);
    return callOriginal(state);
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

// Replaces table[name] by guard with the original, flag and the name as upvalues.
void wrap(lua_State* state, int table, const char* name, lua_CFunction guard, bool flag = false)
{
    lua_getfield(state, table, name);
    lua_pushboolean(state, flag);
    lua_pushstring(state, name);
    lua_pushcclosure(state, guard, 3);
    lua_setfield(state, table, name);
}

void set(lua_State* state, int table, const char* name, lua_CFunction function)
{
    lua_pushcfunction(state, function);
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
    set(state, globals, "pcall", guardedPcall);
    set(state, globals, "xpcall", guardedXpcall);
    set(state, globals, "error", guardedError);
    set(state, globals, "collectgarbage", guardedCollect);
    for (const char* name : {"tostring", "tonumber", "select"}) {
        wrap(state, globals, name, timed);
    }

    lua_getfield(state, globals, LUA_COLIBNAME);
    const int coroutines = lua_gettop(state);
    lua_getfield(state, coroutines, "resume");
    lua_pushvalue(state, -1);
    lua_pushcclosure(state, guardedResume, 1);
    lua_setfield(state, coroutines, "resume");
    lua_pushcclosure(state, guardedWrap, 1);
    lua_setfield(state, coroutines, "wrap");
    set(state, coroutines, "create", guardedCreate);
    lua_pop(state, 1);

    lua_getfield(state, globals, LUA_STRLIBNAME);
    const int strings = lua_gettop(state);
    wrap(state, strings, "rep", guardedRep);
    wrap(state, strings, "find", guardedPattern, true);
    wrap(state, strings, "gmatch", guardedGmatch);
    for (const char* name : {"match", "gsub"}) {
        wrap(state, strings, name, guardedPattern);
    }
    for (const char* name :
         {"byte", "char", "dump", "format", "lower", "upper", "reverse", "sub", "pack", "unpack"}) {
        wrap(state, strings, name, timed);
    }
    lua_pop(state, 1);

    lua_getfield(state, globals, LUA_TABLIBNAME);
    const int tables = lua_gettop(state);
    wrap(state, tables, "move", guardedMove);
    wrap(state, tables, "insert", guardedInsert);
    wrap(state, tables, "remove", guardedRemove);
    wrap(state, tables, "sort", guardedSort);
    wrap(state, tables, "concat", guardedConcat);
    wrap(state, tables, "unpack", timed);
    lua_pop(state, 1);

    lua_getfield(state, globals, LUA_UTF8LIBNAME);
    for (const char* name : {"char", "codepoint", "len", "offset"}) {
        wrap(state, lua_gettop(state), name, timed);
    }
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
