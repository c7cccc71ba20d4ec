/*
 * Starts the game with four different set-ups and checks the log it writes while starting. Each
 * test prepares the game's folder, starts the program with command lines that end in a dump of the
 * log, waits for the dumped file, sends SIGTERM, requires status 0 and then examines the log. The
 * dump stands last so that the output of the earlier lines is in the file, and the signal waits
 * for the file so that quitting cannot overtake the dump. Three tests match patterns in order; the
 * last searches for exact text in any order.
 */
#include "e2e/GameRun.h"
#include "e2e/LogLines.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <csignal>

using namespace Korvo::EndToEnd;

TEST(StartUpTest, TheLogHoldsEverySectionOfTheStartUpInOrder)
{
    GameRun game;
    game.start({"dump startup.log"});
    ASSERT_TRUE(game.waitForFile("startup.log"));
    game.process().signal(SIGTERM);
    // A timeout fails here too, since an empty result never equals 0; a program that simply died
    // of SIGTERM would give 128 + 15 = 143.
    ASSERT_EQ(game.process().wait(GameRun::EXIT_TIMEOUT), 0);

    // Library versions differ between machines, so any three-part number such as 2.30.1 matches.
    const std::string version = R"(\d+\.\d+\.\d+)";
    expectBlocksInOrder(
        game.lines("startup.log"),
        {
            {"={26}", ".+", R"(Version 5\.7)", "={26}"},
            {R"(\.\.\.Starting joypad sub-system)"},
            {"", "===Initialization of sound sub-system===", R"(\.\.\.Starting SDL_mixer library)",
             R"(\.\.\.Frequency: 22050)", R"(\.\.\.Channels: 20)"},
            {"", "===Application information===", R"(Korvo version: 5\.5\.0)", "SDL version: " + version,
             "SDL_mixer version: " + version, "SDL_ttf version: " + version, R"(Lua version: 503\.000000)"},
            {"", "===Font initialization===", R"(\.\.\.loading font: data/font\.ttf)"},
            {"", "===Video initialization===", R"(\.\.\.Creating SDL window: 1920x1080)",
             R"(\.\.\.Creating OpenGL context)", R"(\.\.\.Bits per-pixel: 32)",
             R"(\.\.\.RGB \(\d+, \d+, \d+\))",
             R"(\.\.\.Color \(\d+\), Z-buffer \(\d+\), Alpha channel \(\d+\), Stencil \(\d+\))"},
            {"", "===Config===", R"(Executing file: data/config\.script)"},
            {R"(Finished execution of data/config\.script )"},
        });
}

// Both sources define the same alias, and the greeting changes only once the command line has
// redefined it, which shows the order they run in.
TEST(StartUpTest, CommandLineLinesRunAfterTheConfigurationScript)
{
    GameRun game("echo configuration line\n"
                 "alias e2e_greet \"echo greeting from the configuration\"\n"
                 "e2e_greet\n");
    // The last argument holds two commands, so the new greeting is logged before the dump is
    // written.
    game.start({"echo first argument", "alias e2e_greet \"echo greeting from the command line\"",
                "e2e_greet; dump startup.log"});
    ASSERT_TRUE(game.waitForFile("startup.log"));
    game.process().signal(SIGTERM);
    ASSERT_EQ(game.process().wait(GameRun::EXIT_TIMEOUT), 0);

    expectBlocksInOrder(game.lines("startup.log"), {
                                                       {R"(Executing file: data/config\.script)"},
                                                       {"configuration line "},
                                                       {"greeting from the configuration "},
                                                       {R"(Finished execution of data/config\.script )"},
                                                       {"first argument "},
                                                       {"greeting from the command line "},
                                                   });
}

TEST(StartUpTest, AMissingConfigurationScriptIsReportedAndTheStartUpGoesOn)
{
    GameRun game;
    game.remove("data/config.script");
    game.start({"echo still starting; dump startup.log"});
    ASSERT_TRUE(game.waitForFile("startup.log"));
    game.process().signal(SIGTERM);
    ASSERT_EQ(game.process().wait(GameRun::EXIT_TIMEOUT), 0);

    // The echoed line after the error shows that the command line still runs when the script could
    // not be opened.
    expectBlocksInOrder(game.lines("startup.log"),
                        {
                            {"===Config===", "exec : Unable to open file data/config.script"},
                            {"still starting "},
                        });
}

// Nothing anybody put in the shared folders holds up the start or keeps the
// others out: a FIFO in place of the configuration script is refused by name,
// and a damaged profile costs its person only the damaged part.
TEST(StartUpTest, SpecialFilesAndDamagedProfilesAreReportedAndTheStartUpGoesOn)
{
    GameRun game;
    game.remove("data/config.script");
    // The old file has to go first, because mkfifo fails on an existing path. Nobody writes to
    // this FIFO, so a plain blocking open for reading would hang the start.
    ASSERT_EQ(::mkfifo(game.file("data/config.script").c_str(), 0600), 0);
    game.remove("profiles/Ada/skin.json");
    ASSERT_EQ(::mkfifo(game.file("profiles/Ada/skin.json").c_str(), 0600), 0);
    // Every other sound is null, leaving the path that climbs out of the profile folder as the one
    // entry to refuse.
    game.write("profiles/Borek/sounds.json", R"({"gotHit": "../../data/font.ttf", "wasKilled": null,
        "hitOther": null, "killedOther": null, "suicide": null, "drowned": null, "pickedBonus": null})");
    game.start({"echo still starting; dump startup.log"});
    ASSERT_TRUE(game.waitForFile("startup.log")) << game.read("stderr.txt");
    game.process().signal(SIGTERM);
    ASSERT_EQ(game.process().wait(GameRun::EXIT_TIMEOUT), 0);

    const std::string log = game.read("startup.log");
    // The closing newline pins each message to the end of its log line.
    for (const std::string line : {
             "exec : Not a regular file: data/config.script\n",
             "...Profile of Ada: Not a regular file: profiles/Ada/skin.json; he plays in random colours\n",
             "...Profile of Borek: Path leads out of its folder: ../../data/font.ttf (in file "
             "profiles/Borek/sounds.json); he speaks with the default voices\n",
             "still starting \n",
         }) {
        EXPECT_NE(log.find(line), std::string::npos) << line << "\nin\n" << log;
    }
}
