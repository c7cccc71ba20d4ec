/*
 * Runs Lua code within limits on memory, instructions and time, and turns its failures into C++
 * errors. One Budget is shared by everything: it is the allocator's user data, so the static
 * functions can reach it from a lua_State. call and loadChunk put begin and end around the work,
 * while allocate and countInstructions charge the Budget. Spending the instructions or the time
 * sets stopped and a reason, which the caller then reports in place of Lua's own error.
 */
#include "lua/Lua.h"

#include "base/Exception.h"
#include "base/Format.h"
#include "lua/LuaSandbox.h"

#include <lua.hpp>

#include <cstdio>
#include <cstdlib>

namespace Korvo::Script {

namespace {

struct ChunkText
{
    const std::string* text;
    bool read;
};

const char* readChunk(lua_State*, void* data, std::size_t* size)
{
    ChunkText* chunk = static_cast<ChunkText*>(data);
    // lua_load keeps asking until it gets null or a size of 0, so the flag hands the text over
    // once and then ends the chunk. The text is borrowed and must outlive the load.
    if (chunk->read) {
        *size = 0;
        return nullptr;
    }
    chunk->read = true;
    *size = chunk->text->size();
    return chunk->text->data();
}

Lua::TimePoint steadyNow()
{
    return std::chrono::steady_clock::now();
}

} // namespace

double Lua::version()
{
    // lua_version returns a pointer in the 5.3 API; given null it answers for the library itself,
    // without a state.
    return double(*lua_version(nullptr));
}

Lua::Lua(Clock clock)
{
    budget.clock = clock ? std::move(clock) : Clock(&steadyNow);
    // Lua keeps this address for the life of the state, so the Budget must not move.
    state = lua_newstate(&Lua::allocate, &budget);
    if (state == nullptr) {
        KORVO_THROW(ScriptException, "Script error: not enough memory for a Lua state");
    }
    // Opening libraries can raise Lua errors, which would abort the process outside a protected
    // call.
    call(&Lua::openLibraries, &random);
}

Lua::~Lua()
{
    // Whatever Lua code still runs while the state closes stops at once.
    budget.instructions = INSTRUCTION_BUDGET;
    budget.stopped = true;
    budget.inCall = false;
    lua_sethook(state, &Lua::countInstructions, LUA_MASKCOUNT, 1);
    lua_close(state);
}

// Works from a coroutine too, as all threads of a state share one allocator and its data pointer.
Lua::Budget& Lua::budgetOf(lua_State* state)
{
    void* data = nullptr;
    lua_getallocf(state, &data);
    return *static_cast<Budget*>(data);
}

void Lua::Budget::stop(lua_State* where, const char* why)
{
    // The first reason wins; a later stop would replace the place where the budget ran out.
    if (stopped) {
        return;
    }
    stopped = true;
    // The place is read without allocating: short_src lives in the record.
    lua_Debug record;
    // Level 0 is the running function. A C function has no current line, so its caller at level 1
    // is tried next; failing both, the reason goes without a place.
    for (int level = 0; where != nullptr && lua_getstack(where, level, &record) == 1 && level < 2; ++level) {
        if (lua_getinfo(where, "Sl", &record) != 0 && record.currentline > 0) {
            std::snprintf(reason, sizeof reason, "%s:%d: %s", record.short_src, record.currentline, why);
            return;
        }
    }
    std::snprintf(reason, sizeof reason, "%s", why);
}

void Lua::Budget::stopForTime(lua_State* where)
{
    char why[80];
    std::snprintf(why, sizeof why, "time budget of %lld ms exceeded",
                  static_cast<long long>(timeBudget.count()));
    stop(where, why);
}

// Also restarts the count of bytes until the next clock read. Outside a call the answer is false
// and the clock is not touched.
bool Lua::Budget::timeIsUp()
{
    sinceClock = 0;
    return inCall && clock() >= deadline;
}

void* Lua::allocate(void* data, void* block, std::size_t oldSize, std::size_t newSize)
{
    Budget& memory = *static_cast<Budget*>(data);
    // Without a block, oldSize tells the kind of object, not a size.
    const std::size_t held = block != nullptr ? oldSize : 0;
    if (newSize == 0) {
        std::free(block);
        memory.used -= held;
        return nullptr;
    }
    // Lua counts on shrinking never failing.
    if (newSize > held) {
        // Only growth is charged: 600 KiB resized to 1200 KiB asks for 600 KiB more, yet is
        // refused because the new block exceeds the 1 MiB BLOCK_LIMIT. used never exceeds limit,
        // so the subtraction below cannot wrap.
        const std::size_t growth = newSize - held;
        memory.sinceClock += growth;
        if (memory.stopped || growth > memory.limit - memory.used || newSize > BLOCK_LIMIT ||
            (memory.sinceClock >= CLOCK_BYTES && memory.timeIsUp())) {
            // Lua collects all garbage and asks once more before it fails, so
            // a script kept at its limit costs a collection for every refusal.
            if (!memory.stopped && memory.timeIsUp()) {
                // An allocator is given no lua_State, so this reason names no script line.
                memory.stopForTime(nullptr);
            }
            return nullptr;
        }
    }
    void* resized = std::realloc(block, newSize);
    // Counted only after success: when realloc fails, the old block is still valid and still held.
    if (resized != nullptr) {
        memory.used = memory.used - held + newSize;
    }
    return resized;
}

void Lua::countInstructions(lua_State* state, lua_Debug*)
{
    Budget& limits = budgetOf(state);
    if (!limits.stopped) {
        limits.instructions += HOOK_INTERVAL;
        limits.total += HOOK_INTERVAL;
        // At 1000 instructions a firing, the budget of 4000000 is spent on the 4000th. Coroutines
        // add to the same count.
        if (limits.instructions >= INSTRUCTION_BUDGET) {
            char why[80];
            std::snprintf(why, sizeof why, "instruction budget of %lld exceeded",
                          static_cast<long long>(INSTRUCTION_BUDGET));
            limits.stop(state, why);
        } else if (limits.timeIsUp()) {
            limits.stopForTime(state);
        } else {
            return;
        }
    }
    // From now on every instruction of this thread fails at once.
    lua_sethook(state, &Lua::countInstructions, LUA_MASKCOUNT, 1);
    raiseStop(state);
}

bool Lua::isStopped(lua_State* state)
{
    return budgetOf(state).stopped;
}

int Lua::raiseStop(lua_State* state)
{
    // A light userdata needs no memory; the message is the budget's reason.
    lua_pushlightuserdata(state, &budgetOf(state));
    return lua_error(state);
}

// The count hook does not fire inside a C function, so a long-running one has to call this itself.
void Lua::checkTime(lua_State* state)
{
    Budget& limits = budgetOf(state);
    if (!limits.stopped && limits.timeIsUp()) {
        limits.stopForTime(state);
    }
    if (limits.stopped) {
        raiseStop(state);
    }
}

void Lua::watch(lua_State* thread)
{
    lua_sethook(thread, &Lua::countInstructions, LUA_MASKCOUNT, budgetOf(thread).stopped ? 1 : HOOK_INTERVAL);
}

int Lua::openLibraries(lua_State* state)
{
    LuaSandbox::open(state, *static_cast<LuaRandom*>(lua_touserdata(state, 1)));
    return 0;
}

// There is one Budget, so calls must not nest: an inner begin would overwrite the outer deadline.
// used and total carry over from call to call.
void Lua::begin(std::chrono::milliseconds timeBudget)
{
    budget.instructions = 0;
    budget.stopped = false;
    budget.reason[0] = '\0';
    budget.sinceClock = 0;
    budget.timeBudget = timeBudget;
    budget.started = budget.clock();
    budget.deadline = budget.started + timeBudget;
    budget.inCall = true;
    // Also undoes the interval of 1 that a stopped call leaves on the main thread.
    lua_sethook(state, &Lua::countInstructions, LUA_MASKCOUNT, HOOK_INTERVAL);
}

void Lua::end()
{
    // stopped is left as it is, since the callers still choose their message by it.
    budget.inCall = false;
    budget.lastCall = std::chrono::duration_cast<std::chrono::nanoseconds>(budget.clock() - budget.started);
}

void Lua::call(Body body, void* data, int arguments, std::chrono::milliseconds timeBudget)
{
    begin(timeBudget);
    lua_pushcfunction(state, body);
    lua_pushlightuserdata(state, data);
    // Moves body and data below the arguments: with one argument x, the stack x, body, data
    // becomes body, data, x, the order lua_pcall expects.
    lua_rotate(state, -(arguments + 2), 2);
    const int status = lua_pcall(state, arguments + 1, 0, 0);
    end();
    if (status != LUA_OK) {
        std::string message = popError(state, status);
        if (budget.stopped) {
            message = budget.reason;
        }
        budget.stopped = false;
        KORVO_THROW(ScriptException, Format("Script error: {0}") << message);
    }
}

bool Lua::loadChunk(const std::string& text, const std::string& chunkName, std::string& message)
{
    ChunkText chunk{&text, false};
    begin(CALL_TIME_BUDGET);
    // Compiling runs no Lua instructions, so the hook stays silent and the time is checked through
    // allocate.
    const int status = lua_load(state, &readChunk, &chunk, chunkName.c_str(), "t");
    end();
    if (status != LUA_OK) {
        message = popError(state, status);
        // A compile stopped for time surfaces as a refused allocation, so popError would blame
        // memory; the saved reason replaces that text.
        if (budget.stopped) {
            message = Format("{0} while compiling") << budget.reason;
        }
        budget.stopped = false;
        return false;
    }
    return true;
}

std::string Lua::popError(lua_State* state, int status)
{
    std::string message;
    if (status == LUA_ERRMEM) {
        message = Format("not enough memory (the script may use {0} MiB, and {1} MiB in one string or table)")
                  << (MEMORY_BUDGET >> 20) << (BLOCK_LIMIT >> 20);
    } else if (lua_type(state, -1) == LUA_TSTRING) {
        std::size_t length = 0;
        const char* text = lua_tolstring(state, -1, &length);
        // A text of 300 bytes stays whole; one of 301 is cut to 300 and gets the dots.
        message.assign(text, length < ERROR_TEXT_LIMIT ? length : ERROR_TEXT_LIMIT);
        if (length > ERROR_TEXT_LIMIT) {
            message += "...";
        }
    } else if (lua_isinteger(state, -1)) {
        // Converting the value in place could allocate, outside any protection.
        message = std::to_string(lua_tointeger(state, -1));
    } else if (lua_type(state, -1) == LUA_TNUMBER) {
        message = std::to_string(lua_tonumber(state, -1));
    } else {
        message = Format("(error object is a {0} value)") << lua_typename(state, lua_type(state, -1));
    }
    // Pops in every case, so a failed call or load leaves no error value on the stack.
    lua_pop(state, 1);
    return message;
}

} // namespace Korvo::Script
