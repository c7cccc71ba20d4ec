/*
 * Builds levels from fixture files, rows of characters and raw block indexes, and compares what
 * Level reports with hand-written pictures, numbers and error texts. TestLevels::grid turns rows,
 * listed from the top, into a level, and TestLevels::picture turns a level back into such rows.
 * Cell coordinates run the other way, with y = 0 for the bottom row, so expected positions and
 * water levels are read from the last string upwards. The table of 34 blocks has three water
 * blocks with a kind: 4, 16 and 33.
 */
#include "world/Level.h"
#include "base/Exception.h"
#include "base/math/Math.h"
#include "support/TempDir.h"
#include "support/TestLevels.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace Korvo;
using Rows = std::vector<std::string>;
using Positions = std::vector<Level::Position>;

namespace {

const std::string FIXTURES = KORVO_FIXTURES_DIR "/levels/";

} // namespace

TEST(LevelTest, LoadsAFileAsRowsFromTheTop)
{
    const Level level(FIXTURES + "small.json", false, TestLevels::blocks());
    EXPECT_EQ(level.getWidth(), 5);
    EXPECT_EQ(level.getHeight(), 4);
    EXPECT_EQ(level.getBackground(), "sky.tga");
    EXPECT_EQ(TestLevels::picture(level), (Rows{".....", ".s..r", "#...#", "##r##"}));
    EXPECT_FALSE(level.isRaisingWater());

    const Level mirrored(FIXTURES + "small.json", true, TestLevels::blocks());
    EXPECT_EQ(TestLevels::picture(mirrored), (Rows{".....", "r..s.", "#...#", "##r##"}));
}

TEST(LevelTest, ShortBlocksArrayLeavesTheLastCellsEmpty)
{
    // The cells without a value are the last in file order and show up at the bottom right, (1, 0)
    // and (2, 0), so the file's rows run from the top as well. They are filled instead of making
    // the load fail.
    const Level level(FIXTURES + "short.json", false, TestLevels::blocks());
    EXPECT_EQ(TestLevels::picture(level), (Rows{"###", "#.."}));
    EXPECT_EQ(level.getBackground(), "");
}

TEST(LevelTest, MirroringReversesEveryRow)
{
    struct Case
    {
        Rows rows;
        Rows mirrored;
    };
    // Within a row x becomes width - 1 - x, and the rows keep their order: with width 4, the f at
    // x = 1 in "bf.." moves to x = 2 in "..fb".
    const Case cases[] = {
        {{"#.s", "b.."}, {"s.#", "..b"}},     // odd width: the middle stays
        {{"#..s", "bf.."}, {"s..#", "..fb"}}, // even width
        {{"#", ".", "s"}, {"#", ".", "s"}},   // one column
        {{"#s.r.g"}, {"g.r.s#"}},             // one row
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TestLevels::picture(*TestLevels::grid(c.rows, true)), c.mirrored) << c.rows[0];
        EXPECT_EQ(TestLevels::picture(*TestLevels::grid(c.rows, false)), c.rows) << c.rows[0];
    }
}

TEST(LevelTest, WaterBlockIsTheFirstWaterFromTheBottomLeft)
{
    struct Case
    {
        Rows rows;
        std::uint16_t waterBlock;
    };
    // The search goes from left to right through the bottom row, then upwards. In the second case
    // r at (1, 0) is met before b at (0, 1), so the answer is 16 although b stands further left.
    const Case cases[] = {
        {{"..g..", "w.r.b", "#####"}, 5}, // a water block of no kind still counts
        {{"b..", ".r#"}, 16},
        {{"r.b", "#.g"}, 33},
        {{"f..", "#.b"}, 4}, // a waterfall is not water
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TestLevels::grid(c.rows)->getWaterBlock(), c.waterBlock) << c.rows[0];
    }
}

TEST(LevelTest, WaterKindOfACell)
{
    const auto level = TestLevels::grid({"..g..", "w.r.b", "##f##"});
    struct Case
    {
        int x, y;
        int kind;
    };
    // The first line holds the three kinds, then cells without one: water of no kind, empty, wall
    // and waterfall. The second line lies outside the 5 x 3 grid, where the answer is -1 too.
    const Case cases[] = {
        {2, 2, 2},   {2, 1, 1},  {4, 1, 0},  {0, 1, -1},  {1, 1, -1},       {0, 0, -1},       {2, 0, -1},
        {-1, 1, -1}, {5, 1, -1}, {0, 3, -1}, {0, -1, -1}, {INT_MIN, 0, -1}, {0, INT_MAX, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(level->getWaterKind(c.x, c.y), c.kind) << c.x << ", " << c.y;
    }
}

TEST(LevelTest, LevelWithoutWaterRisesWithARandomWaterBlock)
{
    // The fixed seed makes the draws repeatable, so the check that all three water blocks turn up
    // within 60 levels does not depend on luck.
    Math::randomEngine.seed(7);
    std::set<std::uint16_t> chosen;
    for (int i = 0; i < 60; ++i) {
        chosen.insert(TestLevels::grid({"...", "###"})->getWaterBlock());
    }
    EXPECT_EQ(chosen, (std::set<std::uint16_t>{4, 16, 33}));

    // Only water blocks the definitions have may ever be written by rising water.
    const std::vector<Block> few(TestLevels::blocks().begin(), TestLevels::blocks().begin() + 5);
    // The cut table ends at index 4, so 16 and 33 do not exist in it and 4 is the one possible
    // draw. The loop matters because a wrong draw could still hit 4 by chance in a single try.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(Level(few, 2, 1, {0, 1}, false, "few").getWaterBlock(), 4);
    }
    // Three definitions still cover the indexes 0 and 1 used by the cells, so the failure comes
    // from the lack of water and not from an unknown block.
    const std::vector<Block> none(TestLevels::blocks().begin(), TestLevels::blocks().begin() + 3);
    EXPECT_EQ(TestLevels::failure([&] {
                  Level(none, 2, 1, {0, 1}, false, "dry");
              }),
              "DataException: No water block is defined for the level (in file dry)");
}

TEST(LevelTest, WaterLevelIsTheLastRowOfOnlyWallsAndWater)
{
    struct Case
    {
        Rows rows;
        int waterLevel;
    };
    // The result is a row index: 0 means the bottom row is closed, -1 that not even that row is.
    // In the sixth case b in the bottom row makes 4 the level's water, so r in row 1 counts as a
    // gap and the answer stays 0.
    const Case cases[] = {
        {{"...", "###"}, 0}, {{"...", "#.#"}, -1},       {{"...", "s##"}, -1}, {{"#.#", "#b#", "###"}, 1},
        {{"bbb", "###"}, 1}, {{"...", "#r#", "#b#"}, 0}, // water of another kind is not the level's water
        {{"#"}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TestLevels::grid(c.rows)->getWaterLevel(), c.waterLevel) << c.rows[0];
    }
}

TEST(LevelTest, RaisingWaterFloodsOneRowAtATimeUpToTheTop)
{
    const auto level = TestLevels::grid({"....", "s.f#", "#r.#", "#bb#"});
    ASSERT_EQ(level->getWaterBlock(), 4);
    ASSERT_EQ(level->getWaterLevel(), 0);

    // The first raise turns "#r.#" into "#bb#": walls stay, while empty cells and water of another
    // kind become block 4. The second also replaces the s and the waterfall in "s.f#".
    const Rows expected[] = {
        {"....", "s.f#", "#bb#", "#bb#"},
        {"....", "bbb#", "#bb#", "#bb#"},
        {"bbbb", "bbb#", "#bb#", "#bb#"},
        {"bbbb", "bbb#", "#bb#", "#bb#"}, // full: nothing more happens
    };
    int row = 0;
    for (const Rows& rows : expected) {
        level->raiseWater();
        row = std::min(row + 1, 3);
        EXPECT_TRUE(level->isRaisingWater());
        EXPECT_EQ(level->getWaterLevel(), row);
        EXPECT_EQ(TestLevels::picture(*level), rows);
    }
}

TEST(LevelTest, RaisingWaterInAFullLevelOnlyMarksIt)
{
    const auto level = TestLevels::grid({"gg", "##"});
    ASSERT_EQ(level->getWaterLevel(), 1);
    level->raiseWater();
    EXPECT_TRUE(level->isRaisingWater());
    EXPECT_EQ(level->getWaterLevel(), 1);
    EXPECT_EQ(TestLevels::picture(*level), (Rows{"gg", "##"}));
}

TEST(LevelTest, StartingPositions)
{
    struct Case
    {
        std::string name;
        Rows rows;
        Positions positions;
    };
    // In the first case (1, 1) and (2, 1) are left out because the cells below them are empty. In
    // the third, the row resting on walls holds s, f and b, none of them empty, so the row above
    // is the answer. The last case has no empty cell at all, and the water cells of the top row
    // are taken.
    const Case cases[] = {
        {"on walls and the bottom edge, bottom row first",
         {"....", "....", "#..#"},
         {{1, 0}, {2, 0}, {0, 1}, {3, 1}}},
        {"no walls at all", {"...", "..."}, {{0, 0}, {1, 0}, {2, 0}}},
        {"only empty space counts", {"...", "sfb", "###"}, {{0, 2}, {1, 2}, {2, 2}}},
        {"fallback: the topmost row with room only", {"#.#", "sss", "###"}, {{1, 2}}},
        {"fallback into water", {"bbb", "b#b"}, {{0, 1}, {1, 1}, {2, 1}}},
    };
    for (const Case& c : cases) {
        // The bogus entry shows that the method replaces what the vector held instead of appending
        // to it.
        Positions positions = {{99, 99}};
        TestLevels::grid(c.rows)->findStartingPositions(positions);
        EXPECT_EQ(positions, c.positions) << c.name;
    }
}

TEST(LevelTest, LevelOfOnlyWallsHasNoStartingPosition)
{
    const auto level = TestLevels::grid({"###", "###"});
    Positions positions;
    EXPECT_EQ(TestLevels::failure([&] { level->findStartingPositions(positions); }),
              "GameException: No acceptable starting positions found in this level");
}

TEST(LevelTest, CellsOutsideTheGridAreNeverRead)
{
    const auto level = TestLevels::grid({"..", "#."});
    // {2, 0} is one past the right edge and {0, 2} one past the top. With the INT_MIN and INT_MAX
    // pairs an index computed before the range check could overflow.
    const int outside[][2] = {
        {-1, 0}, {2, 0}, {0, -1}, {0, 2}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MAX, 0}, {0, INT_MIN}};
    for (const auto& cell : outside) {
        const int x = cell[0];
        const int y = cell[1];
        EXPECT_FALSE(level->isInside(x, y));
        // The third argument is the answer for cells outside the grid, so the caller decides
        // whether the border blocks. Inside the grid it has no influence, as the two isWall checks
        // after the loop show.
        EXPECT_TRUE(level->isWall(x, y, true));
        EXPECT_FALSE(level->isWall(x, y, false));
        EXPECT_FALSE(level->isPossibleStartingPosition(x, y));
        EXPECT_THROW(level->getBlockMeta(x, y), GameException);
    }
    EXPECT_TRUE(level->isWall(0, 0, false));
    EXPECT_FALSE(level->isWall(1, 0, true));
    EXPECT_EQ(level->getBlockMeta(0, 0).getType(), Block::Type::WALL);
    // The row below the level counts as floor.
    EXPECT_TRUE(level->isPossibleStartingPosition(1, 0));
    EXPECT_TRUE(level->isPossibleStartingPosition(0, 1));
    EXPECT_FALSE(level->isPossibleStartingPosition(1, 1));
}

TEST(LevelTest, DamagedGridIsRejected)
{
    struct Case
    {
        int width, height;
        std::vector<std::uint16_t> blocks;
        std::string error;
    };
    // The sides have to be checked themselves, not just their product: -2 x -2 gives a plausible 4
    // cells, and 65536 x 65536 is 2 to the 32nd, which wraps to 0 in 32 bits and would match the
    // empty block list. Index 34 is the first one past a table running from 0 to 33.
    const Case cases[] = {
        {0, 3, {}, "Invalid level size 0 x 3"},
        {3, 0, {}, "Invalid level size 3 x 0"},
        {-2, -2, {}, "Invalid level size -2 x -2"},
        {65536, 65536, {}, "Invalid level size 65536 x 65536"},
        {2, 1, {0, 0, 0}, "Level has 3 blocks for 2 x 1 cells"},
        {2, 1, {0, 34}, "Unknown block index 34 at position 1, 34 blocks are defined"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TestLevels::failure(
                      [&] { Level(TestLevels::blocks(), c.width, c.height, c.blocks, false, "grid"); }),
                  "DataException: " + c.error + " (in file grid)");
    }
    // Cells left out are block 0, which must exist too.
    const std::vector<Block> noBlocks;
    EXPECT_EQ(TestLevels::failure([&] { Level(noBlocks, 2, 1, {}, false, "grid"); }),
              "DataException: Unknown block index 0 at position 0, 0 blocks are defined (in file grid)");
}

TEST(LevelTest, DamagedLevelFileIsRejectedNamingTheFile)
{
    struct Case
    {
        std::string content;
        std::string error; // before the file's name
    };
    // Completes the object for the cases about width and height. Its two blocks fit 2 x 1 cells,
    // which is why the 1 x 1 case fails on the count.
    const std::string tail = R"(, "blocks": [1, 1], "elevators": []})";
    // In 16 bits 65540 would become 4, a defined water block, so the message has to show the
    // number as it stood in the file.
    const Case cases[] = {
        {R"({"height": 1)" + tail, "JsonException: Property width not found"},
        {R"({"width": "2", "height": 1)" + tail,
         "JsonException: Invalid JSON value type - expected: Number, got: String"},
        {R"({"width": 2, "height": 1, "elevators": []})", "JsonException: Property blocks not found"},
        {R"({"width": 2, "height": 1, "blocks": 1})",
         "JsonException: Invalid JSON value type - expected: Array, got: Number"},
        {"[1, 2]\n", "JsonException: Invalid JSON value type - expected: Object, got: Array"},
        {"hello", "JsonException: Invalid value type found, starting with: h"},
        {R"({"width": -, "height": 1)" + tail, "JsonException: Invalid number"},
        {R"({"width": 2, "height": 1, "blocks": [1,)", "IoException: Insufficient data in input stream"},
        {R"({"width": 0, "height": 1)" + tail, "DataException: Invalid level size 0 x 1"},
        {R"({"width": 2, "height": -1)" + tail, "DataException: Invalid level size 2 x -1"},
        {R"({"width": 100000, "height": 100000)" + tail, "DataException: Invalid level size 100000 x 100000"},
        {R"({"width": 1, "height": 1)" + tail, "DataException: Level has 2 blocks for 1 x 1 cells"},
        {R"({"width": 2, "height": 1, "blocks": [1, 34]})",
         "DataException: Unknown block index 34 at position 1, 34 blocks are defined"},
        {R"({"width": 2, "height": 1, "blocks": [-1, 1]})",
         "DataException: Unknown block index -1 at position 0, 34 blocks are defined"},
        // Checked before narrowing to 16 bits, where it would pass for water.
        {R"({"width": 2, "height": 1, "blocks": [1, 65540]})",
         "DataException: Unknown block index 65540 at position 1, 34 blocks are defined"},
    };
    Testing::TempDir dir;
    for (const Case& c : cases) {
        const std::string path = dir.write("bad.json", c.content);
        EXPECT_EQ(TestLevels::failure([&] { Level(path, false, TestLevels::blocks()); }),
                  c.error + " (in file " + path + ")");
    }
    const std::string missing = dir.file("missing.json");
    // The error from opening the file already carries the path, so no "(in file ...)" suffix
    // follows it.
    EXPECT_EQ(TestLevels::failure([&] { Level(missing, false, TestLevels::blocks()); }),
              "IoException: Unable to open file: " + missing);
}
