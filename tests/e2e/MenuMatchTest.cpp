#include "e2e/GameRun.h"
#include "e2e/PlayerActions.h"
#include "e2e/XDisplay.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <thread>
#include <vector>

using namespace Korvo::EndToEnd;

namespace {

const char* const PERSONS = R"({"persons": [
    {"name": "Ada", "shots": 0, "hits": 0, "kills": 0, "wins": 0, "penalties": 0, "games": 0, "timeAlive": 0,
     "totalGameTime": 0},
    {"name": "Bo", "shots": 0, "hits": 0, "kills": 0, "wins": 0, "penalties": 0, "games": 0, "timeAlive": 0,
     "totalGameTime": 0}
  ], "playing": []})";

} // namespace

// Two persons from the persons file are made players with the mouse, the
// second one's controls detected from a key of the second keyboard set; F1
// starts the match, both fighters shoot for a while, shift and Escape end the
// match, Escape the program, and the file then holds what was played.
TEST(MenuMatchTest, AMatchStartedInTheMenuEndsUpInThePersonsFile)
{
    XDisplay display;
    GameRun game;
    game.write("data/persons.json", PERSONS);
    game.start({"vsync on; vsync; vsync off; vsync; dump ready.log"});
    ASSERT_TRUE(game.waitForFile("ready.log"));
    ASSERT_TRUE(waitUntil([&] { return !display.findWindows("Korvo").empty(); }, 30s));
    const std::string ready = game.read("ready.log");
    // Whether the driver takes "on" is its own affair (a virtual X server does
    // not); "off" switches synchronisation off.
    const std::regex vsync("Vertical synchronization: (on|off)\nVertical synchronization: off\n");
    EXPECT_TRUE(std::regex_search(ready, vsync)) << ready;

    // A line typed at the console that fails is logged, and the program goes on.
    ASSERT_TRUE(openConsole(display));
    ASSERT_TRUE(xdotool({"type", "--delay", "20", "rounds ten"}));
    ASSERT_TRUE(xdotool({"key", "Return"}));
    ASSERT_TRUE(xdotool({"type", "--delay", "20", "dump typed.log"}));
    ASSERT_TRUE(xdotool({"key", "Return"}));
    ASSERT_TRUE(game.waitForFile("typed.log", 20s));
    EXPECT_NE(game.read("typed.log").find("]rounds ten\nError: rounds: 'ten' is not a whole number\n"),
              std::string::npos);
    ASSERT_TRUE(xdotool({"key", "grave"}));
    ASSERT_TRUE(game.process().running());

    // Ada, then Bo: each time the first row of the persons list.
    ASSERT_TRUE(addPlayer(display, 0, 0));
    ASSERT_TRUE(addPlayer(display, 0, 1));
    // Bo's "D", then his key: right of the second keyboard set.
    ASSERT_TRUE(clickAt(632, 511));
    ASSERT_TRUE(waitUntil([&] { return noticeShown(display, "Player Bo: Press any control"); }, 20s));
    ASSERT_TRUE(xdotool({"key", "d"}));
    ASSERT_TRUE(waitUntil([&] { return !noticeShown(display, "Player Bo: Press any control"); }, 20s));

    ASSERT_TRUE(startMatch(display, false));
    // The menu starts the match while it handles the answer; the console opens
    // once the first level is loaded.
    ASSERT_TRUE(openConsole(display));
    ASSERT_TRUE(xdotool({"type", "--delay", "20", "dump started.log"}));
    ASSERT_TRUE(xdotool({"key", "Return"}));
    ASSERT_TRUE(game.waitForFile("started.log", 60s));
    ASSERT_TRUE(xdotool({"key", "grave"}));
    const std::string started = game.read("started.log");
    EXPECT_NE(started.find("...Generating player for person: Ada\n...Generating player for person: Bo\n"),
              std::string::npos)
        << started;

    // Both fire (right control for Ada, q for Bo) and walk.
    ASSERT_TRUE(xdotool({"keydown", "Control_R", "q", "Left", "d"}));
    pause(3s);
    ASSERT_TRUE(xdotool({"keyup", "Control_R", "q", "Left", "d"}));

    ASSERT_TRUE(xdotool({"key", "shift+Escape"}));
    pause(1s);
    ASSERT_TRUE(xdotool({"key", "Escape"}));
    ASSERT_EQ(game.process().wait(GameRun::EXIT_TIMEOUT), 0) << game.read("stderr.txt");

    const std::string persons = game.read("data/persons.json");
    for (const char* name : {"Ada", "Bo"}) {
        SCOPED_TRACE(name);
        EXPECT_GE(statistic(persons, name, "games"), 1);
        EXPECT_GT(statistic(persons, name, "shots"), 0);
        EXPECT_GE(statistic(persons, name, "totalGameTime"), 3);
    }
    EXPECT_NE(persons.find("\"playing\": [\n    \"Ada\",\n    \"Bo\"\n  ]"), std::string::npos) << persons;
}
