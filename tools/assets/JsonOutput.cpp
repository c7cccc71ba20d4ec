/*
 * Builds a small tree of JSON nodes and writes it to a file. Callers make nodes with the static
 * functions and join them with set and add; writeJson then turns the tree into the program's own
 * Json::Value, node by node, and lets Json::Writer put it on disk. Only the field that matches a
 * node's kind is read in that step.
 */
#include "JsonOutput.h"

#include "ImageFiles.h"

#include <cmath>
#include <filesystem>

#include "base/json/JsonValue.h"
#include "base/json/JsonWriter.h"

namespace Korvo::Assets {

JsonNode JsonNode::makeNumber(double value)
{
    JsonNode node;
    node.kind = Kind::Number;
    node.number = value;
    return node;
}

JsonNode JsonNode::makeString(const std::string& value)
{
    JsonNode node;
    node.kind = Kind::String;
    node.text = value;
    return node;
}

JsonNode JsonNode::makeBoolean(bool value)
{
    JsonNode node;
    node.kind = Kind::Boolean;
    node.flag = value;
    return node;
}

JsonNode JsonNode::makeArray()
{
    JsonNode node;
    node.kind = Kind::Array;
    return node;
}

JsonNode JsonNode::makeObject()
{
    JsonNode node;
    node.kind = Kind::Object;
    return node;
}

// Stores a copy, so finish a child before adding it; returning the node itself allows chained
// calls.
JsonNode& JsonNode::set(const std::string& name, const JsonNode& value)
{
    members.emplace_back(name, value);
    return *this;
}

JsonNode& JsonNode::add(const JsonNode& value)
{
    elements.push_back(value);
    return *this;
}

namespace {

Json::Value convert(const JsonNode& node)
{
    switch (node.kind) {
    case JsonNode::Kind::Number:
        // Whole numbers go out as integers: 3.0 becomes 3, while 2.5 stays a double. The 2e9 bound
        // keeps the cast within a 32-bit int.
        if (node.number == std::floor(node.number) && std::fabs(node.number) < 2e9) {
            return Json::Value::makeNumber(int(node.number));
        }
        return Json::Value::makeNumber(node.number);
    case JsonNode::Kind::String:
        return Json::Value::makeString(node.text);
    case JsonNode::Kind::Boolean:
        return Json::Value::makeBoolean(node.flag);
    case JsonNode::Kind::Array: {
        Json::Value array = Json::Value::makeArray();
        for (const JsonNode& element : node.elements) {
            array.add(convert(element));
        }
        return array;
    }
    case JsonNode::Kind::Object:
        break;
    }
    Json::Value object = Json::Value::makeObject();
    for (const auto& member : node.members) {
        object.set(member.first, convert(member.second));
    }
    return object;
}

} // namespace

void writeJson(const std::string& path, const JsonNode& node, bool pretty)
{
    makeDirectories(std::filesystem::path(path).parent_path().string());
    Json::Writer(pretty).writeToFile(path, convert(node));
}

} // namespace Korvo::Assets
