/*
 * Feeds short Lua scripts to a ScriptFixture and judges them by counting pieces of text in its
 * log. Code placed before the round functions runs while the script loads, so two of the tests
 * need no round at all; the budget test puts its code in roundUpdate and plays a round with two
 * fighters. Together they check which library functions a script can reach, that a script which
 * asks for too much is stopped alone, and that ordinary calls still give Lua's usual results.
 */
#include "lua/Lua.h"
#include "support/ScriptFixture.h"

#include <gtest/gtest.h>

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

std::string withCallbacks(const std::string& update)
{
    // The text lands inside the body of roundUpdate, so it can use round and time; an empty text
    // leaves a function that does nothing.
    return "function roundStart(round) end\n"
           "function roundUpdate(round, time)\n" +
           update +
           "\nend\n"
           "function roundEnd(round, time) end\n";
}

} // namespace

TEST(LuaSandboxTest, OnlyWhatAPlayerScriptNeedsIsThere)
{
    // Expressions that must be nil, then expressions that must not be.
    const std::vector<std::string> absent = {
        "dofile",  "loadfile",  "io",        "package",   "debug",      "require",      "os.execute",
        "os.exit", "os.remove", "os.rename", "os.getenv", "os.tmpname", "os.setlocale",
    };
    const std::vector<std::string> present = {"load",       "pcall",      "setmetatable", "string.format",
                                              "table.sort", "math.floor", "utf8.char",    "coroutine.wrap",
                                              "os.clock",   "os.time",    "os.date",      "os.difftime",
                                              "string.rep", "ipairs"};
    // Both tables gather the names that fail, so present lists what is missing, and a pass leaves
    // both empty. A name such as os.execute is read through its table, so os itself must exist or
    // the script would fail before it prints.
    std::string text = "local absent, present = {}, {}\n";
    for (const std::string& name : absent) {
        text += "if " + name + " ~= nil then absent[#absent + 1] = '" + name + "' end\n";
    }
    for (const std::string& name : present) {
        text += "if " + name + " == nil then present[#present + 1] = '" + name + "' end\n";
    }
    // Mode 'b' asks for a binary chunk outright, yet load must return nil and a message, while
    // source text still compiles and gives 42.
    text += "script.console.print('still there: ' .. table.concat(absent, ' '))\n"
            "script.console.print('missing: ' .. table.concat(present, ' '))\n"
            "local binary = string.dump(function() return 1 end)\n"
            "local chunk, message = load(binary, 'dumped', 'b')\n"
            "script.console.print('binary ' .. tostring(chunk) .. ' ' .. tostring(message))\n"
            "script.console.print('text ' .. load('return 6 * 7')())\n" +
            withCallbacks("");
    ScriptFixture fixture(FLAT, 1);
    EXPECT_EQ(fixture.script(0, text).getScripts().size(), 1u) << fixture.log();
    // The newline right after the space is what proves the list empty; one name in between and the
    // text is not found.
    EXPECT_EQ(fixture.count("still there: \n"), 1u) << fixture.log();
    EXPECT_EQ(fixture.count("missing: \n"), 1u) << fixture.log();
    EXPECT_EQ(fixture.count("binary nil attempt to load a binary chunk"), 1u) << fixture.log();
    EXPECT_EQ(fixture.count("text 42"), 1u) << fixture.log();
}

TEST(LuaSandboxTest, RunawayScriptsAreStoppedWithinTheirBudgetsAndTheGameGoesOn)
{
    struct Case
    {
        const char* name;
        const char* update;
        // A part of the expected log text, which must turn up exactly once.
        const char* error;
    };
    // The pcall case goes on looping after its inner stop, so catching the error must not win it
    // more time. In the recursion, 1 + f() is no tail call, so the stack grows until memory runs
    // out. The pattern and table.move cases spend their time inside one library call, where Lua's
    // instruction count does not advance.
    const Case cases[] = {
        {"endless loop", "while true do end", "instruction budget of 4000000 exceeded"},
        {"endless loop that catches its stop", "while true do pcall(function() while true do end end) end",
         "instruction budget"},
        {"endless coroutines",
         "while true do coroutine.resume(coroutine.create(function() while true do end end)) end",
         "instruction budget"},
        {"endless recursion", "local function f() return 1 + f() end f()", "not enough memory"},
        {"memory bomb", "local t = {} while true do t[#t + 1] = string.rep('x', 4096) .. #t end",
         "not enough memory"},
        {"one huge string", "local s = string.rep('x', 1 << 30)", "not enough memory"},
        {"finalizer", "setmetatable({}, {__gc = function() while true do end end})", "__gc"},
        {"backtracking pattern", "string.find(string.rep('a', 100000), 'a*a*a*b')", "pattern too costly"},
        {"moving nothing for ever", "table.move({}, 1, math.maxinteger, 2)", "too many elements"},
    };
    for (const Case& c : cases) {
        ScriptFixture fixture(FLAT, 2);
        // The costly code waits until time passes 30, so the script first runs normally and then
        // fails in the middle of a round.
        fixture.script(0, withCallbacks(std::string("if time > 30 then ") + c.update + " end"));
        fixture.script(1, withCallbacks("round.player.pressRight()"));
        fixture.startRound({{1, 1}, {4, 1}});
        fixture.step(40);
        // Exactly one error, though the steps go on: a stopped script must not be called and
        // reported again.
        EXPECT_EQ(fixture.count("Script error: "), 1u) << c.name << "\n" << fixture.log();
        EXPECT_EQ(fixture.count(c.error), 1u) << c.name << "\n" << fixture.log();
        EXPECT_FALSE(fixture.profiles[0]->getScripts()[0]->isEnabled()) << c.name;
        EXPECT_TRUE(fixture.profiles[1]->getScripts()[0]->isEnabled()) << c.name;
        // Fighter 1 starts at column 4 and its script only presses right, so this looks for
        // movement in the round where the other script was stopped.
        EXPECT_GT(fixture.world.player(1).getCentre().x, 4.6f) << c.name;
    }
}

TEST(LuaSandboxTest, CheapUsesOfTheGuardedFunctionsWork)
{
    ScriptFixture fixture(FLAT, 1);
    // An empty string repeated 1 << 62 times is still empty, so the count alone must not get it
    // refused. The move overlaps itself: {1, 2, 3} shifted by one gives 1,1,2,3 only if copied
    // from the end, as copying forwards would give 1,1,1,1.
    fixture.script(0,
                   "script.console.print('rep [' .. string.rep('', 1 << 62) .. '] ' .. ('ab'):rep(3, ','))\n"
                   "script.console.print('find ' .. table.concat({string.find('key = value', "
                   "'(%w+)%s*=%s*(%w+)')}, ' '))\n"
                   "script.console.print('gsub ' .. table.concat({('a.b.c'):gsub('%.', '/')}, ' '))\n"
                   "script.console.print('move ' .. table.concat(table.move({1, 2, 3}, 1, 3, 2), ','))\n"
                   "local t = setmetatable({}, {__index = function() return 5 end})\n"
                   "script.console.print('meta ' .. t.anything)\n" +
                       withCallbacks(""));
    EXPECT_EQ(fixture.count("rep [] ab,ab,ab"), 1u) << fixture.log();
    EXPECT_EQ(fixture.count("find 1 11 key value"), 1u) << fixture.log();
    EXPECT_EQ(fixture.count("gsub a/b/c 2"), 1u) << fixture.log();
    EXPECT_EQ(fixture.count("move 1,1,2,3"), 1u) << fixture.log();
    EXPECT_EQ(fixture.count("meta 5"), 1u) << fixture.log();
}
