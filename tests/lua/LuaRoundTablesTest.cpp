#include "lua/LuaRoundTables.h"
#include "base/Exception.h"
#include "lua/Lua.h"
#include "support/FighterWorld.h"
#include "world/Bonus.h"
#include "world/Elevator.h"
#include "world/LyingWeapon.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::FighterWorld;
using Korvo::Testing::RecordingShot;

namespace {

// Everything a script can ask of the round tables, each computed field once,
// with only `room` bytes left to the state.
struct Exhaustion
{
    Script::Lua& lua;
    Script::RoundBinding& binding;
    std::size_t room;
    // Found by the call: the room the state really had, and what it read.
    std::size_t roomFound = 0;
    lua_Integer otherPlayers = 0;
    lua_Integer shots = 0;
    lua_Integer elevatorPoints = 0;
    bool blockIsWall = false;
};

// Userdata on the stack until `bytes` more are held, each within the
// state's largest block; header is what a userdata costs beyond its size.
void holdOnStack(lua_State* state, std::size_t bytes, std::size_t header)
{
    while (bytes > header) {
        const std::size_t block = std::min(bytes, Script::Lua::BLOCK_LIMIT);
        lua_newuserdata(state, block - header);
        bytes -= block;
    }
}

// Nothing in here has a destructor either: a raise jumps straight out.
int readEverythingInLittleRoom(lua_State* state)
{
    Exhaustion& run = *static_cast<Exhaustion*>(lua_touserdata(state, 1));
    luaL_checkstack(state, 80, nullptr);
    // A userdata costs its size and a header; the header is measured, then
    // everything but the room is filled with one block and no garbage is
    // left for the collector to find when memory runs out.
    lua_gc(state, LUA_GCCOLLECT, 0);
    lua_gc(state, LUA_GCSTOP, 0);
    const std::size_t empty = run.lua.getMemoryUsed();
    lua_newuserdata(state, 1);
    const std::size_t used = run.lua.getMemoryUsed();
    const std::size_t header = used - empty - 1;
    if (Script::Lua::MEMORY_BUDGET > used + run.room + header) {
        holdOnStack(state, Script::Lua::MEMORY_BUDGET - used - run.room, header);
    }
    run.roomFound = Script::Lua::MEMORY_BUDGET - run.lua.getMemoryUsed();

    Script::LuaRoundTables::pushRound(state, run.binding);
    const int round = lua_gettop(state);
    for (const char* field : {"shots", "bonuses", "weapons", "elevators"}) {
        lua_getfield(state, round, field);
    }
    run.shots = static_cast<lua_Integer>(luaL_len(state, round + 1));
    lua_rawgeti(state, round + 4, 1);
    lua_getfield(state, -1, "points");
    run.elevatorPoints = static_cast<lua_Integer>(luaL_len(state, -1));
    lua_settop(state, round);

    for (const char* table : {"player", "otherPlayers"}) {
        lua_getfield(state, round, table);
        if (std::strcmp(table, "otherPlayers") == 0) {
            run.otherPlayers = static_cast<lua_Integer>(luaL_len(state, -1));
            lua_rawgeti(state, -1, 1);
        }
        const int player = lua_gettop(state);
        for (const char* field :
             {"name", "centre", "dimensions", "life", "air", "ammo", "roundKills", "bonus", "weapon", "alive",
              "velocity", "reloadInterval", "reloadTime", "orientation"}) {
            lua_getfield(state, player, field);
        }
        lua_getfield(state, player, "pressRight");
        lua_call(state, 0, 0);
        lua_settop(state, round);
    }

    lua_getfield(state, round, "level");
    const int level = lua_gettop(state);
    lua_getfield(state, level, "waterLevel");
    lua_getfield(state, level, "raisingWater");
    lua_getfield(state, level, "blockAt");
    lua_pushnumber(state, 0.5);
    lua_pushnumber(state, 0.5);
    lua_call(state, 2, 1);
    lua_getfield(state, -1, "wall");
    run.blockIsWall = lua_toboolean(state, -1);
    lua_getfield(state, -2, "waterType");
    return 0;
}

// Holds all but about `room` bytes of the state's budget in the global
// "ballast", or, with no data, lets it go again. The exact room is left by
// each call above: this only spares those calls from asking the system for
// most of the budget every time.
int setBallast(lua_State* state)
{
    lua_pushnil(state);
    lua_setglobal(state, "ballast");
    lua_gc(state, LUA_GCCOLLECT, 0);
    if (lua_touserdata(state, 1) != nullptr) {
        const std::size_t room = *static_cast<const std::size_t*>(lua_touserdata(state, 1));
        const std::size_t used = lua_gc(state, LUA_GCCOUNT, 0) * std::size_t(1024);
        lua_createtable(state, 32, 0);
        const int ballast = lua_gettop(state);
        std::size_t left = Script::Lua::MEMORY_BUDGET - used - room;
        for (lua_Integer i = 1; left > 1024; ++i) {
            const std::size_t block = std::min(left, Script::Lua::BLOCK_LIMIT);
            lua_newuserdata(state, block - 1024);
            lua_rawseti(state, ballast, i);
            left -= block;
        }
        lua_setglobal(state, "ballast");
    }
    return 0;
}

} // namespace

// Memory running out at every point where the round tables ask Lua for some
// (the sweep gives one byte more room each time until everything fits) ends
// the call with Lua's memory error and leaves the state whole; under the
// sanitizers nothing leaks and nothing is left half made.
TEST(LuaRoundTablesTest, MemoryRunningOutAnywhereFailsTheCallCleanly)
{
    FighterWorld fighters({"........", "........", "########"}, 3);
    fighters.start(0, 1, 1);
    fighters.start(1, 4, 1);
    fighters.start(2, 6, 1);
    World& world = fighters.getWorld();
    world.getShotList().addShot(std::make_unique<RecordingShot>(fighters.player(1)));
    world.getBonusList().addBonus(Bonus(BonusType::PLUS_LIFE, 10, Vector(2, 1, 0), Texture()));
    world.getBonusList().addWeapon(LyingWeapon(Weapon(&fighters.pistol), 5, 3, 1));
    Elevator elevator(false);
    elevator.addControlPoint(Vector(2, 1, 0), 500);
    elevator.addControlPoint(Vector(5, 1, 0), 0);
    world.getElevatorList().add(elevator);

    Script::Lua lua;
    Script::RoundBinding binding;
    binding.begin(world, fighters.player(0));
    std::size_t ballastRoom = 64 * 1024;
    lua.call(&setBallast, &ballastRoom);
    int failures = 0;
    bool fitted = false;
    for (std::size_t room = 0; room < ballastRoom / 2 && !fitted; ++room) {
        Exhaustion run{lua, binding, room};
        try {
            lua.call(&readEverythingInLittleRoom, &run);
            fitted = true;
        } catch (const ScriptException& exception) {
            ++failures;
            EXPECT_NE(exception.getMessage().find("not enough memory"), std::string::npos)
                << "room " << room << ": " << exception.getMessage();
        }
        ASSERT_EQ(run.roomFound, room);
    }
    ASSERT_TRUE(fitted);
    // One failure for every byte the tables need, and they need kilobytes.
    EXPECT_GT(failures, 2000);

    lua.call(&setBallast, nullptr);
    Exhaustion roomy{lua, binding, 1 << 20};
    lua.call(&readEverythingInLittleRoom, &roomy);
    EXPECT_EQ(roomy.otherPlayers, 2);
    EXPECT_EQ(roomy.shots, 1);
    EXPECT_EQ(roomy.elevatorPoints, 2);
    EXPECT_TRUE(roomy.blockIsWall);
    EXPECT_NE(fighters.player(0).getControllerState() & Player::CONTROL_RIGHT, 0u);
}
