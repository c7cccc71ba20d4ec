#pragma once

#include "base/json/JsonParser.h"
#include "base/json/JsonValue.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Korvo {

// Reading the game's data files so that every error names the file it came
// from: the JSON layer's messages ("Property width not found") cannot know it.
class DataFile
{
public:
    // Runs action, which reads path; an IoException, JsonException or
    // DataException it raises comes out again of the same kind with the path
    // added, and a number the standard conversion refused becomes a
    // JsonException naming the file. Anything else passes unchanged.
    template <typename Action>
    static auto read(const std::string& path, Action&& action) -> decltype(action())
    {
        try {
            return action();
        } catch (...) {
            rethrowNamed(path);
        }
    }

    // Parses path and hands the document to reader, with the errors named as
    // above; a file larger than maxSize is refused unread.
    static void parse(const std::string& path, const std::function<void(const Json::Value&)>& reader,
                      std::uint64_t maxSize = Json::Parser::MAX_FILE_SIZE);

    // The message with " (in file path)" added, unless it names the path already.
    static std::string named(const std::string& message, const std::string& path);

private:
    [[noreturn]] static void rethrowNamed(const std::string& path);
};

} // namespace Korvo
