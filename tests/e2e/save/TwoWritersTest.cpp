#include "e2e/save/PersonsVersions.h"
#include "e2e/save/WriterProcess.h"
#include "support/TempDir.h"

#include "base/Exception.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

using namespace Korvo;
using namespace Korvo::Testing;
using namespace std::chrono_literals;

namespace {

// A few kilobytes: many saves of both writers fall into the reads.
const int PERSONS = 60;
const int READS = 10000;

} // namespace

// Two programs save the same persons file in a loop (two games quitting
// together, a game and a tool) while it is read again and again: every read
// finds one version whole, and neither writer fails.
TEST(TwoWritersTest, AReaderOnlySeesWholeFilesAndNoWriterFails)
{
    TempDir temp;
    const std::string path = temp.file("persons.json");
    const PersonsVersion versions[2] = {PersonsVersion::make(0, PERSONS), PersonsVersion::make(1, PERSONS)};
    const std::string texts[2] = {versions[0].text(), versions[1].text()};
    versions[0].save(path);

    WriterProcess first(path, 0, PERSONS);
    WriterProcess second(path, 1, PERSONS);
    ASSERT_TRUE(first.waitUntilLooping(10s));
    ASSERT_TRUE(second.waitUntilLooping(10s));

    int seen[2] = {0, 0};
    int changes = 0;
    int last = -1;
    for (int read = 0; read < READS; ++read) {
        const std::string text = temp.read(path);
        const int version = text == texts[0] ? 0 : text == texts[1] ? 1 : -1;
        ASSERT_NE(version, -1) << "read " << read << " found " << text.size() << " bytes, neither version ("
                               << texts[0].size() << " or " << texts[1].size() << ")";
        ++seen[version];
        changes += last != -1 && version != last;
        last = version;
        if (read % 100 == 0) {
            PersonList loaded;
            EXPECT_NO_THROW(loaded.load(path, {}, std::numeric_limits<std::size_t>::max()))
                << "read " << read;
        }
    }
    // Both still saving: one that gave up ("Unable to replace file") has
    // ended by itself before the kill.
    EXPECT_TRUE(first.kill()) << "the first writer stopped";
    EXPECT_TRUE(second.kill()) << "the second writer stopped";
    std::cout << "reads: " << seen[0] << " of the first version, " << seen[1] << " of the second, " << changes
              << " changes\n";
    EXPECT_GT(changes, 0) << "the writers did not write while the file was read";
}
