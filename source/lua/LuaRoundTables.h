#pragma once

#include <array>
#include <cstdint>
#include <string>

struct lua_State;

namespace Korvo {
class Player;
class World;
} // namespace Korvo

namespace Korvo::Script {

// The round a script's tables belong to. Player and level tables refer to the
// game's objects, which live only as long as their round, so every table
// remembers the serial of its round and refuses to work in any other.
struct RoundBinding
{
    World* world = nullptr;
    Player* player = nullptr;
    std::uint64_t serial = 0;
    bool active = false;
    // Names that the game hands out by value are kept here while Lua copies
    // them, so that no temporary is alive when Lua may raise an error.
    std::string scratch;
    // Water kind names by Level::getWaterKind + 1 (none, then the real kinds).
    std::array<std::string, 4> waterNames;

    void begin(World& roundWorld, Player& ownPlayer);
    void finish();
};

// Builds the tables through which a Lua script sees its round. Every
// function must run inside a protected call. Lua is built as C: its errors
// (a bad argument, memory running out in any call that allocates) leave by
// longjmp, which runs no destructors, so nothing here may hold an object
// that has one while it calls into Lua.
class LuaRoundTables
{
public:
    // Pushes the round table: player, otherPlayers, level and the computed shots.
    static void pushRound(lua_State* state, RoundBinding& binding);
    // Pushes a vector table {x, y, z}.
    static void pushVector(lua_State* state, float x, float y, float z);
};

} // namespace Korvo::Script
