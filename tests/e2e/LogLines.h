#pragma once

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace Korvo::EndToEnd {

// Lines that must follow one another, each given as a regular expression.
using Block = std::vector<std::string>;

// Checks that every block appears in the log, in the order given; other lines
// may come between two blocks.
inline void expectBlocksInOrder(const std::vector<std::string>& log, const std::vector<Block>& blocks)
{
    std::size_t position = 0;
    for (const Block& block : blocks) {
        bool found = false;
        for (std::size_t start = position; start + block.size() <= log.size() && !found; ++start) {
            found = true;
            for (std::size_t i = 0; i < block.size() && found; ++i) {
                found = std::regex_match(log[start + i], std::regex(block[i]));
            }
            if (found) {
                position = start + block.size();
            }
        }
        if (!found) {
            std::string text;
            for (const std::string& line : log) {
                text += line + "\n";
            }
            ADD_FAILURE() << "Not found after line " << position << ": \"" << block.front() << "\" ("
                          << block.size() << " lines)\nLog:\n"
                          << text;
            return;
        }
    }
}

} // namespace Korvo::EndToEnd
