/*
 * Turns the running round into Lua tables. RoundBinding::begin has to run before pushRound, which
 * builds the root table and hangs the player and level tables under it. Values fixed for the round
 * are stored as plain fields, while changing ones are worked out by __index functions each time a
 * script reads them. Those functions are C closures that carry the binding, the round's serial and
 * a raw pointer to a game object. Each call compares the serial with the binding before it follows
 * that pointer, so after finish, or in a later round, an old table raises a Lua error instead of
 * reaching a dead object.
 */
#include "lua/LuaRoundTables.h"

#include "people/Person.h"
#include "world/Bonus.h"
#include "world/BonusList.h"
#include "world/BonusType.h"
#include "world/CollidingEntity.h"
#include "world/Elevator.h"
#include "world/ElevatorList.h"
#include "world/Level.h"
#include "world/LyingWeapon.h"
#include "world/Player.h"
#include "world/PlayerPhysics.h"
#include "world/Shot.h"
#include "world/ShotList.h"
#include "world/Water.h"
#include "world/Weapon.h"
#include "world/World.h"
#include "world/WorldTuning.h"
#include "world/weapon/LegacyWeapon.h"

#include <lua.hpp>

#include <cmath>
#include <cstring>

namespace Korvo::Script {

void RoundBinding::begin(World& roundWorld, Player& ownPlayer)
{
    world = &roundWorld;
    player = &ownPlayer;
    // The same binding can serve many rounds. Raising the serial is what separates closures made
    // in an earlier round from those of this one, since both point at the same binding.
    ++serial;
    active = true;
    waterNames[0] = Water::NONE.getName();
    const std::vector<Water> kinds = Water::values();
    // Slot 0 holds the name for no water and the kinds follow from slot 1. The loop fills all the
    // remaining slots: with two kinds, slots 1 and 2 get their names and slot 3 repeats slot 0.
    // Kinds beyond the array's size are left out.
    for (std::size_t i = 0; i + 1 < waterNames.size(); ++i) {
        waterNames[i + 1] = i < kinds.size() ? kinds[i].getName() : waterNames[0];
    }
}

// The serial stays as it is, because clearing active is enough to make every closure of the round
// fail until the next begin raises the serial.
void RoundBinding::finish()
{
    active = false;
    world = nullptr;
    player = nullptr;
}

namespace {

// Upvalues of every closure over a game object.
constexpr int BINDING = 1;
// These positions must match the order in which pushBound leaves the values on the stack. BUTTON
// exists only in closures made with one extra upvalue, which here are the press functions.
constexpr int SERIAL = 2;
constexpr int OBJECT = 3;
constexpr int BUTTON = 4;

// Gives the closure's object after checking that its round is still on. The pointer went through
// void*, so T must be the very type that was handed to pushBound; nothing checks this at run time.
template <typename T> T& bound(lua_State* state)
{
    // The binding is read before anything is known about the round, so it must outlive every Lua
    // closure that points to it.
    const RoundBinding* binding =
        static_cast<const RoundBinding*>(lua_touserdata(state, lua_upvalueindex(BINDING)));
    const lua_Integer serial = lua_tointeger(state, lua_upvalueindex(SERIAL));
    // Both tests are needed: active catches a call between finish and the next begin, and the
    // serial catches one made after that begin. luaL_error does not return, so the object below is
    // not touched when either test fails.
    if (!binding->active || static_cast<std::uint64_t>(serial) != binding->serial) {
        luaL_error(state, "a table of a round that has ended was used");
    }
    return *static_cast<T*>(lua_touserdata(state, lua_upvalueindex(OBJECT)));
}

// Makes no check of the round itself, so callers go through bound first.
RoundBinding& bindingOf(lua_State* state)
{
    return *static_cast<RoundBinding*>(lua_touserdata(state, lua_upvalueindex(BINDING)));
}

// Pushes a closure over binding and object with `extra` more upvalues already on the stack.
void pushBound(lua_State* state, RoundBinding& binding, void* object, lua_CFunction function, int extra = 0)
{
    lua_pushlightuserdata(state, &binding);
    lua_pushinteger(state, static_cast<lua_Integer>(binding.serial));
    lua_pushlightuserdata(state, object);
    // Moves the extra values above the three fixed ones. With one extra, the stack button,
    // binding, serial, object becomes binding, serial, object, button; with none, rotating three
    // values by three changes nothing.
    lua_rotate(state, -(extra + 3), 3);
    lua_pushcclosure(state, function, 3 + extra);
}

// Expects the table on top of the stack and leaves it there. The pushed value moves the table to
// -2.
void setNumber(lua_State* state, const char* name, lua_Number value)
{
    lua_pushnumber(state, value);
    lua_setfield(state, -2, name);
}

void setBoolean(lua_State* state, const char* name, bool value)
{
    lua_pushboolean(state, value);
    lua_setfield(state, -2, name);
}

void pushVector(lua_State* state, const Vector& vector)
{
    LuaRoundTables::pushVector(state, vector.x, vector.y, vector.z);
}

// The numbers of the shot come from the kind itself, so that a script never
// holds a copy that could drift from the game's. A chargeable kind's are
// those of a full charge; the empty hand fires nothing and shows zeros.
void pushWeapon(lua_State* state, const Weapon& weapon)
{
    lua_createtable(state, 0, 6);
    lua_pushstring(state, weapon.getName().c_str());
    lua_setfield(state, -2, "name");
    setNumber(state, "reloadInterval", weapon.getReloadInterval());
    setBoolean(state, "chargeable", weapon.isChargeable());
    const auto* legacy = dynamic_cast<const LegacyWeapon*>(&weapon.getImpl());
    setNumber(state, "shotSpeed", legacy != nullptr ? legacy->getShotSpeed(1.0f) : 0.0f);
    // Damage is given as a share of a full life, the same scale as the player's life field, so a
    // script can compare the two directly.
    setNumber(state, "damage",
              legacy != nullptr ? static_cast<float>(legacy->getShotPower(1.0f)) / WorldTuning::FULL_LIFE
                                : 0.0f);
    setNumber(state, "blastRadius",
              legacy != nullptr ? static_cast<float>(legacy->getDefinition().explosionRange) : 0.0f);
}

// Which field a key names, by a table of names; unknown keys give nil.
int fieldIndex(lua_State* state, const char* const* names)
{
    // Argument 2 is the key that Lua passes to __index. The type is tested first because
    // lua_tostring would also accept a number and turn it into a string in place.
    if (lua_type(state, 2) != LUA_TSTRING) {
        return -1;
    }
    const char* key = lua_tostring(state, 2);
    for (int i = 0; names[i] != nullptr; ++i) {
        if (std::strcmp(key, names[i]) == 0) {
            return i;
        }
    }
    return -1;
}

// The button comes from the upvalue and the Lua arguments are ignored, so a script may call it
// with a dot or a colon.
int press(lua_State* state)
{
    bound<Player>(state).press(static_cast<std::uint32_t>(lua_tointeger(state, lua_upvalueindex(BUTTON))));
    return 0;
}

// The position of a name is its case number in playerField: "weapon" is entry 7 and so case 7. A
// new name needs its case at the same position, and the nullptr must stay last because it ends the
// search.
const char* const PLAYER_FIELDS[] = {"centre",         "dimensions", "life",        "air",   "ammo",
                                     "roundKills",     "bonus",      "weapon",      "alive", "velocity",
                                     "reloadInterval", "reloadTime", "orientation", "speed", nullptr};

// Runs as __index, so it is called only for keys the player table does not hold itself, and reads
// the game's value at that moment.
int playerField(lua_State* state)
{
    const Player& player = bound<Player>(state);
    switch (fieldIndex(state, PLAYER_FIELDS)) {
    case 0:
        pushVector(state, player.getCentre());
        break;
    case 1:
        pushVector(state, player.getCollider().getDimensions());
        break;
    case 2:
        lua_pushnumber(state, player.getLife() / WorldTuning::FULL_LIFE);
        break;
    case 3:
        lua_pushnumber(state, player.getAir() / WorldTuning::FULL_AIR);
        break;
    case 4:
        lua_pushinteger(state, player.getAmmo());
        break;
    case 5:
        lua_pushinteger(state, player.getRoundKills());
        break;
    case 6:
        if (player.getBonus() == BonusType::NONE) {
            lua_pushnil(state);
        } else {
            RoundBinding& binding = bindingOf(state);
            binding.scratch = player.getBonus().getName();
            lua_createtable(state, 0, 2);
            lua_pushstring(state, binding.scratch.c_str());
            lua_setfield(state, -2, "name");
            setNumber(state, "remainingTime", player.getBonusRemainingTime());
        }
        break;
    case 7:
        pushWeapon(state, player.getWeapon());
        break;
    case 8:
        lua_pushboolean(state, player.isAlive());
        break;
    case 9:
        pushVector(state, player.getVelocity());
        break;
    case 10:
        lua_pushnumber(state, player.getReloadInterval());
        break;
    case 11:
        lua_pushnumber(state, player.getTimeToReload());
        break;
    case 12:
        lua_pushstring(state, player.getOrientation() == Orientation::Left ? "left" : "right");
        break;
    case 13:
        lua_pushnumber(state, player.getSpeed());
        break;
    default:
        lua_pushnil(state);
    }
    return 1;
}

// Only the name and the press functions are stored in the table. There is no __newindex, so a
// script that assigns to life, for example, stores its own value in the table, which then hides
// the live one without changing the game.
void pushPlayer(lua_State* state, RoundBinding& binding, Player& player)
{
    static const char* const PRESSES[] = {"pressLeft",  "pressRight", "pressUp",    "pressDown",
                                          "pressShoot", "pressPick",  "pressStatus"};
    // Paired with PRESSES by index, so both lists must keep the same length and order.
    static const std::uint32_t BUTTONS[] = {
        Player::CONTROL_LEFT,  Player::CONTROL_RIGHT, Player::CONTROL_UP,    Player::CONTROL_DOWN,
        Player::CONTROL_SHOOT, Player::CONTROL_PICK,  Player::CONTROL_STATUS};
    lua_createtable(state, 0, 8);
    lua_pushstring(state, player.getPerson().name.c_str());
    lua_setfield(state, -2, "name");
    for (std::size_t i = 0; i < std::size(PRESSES); ++i) {
        // Must be pushed before pushBound, which takes it from the stack as the extra upvalue.
        lua_pushinteger(state, BUTTONS[i]);
        pushBound(state, binding, &player, press, 1);
        lua_setfield(state, -2, PRESSES[i]);
    }
    lua_createtable(state, 0, 1);
    pushBound(state, binding, &player, playerField);
    lua_setfield(state, -2, "__index");
    lua_setmetatable(state, -2);
}

// Takes x and y as its first two arguments, so scripts call it with a dot; with a colon the level
// table would come first and fail the number check.
int blockAt(lua_State* state)
{
    const Level& level = bound<Level>(state);
    const lua_Number x = luaL_checknumber(state, 1);
    const lua_Number y = luaL_checknumber(state, 2);
    // Anything beyond the grid, including infinities and NaN, is outside.
    if (!(x > -1.0 && x < level.getWidth() && y > -1.0 && y < level.getHeight())) {
        lua_pushnil(state);
        return 1;
    }
    // The cast drops the fraction toward zero: 3.7 reads cell 3 and -0.5 reads cell 0. The range
    // check has to come first, since converting NaN or a huge number to an integer is undefined in
    // C++.
    const auto cellX = static_cast<std::int32_t>(x);
    const auto cellY = static_cast<std::int32_t>(y);
    const Block::Type type = level.getBlockMeta(cellX, cellY).getType();
    const int kind = level.getWaterKind(cellX, cellY);
    lua_createtable(state, 0, 4);
    setBoolean(state, "wall", type == Block::Type::WALL);
    setBoolean(state, "water", type == Block::Type::WATER);
    setBoolean(state, "waterfall", type == Block::Type::WATERFALL);
    // The kind must lie between -1 and 2, because the array has four slots and its index is not
    // checked.
    lua_pushstring(state, bindingOf(state).waterNames[static_cast<std::size_t>(kind + 1)].c_str());
    lua_setfield(state, -2, "waterType");
    return 1;
}

const char* const LEVEL_FIELDS[] = {"waterLevel", "raisingWater", nullptr};

int levelField(lua_State* state)
{
    const Level& level = bound<Level>(state);
    switch (fieldIndex(state, LEVEL_FIELDS)) {
    case 0:
        lua_pushinteger(state, level.getWaterLevel());
        break;
    case 1:
        lua_pushboolean(state, level.isRaisingWater());
        break;
    default:
        lua_pushnil(state);
    }
    return 1;
}

// Width and height are copied once, while the water fields go through levelField because they can
// change during the round.
void pushLevel(lua_State* state, RoundBinding& binding, Level& level)
{
    lua_createtable(state, 0, 3);
    lua_pushinteger(state, level.getWidth());
    lua_setfield(state, -2, "width");
    lua_pushinteger(state, level.getHeight());
    lua_setfield(state, -2, "height");
    pushBound(state, binding, &level, blockAt);
    lua_setfield(state, -2, "blockAt");
    lua_createtable(state, 0, 1);
    pushBound(state, binding, &level, levelField);
    lua_setfield(state, -2, "__index");
    lua_setmetatable(state, -2);
}

// Copies the shot's state into plain tables without a binding, so the result does not follow the
// shot afterwards. The shooter appears by name only.
void pushShot(lua_State* state, const Shot& shot)
{
    lua_createtable(state, 0, 6);
    pushVector(state, shot.getCentre());
    lua_setfield(state, -2, "centre");
    pushVector(state, shot.getDimensions());
    lua_setfield(state, -2, "dimensions");
    pushVector(state, shot.getVelocity());
    lua_setfield(state, -2, "velocity");
    lua_pushstring(state, shot.getPlayer().getPerson().name.c_str());
    lua_setfield(state, -2, "player");
    pushWeapon(state, shot.getWeapon());
    lua_setfield(state, -2, "weapon");
    setBoolean(state, "powerful", shot.isPowerful());
}

// The mean of two opposite corners: (2, 4) and (6, 8) give (4, 6).
Vector middle(const Rectangle& rectangle)
{
    return (rectangle.leftBottom + rectangle.rightTop) * 0.5f;
}

void pushShots(lua_State* state, World& world)
{
    ShotList& shots = world.getShotList();
    lua_createtable(state, static_cast<int>(shots.size()), 0);
    lua_Integer index = 0;
    shots.visit([state, &index](const Shot& shot) {
        pushShot(state, shot);
        // Stores the shot and takes it off the stack, so the list is on top again for the next
        // one. The index is raised first because Lua lists start at 1.
        lua_rawseti(state, -2, ++index);
        return true;
    });
}

// Bonuses show only where they are: their kind may be hidden from players too.
void pushBonuses(lua_State* state, World& world)
{
    const std::vector<Bonus>& bonuses = world.getBonusList().getBonuses();
    lua_createtable(state, static_cast<int>(bonuses.size()), 0);
    lua_Integer index = 0;
    for (const Bonus& bonus : bonuses) {
        lua_createtable(state, 0, 1);
        pushVector(state, middle(bonus.getCollisionRect()));
        lua_setfield(state, -2, "centre");
        lua_rawseti(state, -2, ++index);
    }
}

void pushLyingWeapons(lua_State* state, World& world)
{
    const std::vector<LyingWeapon>& weapons = world.getBonusList().getWeapons();
    lua_createtable(state, static_cast<int>(weapons.size()), 0);
    lua_Integer index = 0;
    for (const LyingWeapon& weapon : weapons) {
        lua_createtable(state, 0, 4);
        pushVector(state, middle(weapon.getCollisionRect()));
        lua_setfield(state, -2, "centre");
        pushWeapon(state, weapon.getWeapon());
        lua_setfield(state, -2, "weapon");
        lua_pushinteger(state, weapon.getBullets());
        lua_setfield(state, -2, "bullets");
        setBoolean(state, "pickable", weapon.isPickable());
        lua_rawseti(state, -2, ++index);
    }
}

// The platforms with their whole way, so that a script can plan a ride.
void pushElevators(lua_State* state, World& world)
{
    const std::vector<Elevator>& elevators = world.getElevatorList().getElevators();
    lua_createtable(state, static_cast<int>(elevators.size()), 0);
    lua_Integer index = 0;
    for (const Elevator& elevator : elevators) {
        lua_createtable(state, 0, 3);
        pushVector(state, elevator.getPosition());
        lua_setfield(state, -2, "position");
        pushVector(state, elevator.getMotion());
        lua_setfield(state, -2, "motion");
        const std::vector<Elevator::ControlPoint>& points = elevator.getControlPoints();
        lua_createtable(state, static_cast<int>(points.size()), 0);
        lua_Integer point = 0;
        for (const Elevator::ControlPoint& controlPoint : points) {
            pushVector(state, controlPoint.location);
            // Added to the point's own vector table, so x, y, z and wait sit side by side. A
            // stored wait of 1500 reads as 1.5.
            setNumber(state, "wait", controlPoint.wait / 1000.0f);
            lua_rawseti(state, -2, ++point);
        }
        lua_setfield(state, -2, "points");
        lua_rawseti(state, -2, ++index);
    }
}

const char* const ROUND_FIELDS[] = {"shots", "bonuses", "weapons", "elevators", nullptr};

// Builds a new list on every read, so a script that loops over shots does better to keep the list
// in a local, and has to read the field again to see later changes.
int roundField(lua_State* state)
{
    World& world = bound<World>(state);
    switch (fieldIndex(state, ROUND_FIELDS)) {
    case 0:
        pushShots(state, world);
        break;
    case 1:
        pushBonuses(state, world);
        break;
    case 2:
        pushLyingWeapons(state, world);
        break;
    case 3:
        pushElevators(state, world);
        break;
    default:
        lua_pushnil(state);
    }
    return 1;
}

} // namespace

void LuaRoundTables::pushVector(lua_State* state, float x, float y, float z)
{
    lua_createtable(state, 0, 3);
    setNumber(state, "x", x);
    setNumber(state, "y", y);
    setNumber(state, "z", z);
}

// Needs a binding between begin and finish, since both of its pointers are followed without a
// check. Leaves one new table on the stack.
void LuaRoundTables::pushRound(lua_State* state, RoundBinding& binding)
{
    World& world = *binding.world;
    lua_createtable(state, 0, 8);
    // The laws every fighter moves by, for a script that works out jumps,
    // falls and rides instead of guessing them.
    setNumber(state, "jumpSpeed", PlayerPhysics::JUMP_SPEED);
    setNumber(state, "gravity", CollidingEntity::GRAVITY);
    setNumber(state, "fallSpeed", CollidingEntity::TERMINAL_FALL_SPEED);
    setNumber(state, "elevatorSpeed", Elevator::SPEED);
    setNumber(state, "walkSpeed", PlayerPhysics::WALK_LIMIT * CollidingEntity::MOVE_FACTOR);
    pushPlayer(state, binding, *binding.player);
    lua_setfield(state, -2, "player");
    // A world without fighters would raise a C++ exception, which must not
    // cross Lua; and no stand-in list may be made for it here, since an error
    // of Lua's jumps past every destructor.
    Player* players = world.hasPlayers() ? world.getPlayers().data() : nullptr;
    // The player tables keep the addresses of these elements, so the list must not move in memory
    // while the round is active.
    const std::size_t count = world.hasPlayers() ? world.getPlayers().size() : 0;
    lua_createtable(state, static_cast<int>(count), 0);
    lua_Integer index = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // The own player is recognised by address, not by name. The index rises only for players
        // that are added, so the list has no gap: with three players and the own one in the
        // middle, the others get 1 and 2.
        if (&players[i] != binding.player) {
            pushPlayer(state, binding, players[i]);
            lua_rawseti(state, -2, ++index);
        }
    }
    lua_setfield(state, -2, "otherPlayers");
    pushLevel(state, binding, world.getLevel());
    lua_setfield(state, -2, "level");
    lua_createtable(state, 0, 1);
    pushBound(state, binding, &world, roundField);
    lua_setfield(state, -2, "__index");
    lua_setmetatable(state, -2);
}

} // namespace Korvo::Script
