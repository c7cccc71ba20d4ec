#include "e2e/GameRun.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Korvo::EndToEnd;

namespace {

const char* const PERSONS = R"({"persons": [
    {"name": "Ann", "shots": 7, "hits": 2, "kills": 1, "wins": 1, "penalties": 0, "games": 3, "timeAlive": 50,
     "totalGameTime": 90}
  ], "playing": ["Ann"]})";

// Makes a folder read-only for the program: root writes through modes, so
// for root a read-only bind mount in a mount namespace of this test (which
// the program inherits). Returns what went wrong, empty when it worked.
std::string makeReadOnly(const std::string& folder)
{
    if (::geteuid() != 0) {
        return ::chmod(folder.c_str(), 0555) == 0 ? "" : "chmod failed";
    }
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        return "no read-only bind mount here";
    }
    return "";
}

} // namespace

// A game whose data folder cannot be written starts, plays and quits like
// any other: the statistics it cannot save are told on the console, never by
// ending the program, and the file stays as it was.
TEST(ReadOnlyDataTest, AGameThatCannotSaveGoesOnAndQuitsCleanly)
{
    GameRun game;
    game.write("data/persons.json", PERSONS);
    const std::string problem = makeReadOnly(game.file("data"));
    if (!problem.empty()) {
        GTEST_SKIP() << problem;
    }
    game.start({"dump ready.log"});
    ASSERT_TRUE(game.waitForFile("ready.log"));
    // Quitting closes the menu, which saves.
    game.process().signal(SIGTERM);
    EXPECT_EQ(game.process().wait(GameRun::EXIT_TIMEOUT), 0);
    EXPECT_EQ(game.read("stderr.txt"), "");
    EXPECT_EQ(game.read("data/persons.json"), PERSONS);
    ::umount2(game.file("data").c_str(), MNT_DETACH);
    ::chmod(game.file("data").c_str(), 0755);
}
