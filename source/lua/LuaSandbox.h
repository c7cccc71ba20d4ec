#pragma once

#include <cstddef>

struct lua_State;

namespace Korvo::Script {

class LuaRandom;

// The libraries a player script gets, and the guards around the few library
// functions that could run for ever in C, where no instruction count reaches.
class LuaSandbox
{
public:
    // Longest subject string a pattern function scans, by the pattern's number
    // of repetition items: the work of backtracking grows with a power of it.
    static constexpr double PATTERN_WORK_LIMIT = 2.0e8;
    // Most elements table.move copies in one call.
    static constexpr long long MOVE_LIMIT = 1 << 17;
    // Most elements table.sort and table.concat take from a table with a
    // metatable (a plain table cannot hold more in one block).
    static constexpr long long TABLE_LIMIT = 1 << 16;
    // Longest message error() keeps of a string.
    static constexpr std::size_t ERROR_LIMIT = 1000;

    // Opens base (without dofile, loadfile and binary chunks in load, and
    // without print, which the script's owner supplies), string, table, math,
    // utf8, coroutine and os with only clock, time, date and difftime.
    // math.random and math.randomseed draw on random, which must outlive the
    // state. Must run inside a protected call.
    static void open(lua_State* state, LuaRandom& random);

    // The names a script must not find, for checks and documentation.
    static const char* const REMOVED_GLOBALS[];
    static const char* const KEPT_OS_FUNCTIONS[];
};

} // namespace Korvo::Script
