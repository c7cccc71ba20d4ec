#include "e2e/GameRun.h"
#include "e2e/XDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <string>

using namespace Korvo::EndToEnd;

// A quit request of the system pops every screen and ends the program with
// status 0. The program should take well under a second; the bound only
// catches a program that does not react at all.
TEST(QuitTest, SignalsAndClosingTheWindowEndTheProgramCleanly)
{
    struct Case
    {
        std::string name;
        std::function<void(GameRun&, XDisplay&)> request;
    };
    const std::vector<Case> cases = {
        {"SIGTERM", [](GameRun& game, XDisplay&) { game.process().signal(SIGTERM); }},
        {"SIGINT", [](GameRun& game, XDisplay&) { game.process().signal(SIGINT); }},
        {"window closed",
         [](GameRun&, XDisplay& display) {
             std::vector<Window> windows;
             ASSERT_TRUE(waitUntil([&] { return !(windows = display.findWindows("Korvo")).empty(); }, 30s));
             display.requestClose(windows.front());
         }},
    };
    XDisplay display;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun game;
        game.start({"dump ready.log"});
        ASSERT_TRUE(game.waitForFile("ready.log"));

        const auto start = std::chrono::steady_clock::now();
        c.request(game, display);
        EXPECT_EQ(game.process().wait(5s), 0);
        const auto took =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        std::cout << c.name << ": the program ended after " << took.count() << " ms\n";
        EXPECT_EQ(game.read("stderr.txt"), "");
    }
}
