#pragma once

#include "base/json/JsonValue.h"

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

    Value parse(const std::string& path) const;
};

} // namespace Json
} // namespace Korvo
