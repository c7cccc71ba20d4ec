#pragma once

#include "ArtLibrary.h"

#include <map>
#include <string>
#include <vector>

namespace Korvo::Assets {

// The block definitions source: one line per block index with the character
// that stands for it in level grids, its kind and its animation frames.
class BlockTable
{
public:
    struct Block
    {
        int index = 0;
        char symbol = '.';
        std::string kind;
        std::vector<std::string> textures;
        // Plants and rocks: a level must put them on a wall, never in the air.
        bool onFloor = false;
    };

    void load(const std::string& path);
    // Writes textures/blocks/ (frame 0 is the fully transparent picture) and data/blocks.json.
    void write(const ArtLibrary& library, const std::string& gameFolder) const;

    const std::vector<Block>& getBlocks() const { return blocks; }
    // -1 when the character stands for no block.
    int indexOf(char symbol) const;

private:
    std::vector<Block> blocks;
    std::map<char, int> bySymbol;
};

} // namespace Korvo::Assets
