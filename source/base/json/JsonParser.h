#pragma once

#include "base/json/JsonValue.h"

#include <cstdint>
#include <string>

namespace Korvo {
namespace Json {

// Reads one JSON document in the game's dialect: strings without escapes, numbers
// made only of digits, '.', '-' and 'e'. Nothing after the first complete value
// is read.
class Parser
{
public:
    // More deeply nested arrays and objects are rejected with a JsonException
    // rather than risking the stack; no data file comes anywhere near it.
    static constexpr int MAX_DEPTH = 512;

    // Larger files are refused unread; the persons file of a very long-lived
    // game stays far below it.
    static constexpr std::uint64_t MAX_FILE_SIZE = 256ull * 1024 * 1024;

    Value parse(const std::string& path, std::uint64_t maxSize = MAX_FILE_SIZE) const;
};

} // namespace Json
} // namespace Korvo
