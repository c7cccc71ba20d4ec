/*
 * Checks the shipped block table and level files, both as raw JSON and through the game's own
 * loaders. Block kinds are read once per test into a list whose index is the block number, and the
 * level cells are looked up in that list. Each level is turned into a LevelShape for checkLevel,
 * while a LevelFacts record notes which features it has. Once the levels have been read, those
 * records are counted to see that the set as a whole offers enough variety. The last test feeds
 * checkLevel a small hand-drawn map to prove that the trap check itself works.
 */
#include "GameData.h"
#include "LevelCheck.h"
#include "world/Block.h"
#include "world/ElevatorList.h"
#include "world/Level.h"

#include <gtest/gtest.h>

#include <map>

using namespace Korvo;
using namespace Korvo::DataTest;
using Korvo::Assets::LevelShape;

namespace {

// The kind names a block may have; a misspelt kind in the table fails against this list.
const std::vector<std::string> KINDS = {"EMPTY_SPACE",   "WALL",         "WATER",
                                        "FRONT_SPRITE",  "BACK_SPRITE",  "FRONT_AND_BACK_SPRITE",
                                        "FRONT4_SPRITE", "BACK4_SPRITE", "WATERFALL"};

std::vector<std::string> blockKinds()
{
    // File order is kept, because a level cell stores a block's position in this array and not its
    // name.
    Json::Value blocks = parseJson("data/blocks.json");
    std::vector<std::string> kinds;
    for (std::uint64_t i = 0; i < blocks.getLength(); i++) {
        kinds.push_back(blocks.get(i).get("kind").asString());
    }
    return kinds;
}

TEST(LevelData, BlocksJsonKeepsTheIndicesTheGameFixes)
{
    std::vector<std::string> kinds = blockKinds();
    // Fatal on purpose: index 33 is read below, so a shorter list has to stop the test here.
    ASSERT_GT(kinds.size(), 33u);
    for (const std::string& kind : kinds) {
        EXPECT_NE(std::find(KINDS.begin(), KINDS.end(), kind), KINDS.end()) << kind;
    }
    EXPECT_EQ(kinds[0], "EMPTY_SPACE");
    for (int water : {4, 16, 33}) {
        EXPECT_EQ(kinds[std::size_t(water)], "WATER") << water;
    }
    // Matching on "SPRITE" accepts any of the five sprite kinds, in front or behind, and rejects
    // walls, water and empty space.
    for (int tree : {7, 8}) {
        EXPECT_NE(kinds[std::size_t(tree)].find("SPRITE"), std::string::npos) << "trees burn as decorations";
    }
}

TEST(LevelData, TheGameLoadsEveryLevelBothWaysRound)
{
    // Loaded once and handed to each Level, so both directions of every level use the same table.
    std::vector<Block> blocks = Block::loadMeta("data/blocks.json");
    ASSERT_GT(blocks.size(), 33u);
    for (const std::string& name : File::listDirectory("levels/", ".json")) {
        SCOPED_TRACE(name);
        Json::Value file = parseJson("levels/" + name);
        for (bool mirror : {false, true}) {
            Level level("levels/" + name, mirror, blocks);
            std::vector<Level::Position> positions;
            level.findStartingPositions(positions);
            // Counts the places the game itself finds, in the mirrored level as well as the plain
            // one.
            EXPECT_GE(positions.size(), 15u);
            // Sudden death floods from the bottom: the level must start dry above its floor.
            EXPECT_LT(level.getWaterLevel(), level.getHeight() - 1);
            // An empty texture list is enough, since only the number of elevators is compared.
            ElevatorList elevators{TextureList()};
            elevators.load("levels/" + name, mirror);
            // The raw file gives the expected count, so an elevator dropped by the loader is
            // noticed.
            EXPECT_EQ(elevators.getElevators().size(), file.get("elevators").getLength());
        }
    }
}

// What one level contributes to the variety counts. The flags start false and are only ever
// switched on while its cells and elevators are read; kinds holds blocks 4, 16 and 33 in that
// order.
struct LevelFacts
{
    int width = 0;
    bool kinds[3] = {false, false, false};
    bool waterfall = false;
    bool trees = false;
    bool loop = false;
    // Set when an elevator that is not circular has a wait above zero on at least one control
    // point.
    bool shuttleWithWait = false;
};

TEST(LevelData, EveryLevelIsValidPlayableAndTheSetIsVaried)
{
    std::vector<std::string> kinds = blockKinds();
    std::vector<std::string> names = File::listDirectory("levels/", ".json");
    EXPECT_GE(names.size(), 12u);
    std::vector<LevelFacts> all;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Json::Value level = parseJson("levels/" + name);
        LevelShape shape;
        shape.width = level.get("width").asInt();
        shape.height = level.get("height").asInt();
        Json::Value blocks = level.get("blocks");
        // Both sizes must be positive before the casts below, since a negative int would become a
        // huge unsigned number. Widening before the multiplication also keeps the product from
        // overflowing int. The exact cell count is what makes the row-by-row indexing further down
        // stay in bounds.
        ASSERT_GT(shape.width, 0);
        ASSERT_GT(shape.height, 0);
        ASSERT_EQ(blocks.getLength(), std::uint64_t(shape.width) * std::uint64_t(shape.height));
        // The background is optional; a missing or empty name skips the file check.
        std::string background = level.getOrDefault("background", Json::Value::makeString("")).asString();
        if (!background.empty()) {
            EXPECT_TRUE(File::exists("textures/backgrounds/" + background)) << background;
        }

        LevelFacts facts;
        facts.width = shape.width;
        std::vector<std::string> cellKinds;
        for (std::uint64_t i = 0; i < blocks.getLength(); i++) {
            int block = blocks.get(i).asInt();
            // Fatal, because the number is used as an index into kinds on the next step.
            ASSERT_GE(block, 0);
            ASSERT_LT(std::size_t(block), kinds.size());
            const std::string& kind = kinds[std::size_t(block)];
            cellKinds.push_back(kind);
            // Whatever is neither wall nor water counts as open, waterfalls and sprites included.
            shape.cells.push_back(kind == "WALL"    ? LevelShape::Cell::Wall
                                  : kind == "WATER" ? LevelShape::Cell::Water
                                                    : LevelShape::Cell::Open);
            facts.kinds[0] |= block == 4;
            facts.kinds[1] |= block == 16;
            facts.kinds[2] |= block == 33;
            facts.waterfall |= kind == "WATERFALL";
            facts.trees |= block == 7 || block == 8;
        }
        for (int y = 0; y < shape.height; y++) {
            for (int x = 0; x < shape.width; x++) {
                std::size_t at = std::size_t(y * shape.width + x);
                // The bottom row counts as floor without looking below it. The order of the test
                // matters: in a 7 by 6 level the cell (3, 5) has index 38, and index 45 below it
                // would be past the 42 cells.
                bool floor = y == shape.height - 1 || cellKinds[at + std::size_t(shape.width)] == "WALL";
                // Stricter than Open above: a sprite cell over a wall is open but is no starting
                // place.
                shape.startingPositions.push_back(cellKinds[at] == "EMPTY_SPACE" && floor);
            }
        }
        Json::Value elevators = level.get("elevators");
        for (std::uint64_t e = 0; e < elevators.getLength(); e++) {
            Json::Value elevator = elevators.get(e);
            LevelShape::Elevator path;
            path.circular = elevator.getOrDefault("circular", Json::Value::makeBoolean(false)).asBoolean();
            Json::Value points = elevator.get("controlPoints");
            EXPECT_GE(points.getLength(), 2u) << "an elevator that never moves";
            for (std::uint64_t p = 0; p < points.getLength(); p++) {
                Json::Value point = points.get(p);
                path.points.emplace_back(point.get("x").asInt(), point.get("y").asInt());
                int wait = point.getOrDefault("wait", Json::Value::makeNumber(0)).asInt();
                EXPECT_GE(wait, 0);
                // A wait left out of the file reads as 0 and does not count.
                facts.shuttleWithWait |= !path.circular && wait > 0;
            }
            facts.loop |= path.circular;
            shape.elevators.push_back(path);
        }
        // Each problem becomes a failure of its own that does not stop the test, so one run
        // reports them together with the level's name.
        for (const std::string& problem : Korvo::Assets::checkLevel(shape)) {
            ADD_FAILURE() << problem;
        }
        all.push_back(facts);
    }

    // Counts levels, not cells: a level full of trees adds one, so the tree check below needs
    // three different levels.
    auto count = [&all](auto test) { return std::count_if(all.begin(), all.end(), test); };
    EXPECT_GT(count([](const LevelFacts& f) { return f.kinds[0]; }), 0) << "blue water";
    EXPECT_GT(count([](const LevelFacts& f) { return f.kinds[1]; }), 0) << "red water";
    EXPECT_GT(count([](const LevelFacts& f) { return f.kinds[2]; }), 0) << "green water";
    EXPECT_GT(count([](const LevelFacts& f) { return f.waterfall; }), 0);
    EXPECT_GT(count([](const LevelFacts& f) { return f.trees; }), 2);
    EXPECT_GT(count([](const LevelFacts& f) { return f.loop; }), 0);
    EXPECT_GT(count([](const LevelFacts& f) { return f.shuttleWithWait; }), 0);
    EXPECT_GT(count([](const LevelFacts& f) { return f.width <= 26; }), 0) << "a small duel arena";
    EXPECT_GT(count([](const LevelFacts& f) { return f.width >= 44; }), 0) << "a large map for 15 players";
}

TEST(LevelData, TheTrapCheckFindsAPitWithNoWayOut)
{
    // A floor with a pit three cells deep in the middle: whoever falls in stays.
    LevelShape shape;
    // The pit is column 3 in rows 2 to 4, and row 5 closes it. Its bottom, the cell (3, 4), is the
    // one the message must name.
    shape.width = 7;
    shape.height = 6;
    const char* rows[] = {".......", ".......", "###.###", "###.###", "###.###", "#######"};
    for (const char* row : rows) {
        for (const char* c = row; *c; c++) {
            shape.cells.push_back(*c == '#' ? LevelShape::Cell::Wall : LevelShape::Cell::Open);
        }
    }
    for (int y = 0; y < shape.height; y++) {
        for (int x = 0; x < shape.width; x++) {
            // The same rule as for the real levels, with the bottom-row test first so that rows is
            // not read past its last entry.
            bool floor = y + 1 == shape.height || rows[y + 1][x] == '#';
            // Enough places for the count, so the pit is the only complaint.
            shape.startingPositions.push_back(rows[y][x] == '.' && floor);
        }
    }
    std::vector<std::string> problems = Korvo::Assets::checkLevel(shape);
    bool trapFound = std::any_of(problems.begin(), problems.end(), [](const std::string& p) {
        return p.find("(3, 4) can never get back") != std::string::npos;
    });
    EXPECT_TRUE(trapFound);

    // With its bottom raised the pit is two deep, and a jump gets out of it.
    shape.cells[std::size_t(4 * 7 + 3)] = LevelShape::Cell::Wall;
    // Starting places are stored apart from the cells and have to be moved by hand. Index 31 is
    // (3, 4), now solid, and index 24 is (3, 3), which now stands on it.
    shape.startingPositions[std::size_t(4 * 7 + 3)] = false;
    shape.startingPositions[std::size_t(3 * 7 + 3)] = true;
    problems = Korvo::Assets::checkLevel(shape);
    // Searches without coordinates, so a trap reported at any other cell would fail too.
    EXPECT_TRUE(std::none_of(problems.begin(), problems.end(), [](const std::string& p) {
        return p.find("never get back") != std::string::npos;
    }));
}

} // namespace
