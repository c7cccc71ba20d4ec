/*
 * Runs small Lua scripts as bots in a tiny world and judges them by what the fighters do and by
 * the text left in the log. Typically ScriptFixture::script loads a chunk for one fighter,
 * startRound leads to roundStart, step to a roundUpdate per step, and endRound to roundEnd, so a
 * script must be in place before its round starts. The log gathers over the rounds, so a count is
 * a total since the fixture was built. A step lasts 1/90 s: step(90) plays one second.
 */
#include "support/ScriptFixture.h"
#include "world/InfoMessageQueue.h"
#include "world/Player.h"
#include "world/ShotList.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::RecordingShot;
using Korvo::Testing::ScriptFixture;

namespace {

// 8 x 4: a floor, a wall at the right end and blue water at (1, 1).
const std::vector<std::string> FLAT = {
    "........",
    "........",
    ".b.....#",
    "########",
};

// The callbacks do nothing but are still defined: a script without roundUpdate, for one, ends in a
// script error as soon as a step calls it.
const char* const CALLBACKS = "function roundStart(round) end\n"
                              "function roundUpdate(round, time) end\n"
                              "function roundEnd(round, time) end\n";

} // namespace

TEST(LuaPersonScriptTest, PressingShootEveryStepFiresAsIfTheButtonWereHeld)
{
    ScriptFixture pressed(FLAT, 1);
    pressed.script(0, "function roundStart(round) end\n"
                      "function roundUpdate(round, time) round.player.pressShoot() end\n"
                      "function roundEnd(round, time) end\n");
    pressed.startRound({{2, 1}});
    // The reload time of 0.5 s is 45 steps, so shots fall in steps 0, 45, 90, 135 and 180; the
    // next would be due in step 225, after the end.
    pressed.step(198);

    // The yardstick: no script here, just the shoot control held down through the same number of
    // steps.
    ScriptFixture held(FLAT, 1);
    held.startRound({{2, 1}});
    held.held = {Player::CONTROL_SHOOT};
    held.step(198);

    // 2.2 s with a 0.5 s weapon: at 0, 0.5, 1, 1.5 and 2 s.
    EXPECT_EQ(pressed.world.pistol.fired.size(), 5u);
    EXPECT_EQ(pressed.world.pistol.fired.size(), held.world.pistol.fired.size());
    // Ammunition is compared as well, so a press during reloading that used up a round without
    // firing would show.
    EXPECT_EQ(pressed.world.player().getAmmo(), held.world.player().getAmmo());
}

TEST(LuaPersonScriptTest, BotPressesAddToTheFightersOwnControls)
{
    ScriptFixture fixture(FLAT, 1);
    fixture.script(0, "function roundStart(round) end\n"
                      "function roundUpdate(round, time) round.player.pressShoot() end\n"
                      "function roundEnd(round, time) end\n");
    fixture.startRound({{2, 1}});
    // The held controls stay set for all the following steps, so walking comes from here alone and
    // shooting from the script alone; both must take effect in the same steps.
    fixture.held = {Player::CONTROL_RIGHT};
    fixture.step(90);
    EXPECT_GT(fixture.world.player().getCentre().x, 3.0f);
    // One second holds the shots of steps 0 and 45; the third would come in step 90, the first one
    // not played.
    EXPECT_EQ(fixture.world.pistol.fired.size(), 2u);
}

TEST(LuaPersonScriptTest, TheLevelTableAnswersInsideTheGridAndNilOutside)
{
    ScriptFixture fixture(FLAT, 1);
    // The function show looks up the global level when it is called, so roundStart has to assign
    // it before the first show. 0/0 and 1/0 give NaN and infinity, which must end as nil like the
    // other positions off the grid instead of reaching a block.
    fixture.script(
        0, "local function show(x, y)\n"
           "  local b = level.blockAt(x, y)\n"
           "  if b == nil then script.console.print('block nil') return end\n"
           "  script.console.print(string.format('block %s %s %s %s', tostring(b.wall),\n"
           "    tostring(b.water), tostring(b.waterfall), b.waterType))\n"
           "end\n"
           "function roundStart(round)\n"
           "  level = round.level\n"
           "  script.console.print('size ' .. level.width .. ' ' .. level.height)\n"
           "  script.console.print('water ' .. level.waterLevel .. ' ' .. tostring(level.raisingWater))\n"
           "  script.console.print('unknown ' .. tostring(level.noSuchField))\n"
           "  for _, p in ipairs({{-1, 0}, {8, 0}, {0, 4}, {0, -1}, {0/0, 0}, {1/0, 1}}) do\n"
           "    show(p[1], p[2])\n"
           "  end\n"
           "  show(0.9, 0) show(1.5, 1.99) show(3, 1)\n"
           "end\n"
           "function roundUpdate(round, time) end\n"
           "function roundEnd(round, time) end\n");
    fixture.startRound({{3, 1}});
    EXPECT_EQ(fixture.count("size 8 4"), 1u);
    EXPECT_EQ(fixture.count("unknown nil"), 1u);
    // One nil for each pair in the loop: x of -1 and 8, y of 4 and -1, then NaN and infinity.
    // Valid columns are 0 to 7 and valid rows 0 to 3.
    EXPECT_EQ(fixture.count("block nil"), 6u);
    // Fractions are cut down to the block that holds the point, with row 0 at the bottom: (0.9, 0)
    // is floor block (0, 0), and (1.5, 1.99) is the water at (1, 1).
    EXPECT_EQ(fixture.count("block true false false none"), 1u);
    // Before the game resources load, every water kind is the none kind.
    EXPECT_EQ(fixture.count("block false true false"), 1u);
    EXPECT_EQ(fixture.count("block false false false none"), 1u);
    // This also covers the water line, which has no count of its own: joining a nil waterLevel to
    // a string would raise an error.
    EXPECT_EQ(fixture.count("Script error"), 0u) << fixture.log();
}

TEST(LuaPersonScriptTest, ThePlayerTablesShowTheLiveFighters)
{
    ScriptFixture fixture(FLAT, 2);
    fixture.script(
        0,
        "function roundStart(round)\n"
        "  local me, others = round.player, round.otherPlayers\n"
        "  script.console.print('others ' .. #others .. ' ' .. others[1].name .. ' me ' .. me.name)\n"
        "  script.console.print('bonus ' .. tostring(me.bonus and me.bonus.remainingTime > 1))\n"
        "  script.console.print('weapon ' .. me.weapon.name .. ' ' .. me.weapon.reloadInterval\n"
        "    .. ' ' .. tostring(me.weapon.chargeable))\n"
        "  script.console.print(string.format('life %g air %g ammo %d alive %s',\n"
        "    me.life, me.air, me.ammo, tostring(me.alive)))\n"
        "  script.console.print('unknown ' .. tostring(me.noSuchField))\n"
        "end\n"
        "function roundUpdate(round, time)\n"
        "  local c, d = round.player.centre, round.player.dimensions\n"
        "  round.player.pressRight()\n"
        "end\n"
        "function roundEnd(round, time)\n"
        "  local c, d = round.player.centre, round.player.dimensions\n"
        "  script.console.print(string.format('centre %.2f %.2f size %g %g kills %d reload %g', c.x, c.y,\n"
        "    d.x, d.y, round.player.roundKills, round.player.reloadInterval))\n"
        "  script.console.print('bonus at the end ' .. tostring(round.player.bonus))\n"
        "end\n");
    fixture.startRound({{2, 1}, {5, 1}});
    // The script's own fighter is left out of otherPlayers, so with two fighters the list has one
    // entry, and it is fighter 2.
    EXPECT_EQ(fixture.count("others 1 fighter 2 me fighter 1"), 1u) << fixture.log();
    // Every round starts with a moment of invulnerability.
    EXPECT_EQ(fixture.count("bonus true"), 1u) << fixture.log();
    EXPECT_EQ(fixture.count("weapon counting pistol 0.5 false"), 1u);
    EXPECT_EQ(fixture.count("life 1 air 1 ammo 10 alive true"), 1u);
    EXPECT_EQ(fixture.count("unknown nil"), 1u);

    // 200 steps are about 2.2 s, long enough for the bonus of the round start to run out, so the
    // same field that was a table before reads nil in roundEnd.
    fixture.step(200);
    fixture.endRound();
    EXPECT_EQ(fixture.count("bonus at the end nil"), 1u) << fixture.log();
    const Vector centre = fixture.world.player().getCentre();
    char expected[80];
    // The expected text is built from the world's own position with the script's format, so both
    // sides round to two decimals alike.
    std::snprintf(expected, sizeof expected, "centre %.2f %.2f size 1 1 kills 0 reload 0.5", centre.x,
                  centre.y);
    // Without this the comparison below could also pass for a fighter that never moved from its
    // start in column 2.
    EXPECT_GT(centre.x, 4.0f);
    EXPECT_EQ(fixture.count(expected), 1u) << fixture.log();
}

TEST(LuaPersonScriptTest, TwoReadsOfTheShotsGiveEqualButSeparateArrays)
{
    ScriptFixture fixture(FLAT, 2);
    fixture.script(0,
                   "local function same(a, b)\n"
                   "  if #a ~= #b then return false end\n"
                   "  for i = 1, #a do\n"
                   "    if a[i].player ~= b[i].player or a[i].centre.x ~= b[i].centre.x or\n"
                   "       a[i].powerful ~= b[i].powerful or a[i].weapon.name ~= b[i].weapon.name then\n"
                   "      return false end\n"
                   "  end\n"
                   "  return true\n"
                   "end\n"
                   "function roundStart(round) end\n"
                   "function roundUpdate(round, time)\n"
                   "  local a, b = round.shots, round.shots\n"
                   "  script.console.print(string.format('shots %d %s %s %s', #a, tostring(rawequal(a, b)),\n"
                   "    tostring(same(a, b)), a[1] and a[1].player or '-'))\n"
                   "end\n"
                   "function roundEnd(round, time) end\n");
    fixture.startRound({{2, 1}, {5, 1}});
    fixture.step();
    // Fighter 2's shot goes in first on purpose: the script prints the owner of a[1], so the
    // result also shows that the array keeps the order of the list.
    fixture.world.getWorld().getShotList().addShot(std::make_unique<RecordingShot>(fixture.world.player(1)));
    fixture.world.getWorld().getShotList().addShot(std::make_unique<RecordingShot>(fixture.world.player(0)));
    fixture.step();
    // In the first step both arrays are empty: rawequal is false because each read builds a new
    // table, same is true because the contents agree, and the dash stands for the absent first
    // shot.
    EXPECT_EQ(fixture.count("shots 0 false true -"), 1u) << fixture.log();
    EXPECT_EQ(fixture.count("shots 2 false true fighter 2"), 1u) << fixture.log();
}

TEST(LuaPersonScriptTest, AScriptThatDoesNotCompileLeavesThePersonPlayableAndSaysSoOnce)
{
    ScriptFixture fixture(FLAT, 1);
    PersonProfile& profile = fixture.script(0, "function roundStart(round)\n  if then\nend\n");
    EXPECT_TRUE(profile.getScripts().empty());
    EXPECT_EQ(fixture.count("Loading player script: "), 1u);
    EXPECT_EQ(fixture.count("Couldn't load script: " + profile.getRoot() + "script.lua: "), 1u)
        << fixture.log();
    EXPECT_EQ(fixture.count("script.lua:2:"), 1u) << fixture.log();

    fixture.startRound({{2, 1}});
    fixture.held = {Player::CONTROL_RIGHT};
    fixture.step(60);
    fixture.endRound();
    EXPECT_GT(fixture.world.player().getCentre().x, 2.6f);
    // Still one after a whole round: the failed load is not tried or reported again when play
    // starts.
    EXPECT_EQ(fixture.count("Couldn't load script"), 1u) << fixture.log();
    EXPECT_EQ(fixture.count("Script error"), 0u) << fixture.log();
}

TEST(LuaPersonScriptTest, LoadingFailuresAndAMissingFileGiveNoScript)
{
    struct Case
    {
        const char* name;
        const char* text;
        const char* printed;
    };
    // A chunk that can't be compiled is reported as one that couldn't be loaded, while one that
    // compiles and raises when run is a script error. The escape character opens a precompiled Lua
    // chunk, which is refused. A table as error object has no text of its own, so the message
    // names its type.
    const Case cases[] = {
        {"error while running the chunk", "error('broken at load')", "Script error: "},
        {"binary chunk", "\x1bLua\x53", "Couldn't load script: "},
        {"error object that is no string", "error({})", "Script error: (error object is a table value)"},
    };
    for (const Case& c : cases) {
        ScriptFixture fixture(FLAT, 1);
        EXPECT_TRUE(fixture.script(0, c.text).getScripts().empty()) << c.name;
        EXPECT_EQ(fixture.count(c.printed), 1u) << c.name << "\n" << fixture.log();
    }

    ScriptFixture fixture(FLAT, 1);
    // The folder has no script, which counts as a person without a bot and not as a failure:
    // nothing is logged, not even the loading line.
    PersonProfile without("Nobody", fixture.folders.file("profiles/Nobody") + "/");
    without.loadScripts(fixture.manager);
    EXPECT_TRUE(without.getScripts().empty());
    EXPECT_EQ(fixture.count("Loading player script"), 0u);

    // The counterpart to the cases above: the same call with a sound script yields exactly one, so
    // the empty lists don't come from the fixture.
    ScriptFixture working(FLAT, 1);
    EXPECT_EQ(working.script(0, CALLBACKS).getScripts().size(), 1u);
}

TEST(LuaPersonScriptTest, AFailingCallbackSwitchesTheScriptOffForTheMatchAndTheFighterPlaysOn)
{
    struct Case
    {
        const char* name;
        const char* script;
        const char* error;
        bool startFails;
    };
    // Two of the scripts press left before they fail, against the right held below. The third
    // defines neither roundUpdate nor roundEnd, so calling it again after its failure would add a
    // second error to the log.
    const Case cases[] = {
        {"error in roundUpdate",
         "function roundStart(round) end\n"
         "function roundUpdate(round, time) round.player.pressLeft() if time > 100 then error('lost') end "
         "end\n"
         "function roundEnd(round, time) end\n",
         "script.lua:2: lost", false},
        {"missing roundUpdate", "function roundStart(round) end\nfunction roundEnd(round, time) end\n",
         "attempt to call a nil value", false},
        {"error in roundStart", "function roundStart(round) round.player.pressLeft() error('no start') end\n",
         "no start", true},
    };
    for (const Case& c : cases) {
        ScriptFixture fixture(FLAT, 2);
        fixture.script(0, c.script);
        fixture.script(1, "function roundStart(round) end\n"
                          "function roundUpdate(round, time) round.player.pressShoot() end\n"
                          "function roundEnd(round, time) end\n");
        fixture.startRound({{2, 1}, {5, 1}});
        fixture.held = {Player::CONTROL_RIGHT, 0};
        fixture.step(90);
        fixture.endRound();

        EXPECT_EQ(fixture.count("Script error: "), 1u) << c.name << "\n" << fixture.log();
        EXPECT_EQ(fixture.count(c.error), 1u) << c.name << "\n" << fixture.log();
        const auto& messages = fixture.world.getWorld().getMessageQueue().getMessages();
        ASSERT_EQ(messages.size(), 1u) << c.name;
        // The message belongs to the fighter whose script failed, not to the one whose script
        // still runs.
        EXPECT_EQ(messages.front().player, &fixture.world.player(0));
        EXPECT_EQ(messages.front().text.rfind("Script error: ", 0), 0u);
        // The fighter went right on its own controls; the other script played on.
        EXPECT_GT(fixture.world.player(0).getCentre().x, 2.6f) << c.name;
        // Both fighters share the pistol's record, but only the second script shoots: twice in one
        // second.
        EXPECT_EQ(fixture.world.pistol.fired.size(), 2u) << c.name;
        EXPECT_FALSE(fixture.profiles[0]->getScripts()[0]->isEnabled());

        // Off for the next round of the match, on again in a new match.
        fixture.startRound({{2, 1}, {5, 1}}, 1);
        fixture.step(20);
        EXPECT_EQ(fixture.count("Script error: "), 1u) << c.name;
        fixture.startRound({{2, 1}, {5, 1}}, 0);
        // Round 0 begins a new match and switches the script on again. One that fails in
        // roundStart is off again before startRound returns and has logged its second error; the
        // others stay on, as no step has run yet.
        EXPECT_EQ(fixture.profiles[0]->getScripts()[0]->isEnabled(), !c.startFails) << c.name;
        EXPECT_EQ(fixture.count("Script error: "), c.startFails ? 2u : 1u) << c.name;
    }
}

TEST(LuaPersonScriptTest, TablesKeptFromAnEndedRoundRefuseToWork)
{
    ScriptFixture fixture(FLAT, 1);
    // In the first round old is nil and the press is skipped; in the second it still holds the
    // first round's player table.
    fixture.script(0, "function roundStart(round)\n"
                      "  if old then old.pressLeft() end\n"
                      "  old = round.player\n"
                      "end\n"
                      "function roundUpdate(round, time) end\n"
                      "function roundEnd(round, time) end\n");
    fixture.startRound({{2, 1}});
    fixture.step();
    fixture.endRound();
    EXPECT_EQ(fixture.count("Script error: "), 0u);
    fixture.startRound({{2, 1}}, 1);
    EXPECT_EQ(fixture.count("a table of a round that has ended was used"), 1u) << fixture.log();
}

TEST(LuaPersonScriptTest, GlobalsSurviveFromRoundToRoundAndPrintGoesToTheConsole)
{
    ScriptFixture fixture(FLAT, 1);
    fixture.script(
        0, "rounds = 0\n"
           "function roundStart(round) rounds = rounds + 1 print(rounds .. '/' .. person.name, 'and') end\n"
           "function roundUpdate(round, time) end\n"
           "function roundEnd(round, time) script.console.print(time) end\n");
    // The chunk's rounds = 0 runs at loading only. A counter that reaches 3 shows that the rounds
    // share one Lua state.
    for (int round = 0; round < 3; ++round) {
        fixture.startRound({{2, 1}}, round);
        fixture.step(2);
        fixture.endRound();
    }
    EXPECT_EQ(fixture.count("3/fighter 1"), 1u) << fixture.log();
    EXPECT_EQ(fixture.count("and"), 3u) << fixture.log();
    // Two steps make 22 ms, and each round prints 22 rather than 44 or 66, since the time starts
    // anew. The newlines pin the number to a line of its own.
    EXPECT_EQ(fixture.count("\n22\n"), 3u) << fixture.log();
}
