#include "e2e/save/PersonsVersions.h"
#include "e2e/save/WriterProcess.h"
#include "support/TempDir.h"

#include "base/Exception.h"
#include "base/File.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Korvo;
using namespace Korvo::Testing;
using namespace std::chrono_literals;

namespace {

// About 200 KB of pretty JSON: long enough that a save takes a while, short
// enough to read back a few hundred times.
const int PERSONS = 600;

long numberFromEnvironment(const char* name, long fallback)
{
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::stol(text) : fallback;
}

} // namespace

// The writer saves the two versions by turns and is killed at a random moment,
// again and again. Whatever moment the kill hits, the file on the disk must be
// one of the two versions, complete, and the game must read it. More kills:
// KORVO_SAVE_KILLS=5000; a failure is repeated with KORVO_SAVE_SEED.
TEST(SaveDurabilityTest, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewFile)
{
    const long kills = numberFromEnvironment("KORVO_SAVE_KILLS", 200);
    const auto seed = std::uint32_t(numberFromEnvironment("KORVO_SAVE_SEED", long(std::random_device()())));
    std::cout << "kills: " << kills << ", seed: " << seed << "\n";

    TempDir temp;
    const std::string path = temp.file("persons.json");
    const PersonsVersion versions[2] = {PersonsVersion::make(0, PERSONS), PersonsVersion::make(1, PERSONS)};
    const std::string texts[2] = {versions[0].text(), versions[1].text()};
    ASSERT_NE(texts[0].size(), texts[1].size());

    // A few saves in this process tell how long one takes here; the kills are
    // spread over two of them, so they hit the writer anywhere in its loop.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 4; ++i) {
        versions[i % 2].save(path);
    }
    const auto oneSave =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start) / 4;
    ASSERT_EQ(temp.read(path), texts[1]);
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> delay(0, 2 * oneSave.count());

    int interrupted = 0;
    int advanced = 0;
    for (long kill = 0; kill < kills; ++kill) {
        const long microseconds = delay(random);
        SCOPED_TRACE("kill " + std::to_string(kill) + ", " + std::to_string(microseconds) +
                     " us into the loop");
        {
            WriterProcess writer(path, int(kill % 2), PERSONS);
            ASSERT_TRUE(writer.waitUntilLooping(10s));
            std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
            ASSERT_TRUE(writer.kill());
        }
        // A temporary left behind means the kill came in the middle of a save.
        interrupted += !File::listDirectory(temp.path().string(), ".tmp").empty();

        const std::string text = temp.read(path);
        const int version = text == texts[0] ? 0 : text == texts[1] ? 1 : -1;
        ASSERT_NE(version, -1) << "the file holds " << text.size() << " bytes, neither version ("
                               << texts[0].size() << " or " << texts[1].size() << ")";
        PersonList loaded;
        // Every name the writer listed, however many: the file is what is checked here.
        const std::vector<std::string> playing =
            loaded.load(path, {}, std::numeric_limits<std::size_t>::max()).playing;
        ASSERT_EQ(PersonsVersion::textOf(loaded, playing), texts[version]);
        // The other version than the writer's first means a later save was done.
        advanced += version != kill % 2;
    }
    std::cout << "one save: " << oneSave.count() << " us; " << interrupted
              << " kills came in the middle of a save, " << advanced << " after the second save\n";
    // The kills must have hit the loop all over: in a save, and both before
    // and after the second one.
    EXPECT_GT(interrupted, 0);
    EXPECT_GT(advanced, 0);
    EXPECT_LT(advanced, kills);

    // The next save takes away what the killed writers left behind.
    versions[0].save(path);
    EXPECT_EQ(temp.read(path), texts[0]);
    EXPECT_EQ(File::listDirectory(temp.path().string(), ".tmp"), std::vector<std::string>{});
}
