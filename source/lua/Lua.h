#pragma once

#include "lua/LuaRandom.h"

#include <cstddef>
#include <cstdint>
#include <string>

struct lua_State;
struct lua_Debug;

namespace Korvo::Script {

// One Lua state shut in for a script that came with a shared profile folder:
// it opens only what a player script needs, every call into it runs with an
// instruction budget, and the whole state lives within a memory budget. Any
// failure, including a spent budget, reaches C++ as ScriptException.
class Lua
{
public:
    // Bytes the state may hold in all.
    static constexpr std::size_t MEMORY_BUDGET = 16u << 20;
    // Lua instructions one call (the chunk, or one callback) may run.
    static constexpr std::int64_t INSTRUCTION_BUDGET = 2000000;
    // The instruction counter is advanced by this many at a time.
    static constexpr int HOOK_INTERVAL = 1000;

    // A function run inside the state's protection: whatever it does to the
    // state (tables made, Lua functions called) may fail without harm.
    using Body = int (*)(lua_State* state);

    Lua();

    // The version number of the linked Lua library (503 for 5.3).
    static double version();
    ~Lua();

    Lua(const Lua&) = delete;
    Lua& operator=(const Lua&) = delete;

    // Runs body with data as its first argument (a light userdata) followed
    // by the top `arguments` values of the stack, which it takes, with a fresh
    // instruction budget; raises ScriptException "Script error: {0}".
    void call(Body body, void* data, int arguments = 0);
    // Compiles text (a text chunk only) and leaves the chunk on the stack;
    // false with the error message in message on failure.
    bool loadChunk(const std::string& text, const std::string& chunkName, std::string& message);

    lua_State* getState() const { return state; }
    // The state's own generator behind math.random and math.randomseed.
    LuaRandom& getRandom() { return random; }
    std::size_t getMemoryUsed() const { return budget.used; }

    // Lua's error value at the top of the stack as text (never failing),
    // then popped.
    static std::string popError(lua_State* state, int status);

private:
    struct Budget
    {
        std::size_t used = 0;
        std::size_t limit = MEMORY_BUDGET;
        std::int64_t instructions = 0;
        bool spent = false;
    };

    static void* allocate(void* data, void* block, std::size_t oldSize, std::size_t newSize);
    static void countInstructions(lua_State* state, lua_Debug* debug);
    static int openLibraries(lua_State* state);
    void resetInstructions();

    Budget budget;
    LuaRandom random;
    lua_State* state;
};

} // namespace Korvo::Script
