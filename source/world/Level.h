#pragma once

#include "world/Block.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Korvo {

// The block grid of one round. x runs from 0 (left) to width - 1, y from 0
// (bottom row) to height - 1; files list the rows from the top down.
class Level
{
public:
    using Position = std::pair<std::int32_t, std::int32_t>;

    // The three water blocks, in the order of the water kinds blue, red, green.
    static constexpr std::uint16_t WATER_BLOCKS[] = {4, 16, 33};
    // Far beyond any real map (256 x 256; the largest shipped one has 1350
    // cells), but small enough that a damaged size field cannot make the grid,
    // and the water faces of a level flooded in sudden death, exhaust memory.
    static constexpr std::int64_t MAX_CELLS = 1 << 16;

    Level(const std::string& path, bool mirror, const std::vector<Block>& blockMeta);
    // A grid given directly (rows from the top down, as in a file); source names
    // it in error messages.
    Level(const std::vector<Block>& blockMeta, std::int32_t gridWidth, std::int32_t gridHeight,
          const std::vector<std::uint16_t>& blocks, bool mirror, const std::string& source);

    void load(const std::string& path, bool mirror);

    std::int32_t getWidth() const { return width; }
    std::int32_t getHeight() const { return height; }
    const std::string& getBackground() const { return background; }

    bool isInside(std::int32_t x, std::int32_t y) const
    {
        return x >= 0 && x < width && y >= 0 && y < height;
    }
    // Raises GameException for a cell outside the grid.
    const Block& getBlockMeta(std::int32_t x, std::int32_t y) const;
    // Cells outside the grid answer with outside.
    bool isWall(std::int32_t x, std::int32_t y, bool outside) const;
    // Index into WATER_BLOCKS (0 blue, 1 red, 2 green) of the cell's water,
    // -1 for no water or a cell outside the grid.
    int getWaterKind(std::int32_t x, std::int32_t y) const;
    std::uint16_t getWaterBlock() const { return waterBlock; }
    std::int32_t getWaterLevel() const { return waterLevel; }
    bool isRaisingWater() const { return raisingWater; }
    void raiseWater();

    bool isPossibleStartingPosition(std::int32_t x, std::int32_t y) const;
    // Replaces the content of positions; raises GameException when the level
    // has no cell to put a player on.
    void findStartingPositions(std::vector<Position>& positions) const;

private:
    static void checkSize(std::int32_t gridWidth, std::int32_t gridHeight, std::uint64_t blockCount,
                          const std::string& source);
    void checkBlock(std::int64_t block, std::uint64_t position, const std::string& source) const;
    void assign(std::int32_t gridWidth, std::int32_t gridHeight, const std::vector<std::uint16_t>& blocks,
                bool mirror, const std::string& source);
    std::uint16_t findWaterType(const std::string& source) const;
    std::int32_t findWaterLevel(std::uint16_t water) const;
    std::size_t cellIndex(std::int32_t x, std::int32_t y) const;
    Block::Type typeAt(std::int32_t x, std::int32_t y) const;

    const std::vector<Block>& blockMeta;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::string background;
    std::vector<std::uint16_t> levelData;
    std::uint16_t waterBlock = 0;
    std::int32_t waterLevel = -1;
    bool raisingWater = false;
};

} // namespace Korvo
