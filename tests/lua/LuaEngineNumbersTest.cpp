// The numbers a script reads about motion and guns are the game's own: a bot
// that works out a jump or a shot's flight from them must see what the world
// will do, for every kind, not a copy that may have drifted.
#include "match/RoundScriptRunner.h"
#include "support/LoadedWeapons.h"
#include "support/ScriptFixture.h"
#include "world/CollidingEntity.h"
#include "world/Elevator.h"
#include "world/PlayerPhysics.h"
#include "world/Weapon.h"
#include "world/WorldTuning.h"
#include "world/weapon/LegacyWeapon.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::LoadedWeapons;
using Korvo::Testing::ScriptFixture;

namespace {

const std::vector<std::string> FLAT = {
    "........",
    "........",
    "........",
    "########",
};

// Prints the numbers of the round and of the gun in hand as the script sees them.
const char* const READER =
    "local function n(v) return string.format('%.9g', v) end\n"
    "function roundStart(round)\n"
    "  local w = round.player.weapon\n"
    "  script.console.print('gun [' .. w.name .. '] ' .. n(w.shotSpeed) .. ' ' .. n(w.damage) .. ' '\n"
    "    .. n(w.blastRadius))\n"
    "  script.console.print('laws ' .. n(round.jumpSpeed) .. ' ' .. n(round.gravity) .. ' '\n"
    "    .. n(round.fallSpeed) .. ' ' .. n(round.walkSpeed) .. ' ' .. n(round.elevatorSpeed))\n"
    "  script.console.print('speed ' .. n(round.player.speed))\n"
    "end\n"
    "function roundUpdate(round, time) end\n"
    "function roundEnd(round, time) end\n";

std::string numbers(const char* head, std::initializer_list<float> values)
{
    std::string line = head;
    for (float value : values) {
        char text[40];
        std::snprintf(text, sizeof text, " %.9g", static_cast<double>(value));
        line += text;
    }
    return line;
}

// Starts a round with fighter 0 holding weapon and gives back what its script printed.
std::string readWith(ScriptFixture& fixture, const Weapon& weapon)
{
    fixture.console.clear();
    fixture.world.start(0, 2, 1, 10, weapon);
    fixture.world.start(1, 5, 1);
    fixture.round = std::make_unique<Script::RoundScriptRunner>(fixture.world.getWorld(), 0, fixture.console);
    fixture.round->start();
    fixture.endRound();
    return fixture.log();
}

} // namespace

TEST(LuaEngineNumbersTest, EveryGunShowsItsOwnShotSpeedDamageAndBlast)
{
    LoadedWeapons loaded;
    ScriptFixture fixture(FLAT, 2);
    fixture.script(0, READER);
    ASSERT_EQ(Weapon::values().size(), 17u);
    for (const Weapon& weapon : Weapon::values()) {
        const auto& kind = dynamic_cast<const LegacyWeapon&>(weapon.getImpl());
        const LegacyWeapon::Definition& definition = kind.getDefinition();
        // A chargeable gun's numbers are those of a full charge: the most it does.
        const std::string expected =
            numbers(("gun [" + weapon.getName() + "]").c_str(),
                    {definition.shotSpeed, static_cast<float>(definition.power) / WorldTuning::FULL_LIFE,
                     static_cast<float>(definition.explosionRange)});
        const std::string log = readWith(fixture, weapon);
        EXPECT_NE(log.find(expected), std::string::npos) << expected << "\n" << log;
    }
}

TEST(LuaEngineNumbersTest, TheRoundShowsTheLawsOfMotionTheFightersSpeedAndTheEmptyHandNothing)
{
    ScriptFixture fixture(FLAT, 2);
    fixture.script(0, READER);
    const std::string log = readWith(fixture, Weapon());
    EXPECT_NE(log.find(numbers("laws",
                               {PlayerPhysics::JUMP_SPEED, CollidingEntity::GRAVITY,
                                CollidingEntity::TERMINAL_FALL_SPEED,
                                PlayerPhysics::WALK_LIMIT * CollidingEntity::MOVE_FACTOR, Elevator::SPEED})),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("gun [] 0 0 0"), std::string::npos) << log;
    // The empty hand is the fast one: the player's own speed, not the normal one.
    const float speed = fixture.world.player(0).getSpeed();
    EXPECT_GT(speed, 1.0f);
    EXPECT_NE(log.find(numbers("speed", {speed})), std::string::npos) << log;
}
