#pragma once

#include <map>
#include <string>
#include <vector>

namespace Korvo::Assets {

// The little JSON the generator writes (levels, block definitions, profiles),
// built up here and handed to the program's JSON writer.
struct JsonNode
{
    enum class Kind
    {
        Number,
        String,
        Boolean,
        Array,
        Object
    };

    Kind kind = Kind::Object;
    double number = 0;
    std::string text;
    bool flag = false;
    std::vector<JsonNode> elements;
    // Members keep the order they were added in.
    std::vector<std::pair<std::string, JsonNode>> members;

    static JsonNode makeNumber(double value);
    static JsonNode makeString(const std::string& value);
    static JsonNode makeBoolean(bool value);
    static JsonNode makeArray();
    static JsonNode makeObject();

    JsonNode& set(const std::string& name, const JsonNode& value);
    JsonNode& add(const JsonNode& value);
};

void writeJson(const std::string& path, const JsonNode& node, bool pretty);

} // namespace Korvo::Assets
