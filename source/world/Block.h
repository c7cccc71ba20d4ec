#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Korvo {

// One entry of the shared block definitions: what kind of cell a block index
// stands for and which texture frames it cycles through.
class Block
{
public:
    enum class Type
    {
        EMPTY_SPACE,
        WALL,
        WATER,
        FRONT_SPRITE,
        BACK_SPRITE,
        FRONT_AND_BACK_SPRITE,
        FRONT4_SPRITE,
        BACK4_SPRITE,
        WATERFALL
    };

    // The kind names of the definition file, in the order of Type.
    static constexpr const char* typeNames[] = {"EMPTY_SPACE",   "WALL",         "WATER",
                                                "FRONT_SPRITE",  "BACK_SPRITE",  "FRONT_AND_BACK_SPRITE",
                                                "FRONT4_SPRITE", "BACK4_SPRITE", "WATERFALL"};

    Block(std::uint64_t blockIndex, Type blockType, std::vector<std::int32_t> frames);

    // Reads the definition file; element i of its array defines block index i.
    static std::vector<Block> loadMeta(const std::string& path);
    static Type determineType(const std::string& name);

    std::uint64_t getIndex() const { return index; }
    Type getType() const { return type; }
    const std::vector<std::int32_t>& getAnimations() const { return animations; }

private:
    std::uint64_t index;
    Type type;
    std::vector<std::int32_t> animations;
};

} // namespace Korvo
