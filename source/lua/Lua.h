#pragma once

#include "lua/LuaRandom.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

struct lua_State;
struct lua_Debug;

namespace Korvo::Script {

// One Lua state shut in for a script that came with a shared profile folder:
// it opens only what a player script needs, every call into it runs with an
// instruction budget and a wall-clock budget, and the whole state lives
// within a memory budget. Any failure, including a spent budget, reaches C++
// as ScriptException.
//
// A spent instruction or time budget stops the script: from then on every
// instruction of every coroutine fails, pcall, xpcall, coroutine.resume,
// coroutine.wrap and load hand the stop on instead of catching it, message
// handlers are skipped and the state refuses to grow, until the call is over.
class Lua
{
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    // The clock the time budgets are measured on; tests may hand in their own.
    using Clock = std::function<TimePoint()>;

    // Bytes the state may hold in all.
    static constexpr std::size_t MEMORY_BUDGET = 16u << 20;
    // Bytes of one block: a string, the array or hash part of a table, the
    // stack of a coroutine. Every instruction that copies or compares one
    // (a concatenation, varargs, a tail call with them) stays cheap.
    static constexpr std::size_t BLOCK_LIMIT = 1u << 20;
    // Lua instructions one call (the chunk, or one callback) may run.
    static constexpr std::int64_t INSTRUCTION_BUDGET = 4000000;
    // The instruction counter is advanced, and the clock read, this many at a time.
    static constexpr int HOOK_INTERVAL = 1000;
    // Wall-clock time of a call that runs once in a while: opening the
    // libraries, running the chunk, roundStart and roundEnd.
    static constexpr std::chrono::milliseconds CALL_TIME_BUDGET{2000};
    // Wall-clock time of the call made in every step (roundUpdate).
    static constexpr std::chrono::milliseconds STEP_TIME_BUDGET{500};
    // The allocator reads the clock after this many bytes were asked for,
    // and on every refusal, since Lua collects all garbage before it gives up.
    static constexpr std::size_t CLOCK_BYTES = 256u << 10;

    // A function run inside the state's protection: whatever it does to the
    // state (tables made, Lua functions called) may fail without harm.
    using Body = int (*)(lua_State* state);

    explicit Lua(Clock clock = {});

    // The version number of the linked Lua library (503 for 5.3).
    static double version();
    ~Lua();

    Lua(const Lua&) = delete;
    Lua& operator=(const Lua&) = delete;

    // Runs body with data as its first argument (a light userdata) followed
    // by the top `arguments` values of the stack, which it takes, with a fresh
    // instruction budget and timeBudget; raises ScriptException "Script error: {0}".
    void call(Body body, void* data, int arguments = 0,
              std::chrono::milliseconds timeBudget = CALL_TIME_BUDGET);
    // Compiles text (a text chunk only) and leaves the chunk on the stack;
    // false with the error message in message on failure. Compiling counts
    // against a call's time budget.
    bool loadChunk(const std::string& text, const std::string& chunkName, std::string& message);

    lua_State* getState() const { return state; }
    // The state's own generator behind math.random and math.randomseed.
    LuaRandom& getRandom() { return random; }
    std::size_t getMemoryUsed() const { return budget.used; }
    // Wall-clock time the last call took.
    std::chrono::nanoseconds getLastCallTime() const { return budget.lastCall; }
    // Instructions run by all calls so far (by the hook's count, so in steps
    // of HOOK_INTERVAL while a call runs within its budgets).
    std::int64_t getInstructionsRun() const { return budget.total; }

    // Lua's error value at the top of the stack as text (never failing,
    // shortened to ERROR_TEXT_LIMIT), then popped.
    static std::string popError(lua_State* state, int status);
    static constexpr std::size_t ERROR_TEXT_LIMIT = 300;

    // For the sandbox's guards, inside a call. The script was stopped.
    static bool isStopped(lua_State* state);
    // Raises the stop; nothing of the script sees it, nothing catches it.
    static int raiseStop(lua_State* state);
    // Raises the stop when the script was stopped or its time is up.
    static void checkTime(lua_State* state);
    // Puts the budget's hook on a coroutine before it runs: hooks are per thread.
    static void watch(lua_State* thread);

private:
    struct Budget
    {
        Clock clock;
        std::size_t used = 0;
        std::size_t limit = MEMORY_BUDGET;
        std::int64_t instructions = 0;
        std::int64_t total = 0;
        // Growth asked for since the allocator last read the clock.
        std::size_t sinceClock = 0;
        bool inCall = false;
        bool stopped = false;
        TimePoint started{};
        TimePoint deadline = TimePoint::max();
        std::chrono::milliseconds timeBudget{0};
        std::chrono::nanoseconds lastCall{0};
        // Why the script was stopped, with the place when it is known; a
        // fixed buffer, since the stop is decided where nothing may fail.
        char reason[200] = {};

        void stop(lua_State* state, const char* why);
        void stopForTime(lua_State* state);
        bool timeIsUp();
    };

    static Budget& budgetOf(lua_State* state);
    static void* allocate(void* data, void* block, std::size_t oldSize, std::size_t newSize);
    static void countInstructions(lua_State* state, lua_Debug* debug);
    static int openLibraries(lua_State* state);
    void begin(std::chrono::milliseconds timeBudget);
    void end();

    Budget budget;
    LuaRandom random;
    lua_State* state;
};

} // namespace Korvo::Script
