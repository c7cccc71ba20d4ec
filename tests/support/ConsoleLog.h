#pragma once

#include "console/Console.h"

#include <cstddef>
#include <string>

namespace Korvo {
namespace Test {

// Everything the console has logged so far, oldest first.
inline std::string consoleLog(const Console& console)
{
    std::size_t end = 0;
    bool full = false;
    const char* text = console.getText(end, full);
    if (!full) {
        return std::string(text, end);
    }
    return std::string(text + end, text + 32000) + std::string(text, end);
}

// The log from the first line starting at 'from' on, for checking the lines a
// step printed without the console's banner.
inline std::string logSince(const Console& console, std::size_t from)
{
    return consoleLog(console).substr(from);
}

} // namespace Test
} // namespace Korvo
