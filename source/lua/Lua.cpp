#include "lua/Lua.h"

#include "base/Exception.h"
#include "base/Format.h"
#include "lua/LuaSandbox.h"

#include <lua.hpp>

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
    if (chunk->read) {
        *size = 0;
        return nullptr;
    }
    chunk->read = true;
    *size = chunk->text->size();
    return chunk->text->data();
}

} // namespace

double Lua::version()
{
    return double(*lua_version(nullptr));
}

Lua::Lua()
{
    state = lua_newstate(&Lua::allocate, &budget);
    if (state == nullptr) {
        KORVO_THROW(ScriptException, "Script error: not enough memory for a Lua state");
    }
    call(&Lua::openLibraries, &random);
}

Lua::~Lua()
{
    // Whatever Lua code still runs while the state closes stops at once.
    budget.instructions = INSTRUCTION_BUDGET;
    budget.spent = true;
    lua_sethook(state, &Lua::countInstructions, LUA_MASKCOUNT, 1);
    lua_close(state);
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
    if (newSize > held && newSize - held > memory.limit - memory.used) {
        return nullptr;
    }
    void* resized = std::realloc(block, newSize);
    if (resized != nullptr) {
        memory.used = memory.used - held + newSize;
    }
    return resized;
}

void Lua::countInstructions(lua_State* state, lua_Debug*)
{
    void* data = nullptr;
    lua_getallocf(state, &data);
    Budget& limits = *static_cast<Budget*>(data);
    limits.instructions += limits.spent ? 1 : HOOK_INTERVAL;
    if (limits.instructions < INSTRUCTION_BUDGET) {
        return;
    }
    if (!limits.spent) {
        // From now on every instruction fails, so that a pcall in the script
        // cannot catch the stop and carry on.
        limits.spent = true;
        lua_sethook(state, &Lua::countInstructions, LUA_MASKCOUNT, 1);
    }
    luaL_where(state, 0);
    lua_pushfstring(state, "%sinstruction budget of %d exceeded", lua_tostring(state, -1),
                    static_cast<int>(INSTRUCTION_BUDGET));
    lua_error(state);
}

int Lua::openLibraries(lua_State* state)
{
    LuaSandbox::open(state, *static_cast<LuaRandom*>(lua_touserdata(state, 1)));
    return 0;
}

void Lua::resetInstructions()
{
    budget.instructions = 0;
    budget.spent = false;
    lua_sethook(state, &Lua::countInstructions, LUA_MASKCOUNT, HOOK_INTERVAL);
}

void Lua::call(Body body, void* data, int arguments)
{
    resetInstructions();
    lua_pushcfunction(state, body);
    lua_pushlightuserdata(state, data);
    lua_rotate(state, -(arguments + 2), 2);
    const int status = lua_pcall(state, arguments + 1, 0, 0);
    if (status != LUA_OK) {
        const std::string message = popError(state, status);
        KORVO_THROW(ScriptException, Format("Script error: {0}") << message);
    }
}

bool Lua::loadChunk(const std::string& text, const std::string& chunkName, std::string& message)
{
    ChunkText chunk{&text, false};
    const int status = lua_load(state, &readChunk, &chunk, chunkName.c_str(), "t");
    if (status != LUA_OK) {
        message = popError(state, status);
        return false;
    }
    return true;
}

std::string Lua::popError(lua_State* state, int status)
{
    std::string message;
    if (status == LUA_ERRMEM) {
        message = Format("not enough memory (the script may use {0} MiB)") << (MEMORY_BUDGET >> 20);
    } else if (lua_type(state, -1) == LUA_TSTRING) {
        std::size_t length = 0;
        const char* text = lua_tolstring(state, -1, &length);
        message.assign(text, length);
    } else if (lua_isinteger(state, -1)) {
        // Converting the value in place could allocate, outside any protection.
        message = std::to_string(lua_tointeger(state, -1));
    } else if (lua_type(state, -1) == LUA_TNUMBER) {
        message = std::to_string(lua_tonumber(state, -1));
    } else {
        message = Format("(error object is a {0} value)") << lua_typename(state, lua_type(state, -1));
    }
    lua_pop(state, 1);
    return message;
}

} // namespace Korvo::Script
