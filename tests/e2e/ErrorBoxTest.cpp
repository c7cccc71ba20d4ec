/*
 * Runs the game once per table row, each time with one thing broken, and follows the error from
 * the error stream to the message box and on to the exit status. A row changes a fresh game
 * directory before the program starts, and the loop then waits for the box before it checks the
 * rest. The box is closed with a key press, after which the program must end. Rows that name a
 * persons file also check that it came through unchanged.
 */
#include "e2e/GameRun.h"
#include "e2e/XDisplay.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <regex>
#include <string>

using namespace Korvo::EndToEnd;

namespace {

const char* const PERSONS = R"({"persons": [{"name": "Ada", "shots": 3, "hits": 1, "kills": 0, "wins": 0,
    "penalties": 0, "games": 1, "timeAlive": 20, "totalGameTime": 30}], "playing": []})";
// This entry has no hits, the property that the message of the last case names.
const char* const DAMAGED_PERSONS = R"({"persons": [{"name": "Ada", "shots": 3}], "playing": []})";

} // namespace

// An error that reaches the entry function is written to the error stream and
// shown in a message box titled "Error" once the window is gone; the box waits
// for the user, and the program then ends with status 1.
TEST(ErrorBoxTest, AStartUpErrorIsReportedAndWaitsForTheUser)
{
    struct Case
    {
        std::string name;
        // Runs after the game directory has been copied and before the program starts, so it can
        // remove or replace files the game is about to read.
        std::function<void(const GameRun&)> prepare;
        std::vector<std::string> arguments;
        std::string message; // a regular expression
        // The persons file the case wrote, which must stay as it is; empty for none.
        std::string persons = "";
    };
    const auto nothing = [](const GameRun&) {};
    // The messages are raw strings, so \. reaches the regular expression as a literal dot. Where
    // .* or .+ appears, the case leaves that part of the text open.
    const std::vector<Case> cases = {
        {"before the window opens: no font",
         [](const GameRun& game) { game.remove("data/font.ttf"); },
         {},
         R"(Unable to load font data/font\.ttf due to error: .*)"},
        {"after the window opened: a console line that cannot be registered",
         nothing,
         {"alias echo x"},
         R"(command line, argument 1: Alias registration : name "echo" is already registered)"},
        {"a damaged block definitions file",
         [](const GameRun& game) { game.write("data/blocks.json", "[{\"kind\": \"wall\", \"anim"); },
         {},
         R"(Insufficient data in input stream \(in file data/blocks\.json\))"},
        {"a missing texture folder",
         [](const GameRun& game) { game.remove("textures/bonus"); },
         {},
         R"(Invalid directory specified: textures/bonus/)"},
        {"a FIFO in place of the block definitions, which holds nothing up, and the statistics stay",
         [](const GameRun& game) {
             // mkfifo fails when the name is taken, so the regular file has to go first. A plain
             // blocking open for reading would wait for a writer that never comes; the case
             // expects an error instead.
             game.remove("data/blocks.json");
             ASSERT_EQ(::mkfifo(game.file("data/blocks.json").c_str(), 0600), 0);
             game.write("data/persons.json", PERSONS);
         },
         {},
         R"(Not a regular file: data/blocks\.json)",
         PERSONS},
        {"a missing sound sample",
         [](const GameRun& game) { game.remove("sound/game/game-over.wav"); },
         {},
         R"(SDL_mixer error: unable to load sample sound/game/game-over\.wav \(.+\))"},
        {"a malformed number on the command line",
         nothing,
         {"echo fine", "rounds ten"},
         R"(command line, argument 2: rounds: 'ten' is not a whole number)"},
        {"a mistyped command on the command line",
         nothing,
         {"rouns 10"},
         R"(command line, argument 1: unknown command 'rouns' \(did you mean 'rounds'\?\))"},
        {"a value out of range in the configuration script",
         [](const GameRun& game) {
             game.write("data/config.script", "// mine\r\nrounds 10\r\nrounds abc\r\n");
         },
         {},
         R"(data/config\.script, line 3: rounds: 'abc' is not a whole number)"},
        {"a mistyped command in the configuration script",
         [](const GameRun& game) { game.write("data/config.script", "ghosts on\nrouns 10\n"); },
         {},
         R"(data/config\.script, line 2: unknown command 'rouns' \(did you mean 'rounds'\?\))"},
        {"a damaged persons file, which stays as it is",
         [](const GameRun& game) { game.write("data/persons.json", DAMAGED_PERSONS); },
         {},
         R"(Property hits not found \(in file data/persons\.json\))",
         DAMAGED_PERSONS},
    };
    XDisplay display;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun game;
        c.prepare(game);
        game.start(c.arguments);

        std::vector<Window> boxes;
        // The wait also ends when the program does, so an exit without a box is reported at once
        // and not after 60 seconds. Each poll refills boxes, which the lines below use.
        ASSERT_TRUE(waitUntil(
            [&] { return !(boxes = display.findWindows("Error")).empty() || !game.process().running(); },
            60s));
        ASSERT_FALSE(boxes.empty()) << "the program ended without a message box: " << game.read("stderr.txt");
        EXPECT_TRUE(display.findWindows("Korvo").empty()) << "the game window is still open";
        EXPECT_TRUE(game.process().running());

        // The player's text alone on the first line, as in the box; where the
        // program raised the error follows for the developer.
        const std::string report = game.read("stderr.txt");
        // regex_match needs the whole text to fit, so further output on the error stream fails the
        // case as well.
        EXPECT_TRUE(
            std::regex_match(report, std::regex("Error occurred: " + c.message + R"(\nAt: .+\.cpp: \d+\n)")))
            << report;

        const std::string box = std::to_string(boxes.front());
        EXPECT_EQ(Process::run({"xdotool", "windowfocus", box}, 20s), 0);
        EXPECT_EQ(Process::run({"xdotool", "key", "--window", box, "Return"}, 20s), 0);
        EXPECT_EQ(game.process().wait(GameRun::EXIT_TIMEOUT), 1);
        if (!c.persons.empty()) {
            // Compared after the program has ended, so a rewrite during shutdown would show too.
            EXPECT_EQ(game.read("data/persons.json"), c.persons);
        }
    }
}
