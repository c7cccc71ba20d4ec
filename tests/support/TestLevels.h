#pragma once

#include "base/Exception.h"
#include "world/Block.h"
#include "world/Level.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Korvo {
namespace TestLevels {

// Block definitions for tests: 34 blocks, so the three water indices exist.
// 0 empty, 1 wall, 2 front sprite, 3 waterfall, 4 blue water, 5 water of no
// kind, 16 red water, 33 green water; every other index is empty space.
inline const std::vector<Block>& blocks()
{
    static const std::vector<Block> definitions = [] {
        std::vector<Block> result;
        for (std::uint64_t i = 0; i < 34; ++i) {
            Block::Type type = Block::Type::EMPTY_SPACE;
            if (i == 1) {
                type = Block::Type::WALL;
            } else if (i == 2) {
                type = Block::Type::FRONT_SPRITE;
            } else if (i == 3) {
                type = Block::Type::WATERFALL;
            } else if (i == 4 || i == 5 || i == 16 || i == 33) {
                type = Block::Type::WATER;
            }
            result.emplace_back(i, type, std::vector<std::int32_t>{static_cast<std::int32_t>(i)});
        }
        return result;
    }();
    return definitions;
}

// Block index of a character of a picture grid.
inline std::uint16_t blockOf(char c)
{
    switch (c) {
    case '#':
        return 1;
    case 's':
        return 2;
    case 'f':
        return 3;
    case 'b':
        return 4;
    case 'w':
        return 5;
    case 'r':
        return 16;
    case 'g':
        return 33;
    default:
        return 0;
    }
}

// A level drawn as text rows, top row first as in a level file:
// '#' wall, '.' empty, 's' sprite, 'f' waterfall, 'b'/'r'/'g' blue, red and
// green water, 'w' water of no kind.
inline std::unique_ptr<Level> grid(const std::vector<std::string>& rows, bool mirror = false)
{
    std::vector<std::uint16_t> data;
    for (const std::string& row : rows) {
        for (char c : row) {
            data.push_back(blockOf(c));
        }
    }
    const auto width = static_cast<std::int32_t>(rows.empty() ? 0 : rows[0].size());
    return std::make_unique<Level>(blocks(), width, static_cast<std::int32_t>(rows.size()), data, mirror,
                                   "test grid");
}

// The rows of a level drawn back as text, top row first.
inline std::vector<std::string> picture(const Level& level)
{
    std::vector<std::string> rows;
    for (std::int32_t y = level.getHeight() - 1; y >= 0; --y) {
        std::string row;
        for (std::int32_t x = 0; x < level.getWidth(); ++x) {
            const std::uint64_t index = level.getBlockMeta(x, y).getIndex();
            const char* codes = "#sfbwrg";
            char c = '.';
            for (const char* code = codes; *code != '\0'; ++code) {
                if (blockOf(*code) == index) {
                    c = *code;
                }
            }
            row += c;
        }
        rows.push_back(row);
    }
    return rows;
}

// "Kind: message" of the error an action raises, so a table of bad inputs can
// check both at once.
inline std::string failure(const std::function<void()>& action)
{
    try {
        action();
    } catch (const DataException& error) {
        return "DataException: " + error.getMessage();
    } catch (const JsonException& error) {
        return "JsonException: " + error.getMessage();
    } catch (const IoException& error) {
        return "IoException: " + error.getMessage();
    } catch (const GameException& error) {
        return "GameException: " + error.getMessage();
    } catch (const Exception& error) {
        return "other Exception: " + error.getMessage();
    } catch (const std::exception& error) {
        return std::string("std::exception: ") + error.what();
    }
    return "no error";
}

} // namespace TestLevels
} // namespace Korvo
