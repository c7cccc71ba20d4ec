#include "base/math/Math.h"
#include "lua/Lua.h"
#include "support/ScriptFixture.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::ScriptFixture;

namespace {

const std::vector<std::string> FLAT = {
    "........",
    "........",
    "########",
};

// Runs the chunk at the top of the stack and hands its one result, a string,
// to the std::string behind the light userdata.
int runForText(lua_State* state)
{
    lua_call(state, 0, 1);
    *static_cast<std::string*>(lua_touserdata(state, 1)) = luaL_checkstring(state, -1);
    return 0;
}

std::string runSandboxed(const std::string& text)
{
    Script::Lua lua;
    std::string message;
    EXPECT_TRUE(lua.loadChunk(text, "=calls", message)) << message;
    std::string result;
    lua.call(&runForText, &result, 1);
    return result;
}

// The same chunk in a state with Lua's own libraries, math.random on the C
// library's generator.
std::string runStock(const std::string& text)
{
    std::unique_ptr<lua_State, void (*)(lua_State*)> state(luaL_newstate(), &lua_close);
    luaL_openlibs(state.get());
    if (luaL_loadbufferx(state.get(), text.data(), text.size(), "=calls", "t") != LUA_OK ||
        lua_pcall(state.get(), 0, 1, 0) != LUA_OK) {
        return std::string("stock Lua failed: ") + lua_tostring(state.get(), -1);
    }
    return lua_tostring(state.get(), -1);
}

// Every line of the log that starts with prefix.
std::vector<std::string> linesStartingWith(const std::string& log, const std::string& prefix)
{
    std::vector<std::string> lines;
    std::istringstream text(log);
    for (std::string line; std::getline(text, line);) {
        if (line.rfind(prefix, 0) == 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

// Prints tag and a draw at the start of each round and in each step.
std::string drawing(const std::string& tag)
{
    return "function roundStart(round) print('" + tag + " start ' .. math.random(1000000)) end\n" +
           "function roundUpdate(round, time) print('" + tag + " ' .. time .. ' ' .. math.random()) end\n" +
           "function roundEnd(round, time) end\n";
}

} // namespace

// Seeded by the script, the state's own generator gives what Lua's gave on
// this system, and every call takes and refuses the same arguments with the
// same errors: scripts (the shipped bots among them) play as they did.
TEST(LuaRandomTest, MathRandomAndRandomseedBehaveAsLuaOwn)
{
    const std::string text =
        "local out = {}\n"
        "local function try(f, ...)\n"
        "  local ok, value = pcall(f, ...)\n"
        "  out[#out + 1] = tostring(ok) .. ' ' .. tostring(value)\n"
        "end\n"
        "for _, seed in ipairs({0, 1, 42, -7, 2^31, 2^32 + 5, 12.75, -3.5, '99', 2^53 + 1,\n"
        "                       math.mininteger}) do\n"
        "  math.randomseed(seed)\n"
        "  try(math.random) try(math.random, 10) try(math.random, -5, 5) try(math.random, 3, 3)\n"
        "  try(math.random, 0, math.maxinteger) try(math.random, math.mininteger, -1)\n"
        "  try(math.random, '6') try(math.random, 2.0)\n"
        "  try(math.random, 1.5) try(math.random, 3, 1) try(math.random, 0) try(math.random, 1, 2, 3)\n"
        "  try(math.random, math.mininteger, math.maxinteger) try(math.random, 'x') try(math.random, {})\n"
        "  try(math.random, 1, nil) try(math.random)\n"
        "end\n"
        "try(math.randomseed) try(math.randomseed, 'seed') try(math.randomseed, {})\n"
        "return table.concat(out, '\\n')\n";
    const std::string sandboxed = runSandboxed(text);
    EXPECT_EQ(sandboxed, runStock(text));
    for (const char* error : {"interval is empty", "interval too large", "wrong number of arguments",
                              "number has no integer representation", "number expected, got string",
                              "number expected, got no value", "number expected, got table"}) {
        EXPECT_NE(sandboxed.find(error), std::string::npos) << error << "\n" << sandboxed;
    }
}

// Seeds beyond the integers are taken, not refused, and a seed is a seed:
// drawing after it repeats.
TEST(LuaRandomTest, AnyNumberSeedsAndTheSameSeedRepeats)
{
    const std::string result =
        runSandboxed("local out = {}\n"
                     "for _, seed in ipairs({1/0, -1/0, 0/0, 2^70, -2^70, math.maxinteger}) do\n"
                     "  math.randomseed(seed) local a = math.random(1 << 40)\n"
                     "  math.randomseed(seed) local b = math.random(1 << 40)\n"
                     "  out[#out + 1] = tostring(a == b)\n"
                     "end\n"
                     "return table.concat(out, ' ')\n");
    EXPECT_EQ(result, "true true true true true true");
}

// One script reseeding its generator again and again, in every step, leaves
// the draws of another script exactly as they are without it.
TEST(LuaRandomTest, AScriptCannotSteerOrReadAnotherScriptsDraws)
{
    auto drawsOfTheSecond = [](bool withMeddler) {
        Math::randomEngine.seed(3);
        ScriptFixture fixture(FLAT, 2);
        if (withMeddler) {
            fixture.script(0, "function roundStart(round) math.randomseed(1) end\n"
                              "function roundUpdate(round, time) math.randomseed(time) math.random() end\n"
                              "function roundEnd(round, time) end\n");
        }
        fixture.script(1, drawing("second"));
        fixture.startRound({{1, 1}, {5, 1}});
        fixture.step(20);
        EXPECT_EQ(fixture.count("Script error"), 0u) << fixture.log();
        return linesStartingWith(fixture.log(), "second ");
    };
    const std::vector<std::string> alone = drawsOfTheSecond(false);
    ASSERT_EQ(alone.size(), 21u);
    EXPECT_EQ(drawsOfTheSecond(true), alone);
    EXPECT_GT(std::set<std::string>(alone.begin(), alone.end()).size(), 15u);
}

// The scripts' generators are seeded from the game's random engine at every
// round start: a match seeded alike draws alike for its scripts, however
// much they drew before (they live as long as the program), each script and
// each round draws differently, and the world's own draws from the engine
// are what they would be without scripts.
TEST(LuaRandomTest, ASeededMatchRepeatsTheScriptsDrawsAndLeavesTheGamesDrawsAlone)
{
    struct Run
    {
        std::vector<std::string> first;
        std::vector<std::string> second;
        std::minstd_rand0 engineAfter;
    };
    // The draws of the match's two rounds, without the step times.
    auto playMatch = [](ScriptFixture& fixture, unsigned seed) {
        const std::size_t firstBefore = linesStartingWith(fixture.log(), "first ").size();
        const std::size_t secondBefore = linesStartingWith(fixture.log(), "second ").size();
        Math::randomEngine.seed(seed);
        for (int round = 0; round < 2; ++round) {
            fixture.startRound({{1, 1}, {5, 1}}, round);
            // The world draws between the rounds.
            Math::random(1000);
            fixture.step(5);
            fixture.endRound();
        }
        auto drawsAfter = [&fixture](const std::string& prefix, std::size_t skip) {
            std::vector<std::string> draws;
            for (const std::string& line : linesStartingWith(fixture.log(), prefix)) {
                draws.push_back(line.substr(line.rfind(' ') + 1));
            }
            return std::vector<std::string>(draws.begin() + static_cast<std::ptrdiff_t>(skip), draws.end());
        };
        return Run{drawsAfter("first ", firstBefore), drawsAfter("second ", secondBefore),
                   Math::randomEngine};
    };
    ScriptFixture fixture(FLAT, 2);
    fixture.script(0, drawing("first"));
    fixture.script(1, drawing("second"));
    const Run run = playMatch(fixture, 5);
    ASSERT_EQ(run.first.size(), 12u);
    const Run again = playMatch(fixture, 5);
    EXPECT_EQ(again.first, run.first);
    EXPECT_EQ(again.second, run.second);
    EXPECT_NE(run.first, run.second);
    EXPECT_NE(std::vector<std::string>(run.first.begin(), run.first.begin() + 6),
              std::vector<std::string>(run.first.begin() + 6, run.first.end()));
    EXPECT_NE(playMatch(fixture, 6).first, run.first);

    ScriptFixture withoutScripts(FLAT, 2);
    EXPECT_TRUE(playMatch(withoutScripts, 5).engineAfter == run.engineAfter);
    EXPECT_EQ(fixture.count("Script error"), 0u) << fixture.log();
}
