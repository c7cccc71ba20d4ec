#include "e2e/GameRun.h"
#include "e2e/PlayerActions.h"
#include "e2e/XDisplay.h"

#include <gtest/gtest.h>

#include <string>

using namespace Korvo::EndToEnd;

namespace {

const char* const PERSONS = R"({"persons": [
    {"name": "Ann", "shots": 7, "hits": 2, "kills": 1, "wins": 1, "penalties": 0, "games": 3, "timeAlive": 50,
     "totalGameTime": 90},
    {"name": "Ben", "shots": 4, "hits": 1, "kills": 0, "wins": 0, "penalties": 1, "games": 3, "timeAlive": 40,
     "totalGameTime": 90}
  ], "playing": ["Ann", "Ben"]})";

const std::string CANNOT_PLAY = "None of the levels of this match can be played";

} // namespace

// The only level of the game is damaged: the match cannot start, the menu
// comes back and tells why, and the statistics stay as they were. Mended, the
// same level is played at once, without a new start of the program.
TEST(DamagedLevelTest, AMatchWithoutAPlayableLevelReturnsToTheMenuAndSaysWhy)
{
    XDisplay display;
    GameRun game;
    game.write("data/persons.json", PERSONS);
    const std::string good = game.read("levels/arena.json");
    game.remove("levels");
    game.write("levels/arena.json", good.substr(0, good.size() / 2));
    game.start({"dump ready.log"});
    ASSERT_TRUE(game.waitForFile("ready.log"));
    ASSERT_TRUE(waitUntil([&] { return menuShown(display); }, 60s)) << "no menu on the screen";

    ASSERT_TRUE(startMatch(display, false));
    ASSERT_TRUE(waitUntil([&] { return noticeShown(display, CANNOT_PLAY); }, 60s)) << "no notice";
    EXPECT_TRUE(game.process().running());
    ASSERT_TRUE(xdotool({"key", "space"}));
    ASSERT_TRUE(waitUntil([&] { return menuShown(display) && !noticeShown(display, CANNOT_PLAY); }, 20s))
        << "the notice stays";

    ASSERT_TRUE(openConsole(display));
    ASSERT_TRUE(typeLine("dump failed.log"));
    ASSERT_TRUE(game.waitForFile("failed.log", 20s));
    ASSERT_TRUE(closeConsole(display));
    const std::string failed = game.read("failed.log");
    EXPECT_NE(failed.find("...Level levels/arena.json cannot be played: "), std::string::npos) << failed;
    EXPECT_NE(failed.find(CANNOT_PLAY + ": back to the menu\n"), std::string::npos) << failed;

    game.write("levels/arena.json", good);
    ASSERT_TRUE(startMatch(display, false));
    ASSERT_TRUE(waitUntil([&] { return levelDrawn(display, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT); }, 60s))
        << "the mended level is not played";
    ASSERT_TRUE(xdotool({"key", "shift+Escape"}));
    ASSERT_TRUE(waitUntil([&] { return menuShown(display); }, 30s)) << "not back in the menu";
    ASSERT_TRUE(xdotool({"key", "Escape"}));
    ASSERT_EQ(game.process().wait(GameRun::EXIT_TIMEOUT), 0) << game.read("stderr.txt");

    // The failed start played no game; the one played counts on top of the old three.
    const std::string persons = game.read("data/persons.json");
    for (const char* name : {"Ann", "Ben"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(statistic(persons, name, "games"), 4);
        EXPECT_GE(statistic(persons, name, "totalGameTime"), 90);
    }
    EXPECT_EQ(statistic(persons, "Ann", "shots"), 7);
    EXPECT_EQ(statistic(persons, "Ben", "penalties"), 1);
}
