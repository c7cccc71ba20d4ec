#pragma once

#include <chrono>
#include <string>
#include <vector>

// Scripts written to freeze the game, each with the error it must be stopped
// with, and the well-behaved script that plays beside them. The unit test
// plays them on a clock of its own (tick: how far every reading of it
// advances), the benchmark on the real one.
namespace Korvo::Testing {

struct HostileScript
{
    const char* name;
    std::string script;
    // A part of the console's "Script error: ..." line.
    const char* error;
    std::chrono::microseconds tick;
};

inline const char* const CALM_SCRIPT = "function roundStart(round) end\n"
                                       "function roundUpdate(round, time) round.player.pressShoot() end\n"
                                       "function roundEnd(round, time) end\n";

inline std::string updating(const std::string& body, const std::string& before = "")
{
    return before +
           "\nfunction roundStart(round) end\n"
           "function roundUpdate(round, time)\n" +
           body +
           "\nend\n"
           "function roundEnd(round, time) end\n";
}

// A loop and a recursion as functions made once, at load time.
inline const char* const WARMED_UP = "function spin() while true do end end\n"
                                     "function deeper(n) if n > 0 then deeper(n - 1) end end\n";

// Fills the state to within a few bytes of its memory budget with a few big
// strings (so that the collections Lua makes on every refusal stay cheap),
// then calls every game function again and again as memory runs out in them.
inline const char* const AT_THE_LIMIT =
    "local now\n"
    "local calls = {\n"
    "  function() now.player.pressShoot() end,\n"
    "  function() return now.level.blockAt(1, 1) end,\n"
    "  function() return now.player.centre end,\n"
    "  function() return now.shots end,\n"
    "  function() return now.otherPlayers[1].weapon end,\n"
    "}\n"
    "local function fill(size) while true do hold[#hold + 1] = string.rep('y', size) end end\n"
    "function roundStart(round)\n"
    "  now = round\n"
    "  hold = {}\n"
    "  for i = 1, 15 do hold[i] = string.rep('x', 1000000 - i) end\n"
    "  pcall(fill, 100000) pcall(fill, 10000) pcall(fill, 1000) pcall(fill, 100) pcall(fill, 10)\n"
    "end\n"
    "function roundUpdate(round, time)\n"
    "  for i = 1, 200 do for j = 1, #calls do pcall(calls[j]) end end\n"
    "end\n"
    "function roundEnd(round, time) end\n";

inline std::vector<HostileScript> hostileScripts()
{
    using Tick = std::chrono::microseconds;
    const Tick fast{100};
    const Tick slow{1000};
    return {
        // The budget cannot be got round.
        {"pcall loop", updating("while true do pcall(function() while true do end end) end"),
         "time budget of 500", slow},
        // Stopped by the clock in a library call, not by the instruction
        // hook: the hook would still let the script run on for a while.
        {"pcall catching a stop in a library call",
         updating("local s = string.rep('a', 700)\n"
                  "while true do\n"
                  "  if not pcall(string.find, s, 'a*a*b') then script.console.print('caught the stop') end\n"
                  "end"),
         "time budget", Tick{100000}},
        {"fresh coroutines",
         updating("while true do coroutine.resume(coroutine.create(function() while true do end end)) end"),
         "instruction budget", fast},
        {"wrapped coroutines caught",
         updating("while true do pcall(coroutine.wrap(function() while true do end end)) end"),
         "instruction budget", fast},
        // A message handler runs with the hooks off when the stop came from
        // one; call frames made beforehand and functions made once let the
        // handler run without asking for memory, which a stopped script is refused.
        {"looping message handler", updating("deeper(30) while true do xpcall(spin, spin) end", WARMED_UP),
         "time budget", slow},
        {"handler that tries again",
         updating("deeper(30) again()",
                  std::string(WARMED_UP) + "function again() return xpcall(spin, again) end"),
         "time budget", slow},
        {"catching load", updating("while true do load(function() while true do end end) end"), "budget",
         slow},
        {"coroutine made at load time",
         updating("coroutine.resume(looper)", "looper = coroutine.create(function() while true do end end)"),
         "instruction budget", fast},
        // One call, much work.
        {"full collections",
         updating("while true do pcall(collectgarbage) end",
                  "junk = {} for i = 1, 50000 do junk[i] = {} end"),
         "budget", fast},
        {"printing megabytes",
         updating("local s = string.rep('x', 1000000) while true do print(s, s) script.console.print(s) end"),
         "instruction budget", fast},
        {"megabyte errors", updating("local s = string.rep('x', 1000000) while true do pcall(error, s) end"),
         "budget", fast},
        {"backtracking just under the guard",
         updating("local s = string.rep('a', 700) while true do pcall(string.find, s, 'a*a*b') end"),
         "time budget", Tick{100000}},
        {"growing varargs", updating("local function f(...) return f(1, ...) end while true do pcall(f) end"),
         "budget", slow},
        {"endless length through C metamethods",
         updating("local t = setmetatable({}, {__len = function() return 1 << 40 end,\n"
                  "  __index = rawequal, __newindex = rawequal})\n"
                  "while true do pcall(table.insert, t, 1, 0) pcall(table.remove, t, 1) end"),
         "time budget", fast},
        // Memory held at the limit while the game's functions are called.
        {"game functions at the memory limit", AT_THE_LIMIT, "budget", slow},
        // Within every budget, but heavy every step.
        {"heavy but legal", updating("local t = {} for i = 1, 5000 do t[i] = {i} end"), "slows the game down",
         slow},
    };
}

} // namespace Korvo::Testing
