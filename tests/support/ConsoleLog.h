#pragma once

#include "console/Console.h"

#include <string>

namespace Korvo::Testing {

// The console's log in age order, oldest first: the bytes dump would write.
inline std::string consoleLog(const Console& console)
{
    std::size_t position;
    bool full;
    const char* text = console.getText(position, full);
    if (!full) {
        return std::string(text, position);
    }
    const std::size_t size = static_cast<std::size_t>(Console::BUFFER_SIZE);
    return std::string(text + position, size - position) + std::string(text, position);
}

} // namespace Korvo::Testing
