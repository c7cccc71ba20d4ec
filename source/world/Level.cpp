/*
 * Holds a level as a grid of block indices, answers questions about its cells and floods it row by
 * row. Both constructors end in assign, which checks size and blocks, fills and mirrors the grid,
 * and then derives the water block and water level. Callers count y upwards from the bottom row,
 * while the grid stores the top row first; cellIndex converts between the two. raiseWater later
 * changes the same grid, so the queries see the flooded cells at once.
 */
#include "world/Level.h"

#include "base/DataFile.h"
#include "base/Exception.h"
#include "base/Format.h"
#include "base/json/JsonParser.h"
#include "base/math/Math.h"

#include <algorithm>

namespace Korvo {

Level::Level(const std::string& path, bool mirror, const std::vector<Block>& definitions)
    : blockMeta(definitions)
{
    load(path, mirror);
}

Level::Level(const std::vector<Block>& definitions, std::int32_t gridWidth, std::int32_t gridHeight,
             const std::vector<std::uint16_t>& blocks, bool mirror, const std::string& source)
    : blockMeta(definitions)
{
    assign(gridWidth, gridHeight, blocks, mirror, source);
}

void Level::load(const std::string& path, bool mirror)
{
    DataFile::read(path, [&] {
        const Json::Value document = Json::Parser().parse(path);
        const std::int32_t fileWidth = document.get("width").asInt();
        const std::int32_t fileHeight = document.get("height").asInt();
        const std::string fileBackground =
            document.getOrDefault("background", Json::Value::makeString("")).asString();
        const Json::Value blocks = document.get("blocks");
        // Done before the reserve below, so an absurd block count is refused before memory is set
        // aside for it.
        checkSize(fileWidth, fileHeight, blocks.getLength(), path);
        std::vector<std::uint16_t> data;
        data.reserve(static_cast<std::size_t>(blocks.getLength()));
        for (std::uint64_t i = 0; i < blocks.getLength(); ++i) {
            // Checked before narrowing, so 65540 cannot pass for block 4.
            const std::int32_t block = blocks.get(i).asInt();
            checkBlock(block, i, path);
            data.push_back(static_cast<std::uint16_t>(block));
        }
        assign(fileWidth, fileHeight, data, mirror, path);
        background = fileBackground;
    });
}

void Level::checkSize(std::int32_t gridWidth, std::int32_t gridHeight, std::uint64_t blockCount,
                      const std::string& source)
{
    // The product is taken in 64 bits: 65536 x 65536 would wrap to 0 in 32 bits and pass as small.
    if (gridWidth < 1 || gridHeight < 1 ||
        static_cast<std::int64_t>(gridWidth) * static_cast<std::int64_t>(gridHeight) > MAX_CELLS) {
        KORVO_THROW(DataException, Format("Invalid level size {0} x {1} (in file {2})")
                                       << gridWidth << gridHeight << source);
    }
    // Too few blocks are accepted, since assign fills the rest; too many would run past the end of
    // the grid.
    if (blockCount > static_cast<std::uint64_t>(gridWidth) * static_cast<std::uint64_t>(gridHeight)) {
        KORVO_THROW(DataException, Format("Level has {0} blocks for {1} x {2} cells (in file {3})")
                                       << blockCount << gridWidth << gridHeight << source);
    }
}

void Level::checkBlock(std::int64_t block, std::uint64_t position, const std::string& source) const
{
    if (block < 0 || static_cast<std::uint64_t>(block) >= blockMeta.size()) {
        KORVO_THROW(DataException,
                    Format("Unknown block index {0} at position {1}, {2} blocks are defined (in file {3})")
                        << block << position << blockMeta.size() << source);
    }
}

void Level::assign(std::int32_t gridWidth, std::int32_t gridHeight, const std::vector<std::uint16_t>& blocks,
                   bool mirror, const std::string& source)
{
    // Everything is checked before the level changes, so a rejected file
    // leaves no half-loaded grid behind.
    checkSize(gridWidth, gridHeight, blocks.size(), source);
    const std::size_t cells = static_cast<std::size_t>(gridWidth) * static_cast<std::size_t>(gridHeight);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        checkBlock(blocks[i], i, source);
    }
    // Cells the file leaves out are block 0, so that one must exist as well.
    if (blocks.size() < cells) {
        checkBlock(0, blocks.size(), source);
    }

    width = gridWidth;
    height = gridHeight;
    // Zeroes go in first, so a short list leaves block 0 at the end: 4 blocks in a 3 x 2 level
    // leave the two right cells of the bottom row at 0.
    levelData.assign(cells, 0);
    std::copy(blocks.begin(), blocks.end(), levelData.begin());
    // Each row is reversed in place after the filling, so filled-in cells change sides too.
    if (mirror) {
        for (std::int32_t row = 0; row < height; ++row) {
            const auto begin = levelData.begin() + static_cast<std::ptrdiff_t>(row) * width;
            std::reverse(begin, begin + width);
        }
    }
    // The order matters: the water level is measured for the block chosen here.
    waterBlock = findWaterType(source);
    waterLevel = findWaterLevel(waterBlock);
}

// The first water cell decides, searching from the bottom row up and from left to right. A level
// without water gets a random choice among the defined water blocks.
std::uint16_t Level::findWaterType(const std::string& source) const
{
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            if (typeAt(x, y) == Block::Type::WATER) {
                return levelData[cellIndex(x, y)];
            }
        }
    }
    // Rising water must never write a block the definitions do not have; with
    // the full definition list this is a plain choice among all three.
    std::vector<std::uint16_t> defined;
    for (std::uint16_t block : WATER_BLOCKS) {
        if (block < blockMeta.size()) {
            defined.push_back(block);
        }
    }
    if (defined.empty()) {
        KORVO_THROW(DataException, Format("No water block is defined for the level (in file {0})") << source);
    }
    return defined[static_cast<std::size_t>(Math::random(static_cast<int>(defined.size())))];
}

// Gives the highest row up to which every cell is wall or the given water block. If rows 0 and 1
// are full and row 2 has an empty cell, the result is 1; a gap in row 0 gives -1. Water of another
// kind counts as a gap.
std::int32_t Level::findWaterLevel(std::uint16_t water) const
{
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            const std::uint16_t block = levelData[cellIndex(x, y)];
            if (block != water && blockMeta[block].getType() != Block::Type::WALL) {
                return y - 1;
            }
        }
    }
    return height - 1;
}

// With width 10 and height 8, cell (3, 0) is index 73 and cell (3, 7) is index 3. Nothing is
// checked here, so callers must pass a cell inside the grid.
std::size_t Level::cellIndex(std::int32_t x, std::int32_t y) const
{
    return static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
}

Block::Type Level::typeAt(std::int32_t x, std::int32_t y) const
{
    return blockMeta[levelData[cellIndex(x, y)]].getType();
}

const Block& Level::getBlockMeta(std::int32_t x, std::int32_t y) const
{
    if (!isInside(x, y)) {
        KORVO_THROW(GameException, Format("Cell ({0}, {1}) lies outside the level") << x << y);
    }
    return blockMeta[levelData[cellIndex(x, y)]];
}

// The caller chooses what lies beyond the edge: outside is returned for any cell off the grid,
// where getBlockMeta throws.
bool Level::isWall(std::int32_t x, std::int32_t y, bool outside) const
{
    return isInside(x, y) ? typeAt(x, y) == Block::Type::WALL : outside;
}

// The result is a position in WATER_BLOCKS, or -1 for a cell that is outside, not water, or water
// of a block not listed there.
int Level::getWaterKind(std::int32_t x, std::int32_t y) const
{
    if (!isInside(x, y) || typeAt(x, y) != Block::Type::WATER) {
        return -1;
    }
    const std::uint16_t block = levelData[cellIndex(x, y)];
    for (int kind = 0; kind < 3; ++kind) {
        if (WATER_BLOCKS[kind] == block) {
            return kind;
        }
    }
    return -1;
}

void Level::raiseWater()
{
    // Set even when the level is already full and no row is left to flood.
    raisingWater = true;
    if (waterLevel >= height - 1) {
        return;
    }
    // Moves up first, then floods that row: from -1 the first call fills row 0. Walls stay, and
    // everything else in the row is overwritten.
    ++waterLevel;
    for (std::int32_t x = 0; x < width; ++x) {
        if (typeAt(x, waterLevel) != Block::Type::WALL) {
            levelData[cellIndex(x, waterLevel)] = waterBlock;
        }
    }
}

bool Level::isPossibleStartingPosition(std::int32_t x, std::int32_t y) const
{
    // isInside must come first because typeAt does not check its cell. Passing true lets the
    // bottom edge serve as floor, so an empty cell in row 0 qualifies.
    return isInside(x, y) && typeAt(x, y) == Block::Type::EMPTY_SPACE && isWall(x, y - 1, true);
}

void Level::findStartingPositions(std::vector<Position>& positions) const
{
    positions.clear();
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            if (isPossibleStartingPosition(x, y)) {
                positions.emplace_back(x, y);
            }
        }
    }
    // Fallback when no empty cell has a floor: the topmost row with a cell that is not wall
    // supplies all such cells. The emptiness test runs once per row, so that row is finished
    // before the search stops.
    for (std::int32_t y = height - 1; y >= 0 && positions.empty(); --y) {
        for (std::int32_t x = 0; x < width; ++x) {
            if (typeAt(x, y) != Block::Type::WALL) {
                positions.emplace_back(x, y);
            }
        }
    }
    // Reached only when the whole grid is wall.
    if (positions.empty()) {
        KORVO_THROW(GameException, "No acceptable starting positions found in this level");
    }
}

} // namespace Korvo
