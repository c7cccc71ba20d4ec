#include "e2e/GameRun.h"
#include "e2e/PlayerActions.h"
#include "e2e/XDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

using namespace Korvo::EndToEnd;

namespace {

const char* const PERSONS = R"({"persons": [
    {"name": "Ada", "shots": 0, "hits": 0, "kills": 0, "wins": 0, "penalties": 0, "games": 0, "timeAlive": 0,
     "totalGameTime": 0},
    {"name": "Bo", "shots": 0, "hits": 0, "kills": 0, "wins": 0, "penalties": 0, "games": 0, "timeAlive": 0,
     "totalGameTime": 0}
  ], "playing": []})";

std::vector<std::string> replaysIn(const GameRun& game)
{
    std::vector<std::string> names;
    const std::filesystem::path folder = game.file("data/replays");
    if (std::filesystem::is_directory(folder)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
    }
    return names;
}

} // namespace

// A round played in the menu's match is stored in data/replays as it is
// left; the next start plays it back with "replay NAME" to its end, the
// persons file byte for byte as the match left it, and a damaged replay is
// refused with the reason while the game goes on.
TEST(ReplayPlaybackTest, ARoundPlayedIsStoredAndPlaysBackWithoutTouchingTheStatistics)
{
    XDisplay display;
    GameRun game;
    game.write("data/persons.json", PERSONS);
    game.start({"dump ready.log"});
    ASSERT_TRUE(game.waitForFile("ready.log"));
    ASSERT_TRUE(waitUntil([&] { return !display.findWindows("Korvo").empty(); }, 30s));
    ASSERT_TRUE(waitUntil([&] { return menuShown(display); }, 30s));
    ASSERT_TRUE(addPlayer(display, 0, 0));
    ASSERT_TRUE(addPlayer(display, 0, 1));
    ASSERT_TRUE(startMatch(display, false));
    pause(3s);
    ASSERT_TRUE(xdotool({"keydown", "Control_R", "q", "Left", "d"}));
    pause(3s);
    ASSERT_TRUE(xdotool({"keyup", "Control_R", "q", "Left", "d"}));
    ASSERT_TRUE(xdotool({"key", "shift+Escape"}));
    pause(1s);
    ASSERT_TRUE(xdotool({"key", "Escape"}));
    ASSERT_EQ(game.process().wait(GameRun::EXIT_TIMEOUT), 0) << game.read("stderr.txt");

    const std::vector<std::string> replays = replaysIn(game);
    ASSERT_EQ(replays.size(), 1u);
    const std::string persons = game.read("data/persons.json");
    ASSERT_GT(statistic(persons, "Ada", "shots"), 0) << persons;
    game.write("data/replays/damaged.replay", "KORVOREP\x01");

    game.start({"replay damaged.replay", "replay " + replays[0], "dump playing.log"});
    ASSERT_TRUE(game.waitForFile("playing.log"));
    const std::string playing = game.read("playing.log");
    EXPECT_NE(playing.find("Cannot play the replay: data/replays/damaged.replay: This replay is damaged"),
              std::string::npos)
        << playing;
    EXPECT_NE(playing.find("...Playing back round 1 on levels/"), std::string::npos) << playing;

    // Asked for the log again and again until the playback has ended.
    bool ended = false;
    for (int attempt = 0; attempt < 40 && !ended; ++attempt) {
        pause(1s);
        const std::string name = "log" + std::to_string(attempt) + ".log";
        ASSERT_TRUE(openConsole(display));
        ASSERT_TRUE(typeLine("dump " + name));
        ASSERT_TRUE(game.waitForFile(name, 20s));
        ASSERT_TRUE(closeConsole(display));
        ended = game.read(name).find("End of the replay") != std::string::npos;
    }
    EXPECT_TRUE(ended);
    EXPECT_TRUE(game.process().running());
    game.process().signal(SIGTERM);
    EXPECT_EQ(game.process().wait(GameRun::EXIT_TIMEOUT), 0);
    EXPECT_EQ(game.read("stderr.txt"), "");
    EXPECT_EQ(game.read("data/persons.json"), persons);
}
