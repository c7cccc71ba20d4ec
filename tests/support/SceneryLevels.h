#pragma once

#include "world/Block.h"
#include "world/Level.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Korvo {
namespace SceneryLevels {

// Block definitions with every kind of scenery, drawn in grids as:
// '.' 0 empty, '#' 1 wall (texture 1), '3' 2 wall with the frames 2, 3, 4,
// '~' 3 water (texture 5), '|' 4 waterfall (6), 'f' 5 front sprite (7),
// 'b' 6 back sprite (8), '^' 7 conifer (10), '&' 8 broad-leaved tree (11),
// 'q' 9 front-quarter sprite (12), 'k' 10 back-quarter sprite (13),
// 'x' 11 front and back sprite (14), '0' 12 wall without frames,
// '!' 13 wall showing texture 99.
inline const std::vector<Block>& blocks()
{
    using T = Block::Type;
    static const std::vector<Block> definitions = {
        {0, T::EMPTY_SPACE, {0}},    {1, T::WALL, {1}},           {2, T::WALL, {2, 3, 4}},
        {3, T::WATER, {5}},          {4, T::WATERFALL, {6}},      {5, T::FRONT_SPRITE, {7}},
        {6, T::BACK_SPRITE, {8}},    {7, T::BACK4_SPRITE, {10}},  {8, T::BACK4_SPRITE, {11}},
        {9, T::FRONT4_SPRITE, {12}}, {10, T::BACK4_SPRITE, {13}}, {11, T::FRONT_AND_BACK_SPRITE, {14}},
        {12, T::WALL, {}},           {13, T::WALL, {99}},
    };
    return definitions;
}

inline std::uint16_t blockOf(char c)
{
    const std::string codes = ".#3~|fb^&qkx0!";
    const auto position = codes.find(c);
    return position == std::string::npos ? 0 : static_cast<std::uint16_t>(position);
}

// A level drawn as text rows, top row first as in a level file.
inline std::unique_ptr<Level> grid(const std::vector<std::string>& rows)
{
    std::vector<std::uint16_t> data;
    for (const std::string& row : rows) {
        for (char c : row) {
            data.push_back(blockOf(c));
        }
    }
    const auto width = static_cast<std::int32_t>(rows.empty() ? 0 : rows[0].size());
    return std::make_unique<Level>(blocks(), width, static_cast<std::int32_t>(rows.size()), data, false,
                                   "scenery grid");
}

} // namespace SceneryLevels
} // namespace Korvo
