#include "e2e/GameRun.h"
#include "e2e/PlayerActions.h"
#include "e2e/XDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <vector>

using namespace Korvo::EndToEnd;

namespace {

// The two shipped bots, already chosen as players: F1 starts their match.
const char* const PERSONS = R"({"persons": [
    {"name": "Vilma", "shots": 0, "hits": 0, "kills": 0, "wins": 0, "penalties": 0, "games": 0, "timeAlive": 0,
     "totalGameTime": 0},
    {"name": "Teodor", "shots": 0, "hits": 0, "kills": 0, "wins": 0, "penalties": 0, "games": 0, "timeAlive": 0,
     "totalGameTime": 0}
  ], "playing": ["Vilma", "Teodor"]})";

// A quit that does not come from the game's own keys may come in the middle
// of a round: the window destroyed under the program (a window manager that
// kills it or crashes), or a signal. The program must end as a quit does,
// at once, and keep the round played so far in the persons file; a window
// destroyed used to hang the program for good in its next buffer swap.
struct Ending
{
    std::string name;
    std::function<void(GameRun&, XDisplay&)> request;
};

} // namespace

TEST(WindowLossTest, ARoundEndedFromOutsideIsSavedAndTheProgramEndsAtOnce)
{
    const std::vector<Ending> endings = {
        {"window destroyed",
         [](GameRun&, XDisplay& display) {
             const std::vector<Window> windows = display.findWindows("Korvo");
             ASSERT_FALSE(windows.empty());
             ASSERT_TRUE(xdotool({"windowclose", std::to_string(windows.front())}));
         }},
        {"SIGTERM", [](GameRun& game, XDisplay&) { game.process().signal(SIGTERM); }},
        {"SIGINT", [](GameRun& game, XDisplay&) { game.process().signal(SIGINT); }},
    };
    XDisplay display;
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        GameRun game;
        game.write("data/persons.json", PERSONS);
        game.start({"dump ready.log"});
        ASSERT_TRUE(game.waitForFile("ready.log"));
        ASSERT_TRUE(waitUntil([&] { return menuShown(display); }, 60s)) << "no menu on the screen";
        ASSERT_TRUE(startMatch(display, false));
        ASSERT_TRUE(waitUntil([&] { return levelDrawn(display, 760, 340, 400, 400); }, 60s)) << "no round";
        // Long enough for the playing time to count whole seconds.
        pause(3s);
        ASSERT_TRUE(game.process().running());

        const auto start = std::chrono::steady_clock::now();
        ending.request(game, display);
        const std::optional<int> status = game.process().wait(5s);
        const auto took =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        ASSERT_TRUE(status.has_value()) << "the program did not end";
        EXPECT_EQ(*status, 0) << game.read("stderr.txt");
        EXPECT_LT(took.count(), 2000);
        std::cout << ending.name << ": the program ended after " << took.count() << " ms\n";

        const std::string persons = game.read("data/persons.json");
        for (const char* name : {"Vilma", "Teodor"}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(statistic(persons, name, "games"), 1);
            // Counted when the round ends: only a round ended as by a quit has it.
            EXPECT_GE(statistic(persons, name, "totalGameTime"), 3);
        }
    }
}
