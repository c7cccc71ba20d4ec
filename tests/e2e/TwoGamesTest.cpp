#include "e2e/GameRun.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

using namespace Korvo::EndToEnd;

namespace {

const char* const PERSONS = R"({"persons": [
    {"name": "Ann", "shots": 7, "hits": 2, "kills": 1, "wins": 1, "penalties": 0, "games": 3, "timeAlive": 50,
     "totalGameTime": 90}
  ], "playing": ["Ann"]})";

const std::string HELD = "...Statistics are not saved: another game in this folder holds data/persons.json";

} // namespace

// Two games started in one folder and quit together: the second says at once
// that the statistics are the first one's and leaves them alone, both end
// cleanly, and the file is the first one's, whole.
TEST(TwoGamesTest, TheSecondGameInAFolderLeavesTheStatisticsToTheFirst)
{
    GameRun game;
    game.write("data/persons.json", PERSONS);
    game.start({"dump first.log"});
    ASSERT_TRUE(game.waitForFile("first.log"));

    Process::Options options;
    options.workingDirectory = game.file("");
    options.standardError = game.file("second-stderr.txt");
    options.environment = {{"SDL_AUDIODRIVER", std::string("dummy")},
                           {"SDL_VIDEODRIVER", std::nullopt},
                           {"LIBGL_ALWAYS_SOFTWARE", std::string("1")}};
    Process second({KORVO_PROGRAM, "dump second.log"}, options);
    ASSERT_TRUE(
        waitUntil([&] { return std::filesystem::exists(game.file("second.log")) || !second.running(); },
                  GameRun::START_TIMEOUT));
    EXPECT_NE(game.read("second.log").find(HELD), std::string::npos) << game.read("second.log");
    EXPECT_EQ(game.read("first.log").find("Statistics"), std::string::npos);

    // Both quit at the same moment, each closing its menu, where it saves.
    game.process().signal(SIGTERM);
    second.signal(SIGTERM);
    EXPECT_EQ(game.process().wait(GameRun::EXIT_TIMEOUT), 0);
    EXPECT_EQ(second.wait(GameRun::EXIT_TIMEOUT), 0);
    EXPECT_EQ(game.read("stderr.txt"), "");
    EXPECT_EQ(game.read("second-stderr.txt"), "");

    const std::string saved = game.read("data/persons.json");
    EXPECT_NE(saved.find("\"Ann\""), std::string::npos);
    EXPECT_NE(saved.find("\"shots\": 7"), std::string::npos);
    for (const auto& entry : std::filesystem::directory_iterator(game.file("data"))) {
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    }
}
