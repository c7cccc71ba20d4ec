#pragma once

#include "json/JsonValue.h"

#include <functional>
#include <string>

namespace Korvo {

// Reading of a JSON data file whose errors say which file was at fault: the
// parser's and the reader's messages know nothing of the path, and a player
// with a damaged profile or persons file has to be told which one to mend.
class DataFile
{
public:
    // Parses path and hands the document to reader. Any JsonException,
    // DataException or IoException on the way is raised again as the same kind
    // with the path added (unless the message already names it); a malformed
    // number becomes a JsonException naming the file.
    static void read(const std::string& path, const std::function<void(const Json::Value&)>& reader);
};

} // namespace Korvo
