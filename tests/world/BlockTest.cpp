/*
 * Checks how block definitions are loaded from JSON and how kind names turn into Block::Type.
 * Three orders have to agree: the entries of the fixture file, Block::typeNames and the values of
 * the enumeration. Errors are compared as whole strings that begin with the exception's type, so a
 * reworded message fails here too.
 */
#include "world/Block.h"
#include "support/TempDir.h"
#include "support/TestLevels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Korvo;

TEST(BlockTest, LoadsEveryKindWithItsFramesInFileOrder)
{
    const std::vector<Block> blocks = Block::loadMeta(KORVO_FIXTURES_DIR "/levels/blocks.json");
    ASSERT_EQ(blocks.size(), 9u);
    // One row for each block in file order. Block 0 is the empty space, the one kind here without
    // frames.
    const std::vector<std::vector<std::int32_t>> frames = {{},  {3}, {10, 11, 12}, {4},     {5},
                                                           {6}, {7}, {8},          {20, 21}};
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i].getIndex(), i);
        EXPECT_EQ(blocks[i].getType(), static_cast<Block::Type>(i));
        EXPECT_EQ(blocks[i].getAnimations(), frames[i]) << i;
    }
}

TEST(BlockTest, KindNamesAreExactAndCaseSensitive)
{
    // Paired by position with Block::typeNames, so a kind added there needs its entry at the same
    // place here.
    const Block::Type types[] = {
        Block::Type::EMPTY_SPACE,   Block::Type::WALL,         Block::Type::WATER,
        Block::Type::FRONT_SPRITE,  Block::Type::BACK_SPRITE,  Block::Type::FRONT_AND_BACK_SPRITE,
        Block::Type::FRONT4_SPRITE, Block::Type::BACK4_SPRITE, Block::Type::WATERFALL};
    int i = 0;
    for (const char* name : Block::typeNames) {
        EXPECT_EQ(Block::determineType(name), types[i++]) << name;
    }
    // Neither case nor a trailing space is forgiven, and a known name with one more letter does
    // not match either.
    for (const std::string name : {"wall", "Wall", "WALL ", "", "FRONT_SPRITES"}) {
        EXPECT_EQ(TestLevels::failure([&] { Block::determineType(name); }),
                  "DataException: Unknown block type: " + name);
    }
}

TEST(BlockTest, DamagedDefinitionFileIsRejectedNamingTheFile)
{
    struct Case
    {
        std::string content;
        std::string error;
    };
    // Blocks are counted from 0 in the messages: the empty space passes without frames, and the
    // wall after it is reported as block 1.
    const Case cases[] = {
        {R"([{"kind": "wall", "animations": [1]}])", "DataException: Unknown block type: wall"},
        {R"([{"kind": "WALL"}])", "JsonException: Property animations not found"},
        {R"([{"animations": [1]}])", "JsonException: Property kind not found"},
        {R"([{"kind": 1, "animations": [1]}])",
         "JsonException: Invalid JSON value type - expected: String, got: Number"},
        {R"({"kind": "WALL", "animations": [1]})",
         "JsonException: Invalid JSON value type - expected: Array, got: Object"},
        {R"([{"kind": "EMPTY_SPACE", "animations": []}, {"kind": "WALL", "animations": []}])",
         "DataException: Block 1 has no animation frames"},
        {R"([{"kind": "WALL", "animations": [2, -1]}])",
         "DataException: Block 0 has the negative animation frame -1"},
        {R"([{"kind": "WALL", "animations": [1)", "IoException: Insufficient data in input stream"},
    };
    Testing::TempDir dir;
    for (const Case& c : cases) {
        const std::string path = dir.write("blocks.json", c.content);
        EXPECT_EQ(TestLevels::failure([&] { Block::loadMeta(path); }), c.error + " (in file " + path + ")");
    }
    const std::string missing = dir.file("none.json");
    // The message for a file that cannot be opened already holds the path, so no "(in file ...)"
    // follows it.
    EXPECT_EQ(TestLevels::failure([&] { Block::loadMeta(missing); }),
              "IoException: Unable to open file: " + missing);
}
