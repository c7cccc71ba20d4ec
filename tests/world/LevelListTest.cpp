/*
 * Checks that a folder is listed by file extension, that names and paths are reached by index, and
 * that a bad index or folder raises an error with a clear text.
 */
#include "world/LevelList.h"
#include "support/TempDir.h"
#include "support/TestLevels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Korvo;

TEST(LevelListTest, ListsTheLevelFilesOfAFolder)
{
    Testing::TempDir dir;
    // Only the first two match: the comparison respects case, and "json" lacks the dot.
    for (const std::string name : {"arena.json", "cave.json", "notes.txt", "old.JSON", "json"}) {
        dir.write(name, "{}");
    }
    // Paths are the folder and the name simply joined, so the folder must end with a slash.
    const std::string folder = dir.path().string() + "/";
    LevelList levels;
    levels.initialize(folder, ".json");
    ASSERT_EQ(levels.getCount(), 2u);
    std::vector<std::string> names = {levels.getName(0), levels.getName(1)};
    // Sorted because the list promises no order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"arena.json", "cave.json"}));
    for (std::uint64_t i = 0; i < levels.getCount(); ++i) {
        EXPECT_EQ(levels.getPath(i), folder + levels.getName(i));
    }
    // With two entries the last valid index is 1, so 2 is the first to fail.
    EXPECT_EQ(TestLevels::failure([&] { levels.getName(2); }), "GameException: No level 2, the list holds 2");
    EXPECT_EQ(TestLevels::failure([&] { levels.getPath(5); }), "GameException: No level 5, the list holds 2");
}

TEST(LevelListTest, MissingFolderIsAnError)
{
    LevelList levels;
    EXPECT_EQ(TestLevels::failure([&] { levels.initialize("no-such-folder/", ".json"); }),
              "IoException: Invalid directory specified: no-such-folder/");
    EXPECT_EQ(levels.getCount(), 0u);
}
