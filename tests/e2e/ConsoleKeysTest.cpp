/*
 * Drives the running game with key events and judges it by one screen pixel and the dumped log.
 * The steps build on each other: the window must be there before a key is sent, and the console
 * must be open before text is typed. At the end SIGTERM has to lead to exit status 0.
 */
#include "e2e/GameRun.h"
#include "e2e/XDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

using namespace Korvo::EndToEnd;

namespace {

const XDisplay::Pixel CONSOLE_PANEL{238, 221, 0};

bool xdotool(const std::vector<std::string>& arguments)
{
    std::vector<std::string> command = {"xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return Process::run(command, 20s) == 0;
}

} // namespace

TEST(ConsoleKeysTest, BackQuoteOpensTheConsoleAndATypedLineRuns)
{
    XDisplay display;
    GameRun game;
    game.start({"dump ready.log"});
    ASSERT_TRUE(game.waitForFile("ready.log"));
    ASSERT_TRUE(waitUntil([&] { return !display.findWindows("Korvo").empty(); }, 30s));
    // If the pixel had the panel colour already, the wait below would succeed before the key had
    // any effect.
    EXPECT_FALSE(display.pixel(960, 4) == CONSOLE_PANEL);

    ASSERT_TRUE(xdotool({"key", "grave"}));
    ASSERT_TRUE(waitUntil([&] { return display.pixel(960, 4) == CONSOLE_PANEL; }, 20s)) << "no console panel";

    ASSERT_TRUE(xdotool({"type", "--delay", "20", "echo typed line; dump typed.log"}));
    ASSERT_TRUE(xdotool({"key", "Return"}));
    const std::string echoed = "]echo typed line; dump typed.log\ntyped line \n";
    ASSERT_TRUE(waitUntil(
        [&] {
            // The zero timeout leaves the polling to the outer waitUntil, which reads the file
            // again until the whole text is in it.
            return game.waitForFile("typed.log", 0ms) &&
                   game.read("typed.log").find(echoed) != std::string::npos;
        },
        20s))
        << (game.waitForFile("typed.log", 0ms) ? game.read("typed.log") : "no typed.log");
    // The back-quote opened the console but is not part of the line.
    EXPECT_EQ(game.read("typed.log").find("`"), std::string::npos);

    ASSERT_TRUE(xdotool({"key", "grave"}));
    EXPECT_TRUE(waitUntil([&] { return !(display.pixel(960, 4) == CONSOLE_PANEL); }, 20s))
        << "console still shown";

    game.process().signal(SIGTERM);
    EXPECT_EQ(game.process().wait(GameRun::EXIT_TIMEOUT), 0);
}
