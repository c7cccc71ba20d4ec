#pragma once

#include "base/Exception.h"
#include "base/File.h"
#include "base/json/JsonParser.h"
#include "base/json/JsonValue.h"
#include "base/json/JsonWriter.h"
#include "people/PersonProfile.h"
#include "script/ScriptManager.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Korvo::Testing {

// The game directory the build assembles, beside the test fixtures.
inline std::string shippedGameFolder()
{
    return std::filesystem::weakly_canonical(std::string(KORVO_FIXTURES_DIR) + "/../../game").string() + "/";
}

// The names of the shipped levels, sorted.
inline std::vector<std::string> shippedLevels()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(shippedGameFolder() + "levels")) {
        if (entry.path().extension() == ".json") {
            names.push_back(entry.path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A shipped level in the block vocabulary of the tests' small game directory:
// walls, the three waters, waterfalls and the burning trees keep their kind,
// every other decoration becomes empty space. Size, elevators and everything
// a fighter meets stay as shipped.
inline std::string shippedLevelForTests(const std::string& name)
{
    const std::string root = shippedGameFolder();
    const Json::Value blocks = Json::Parser().parse(root + "data/blocks.json");
    Json::Value level = Json::Parser().parse(root + "levels/" + name + ".json");
    Json::Value grid = level.get("blocks");
    for (std::uint64_t i = 0; i < grid.getLength(); ++i) {
        const int block = grid.get(i).asInt();
        const std::string kind = blocks.get(static_cast<std::uint64_t>(block)).get("kind").asString();
        int mapped = 0;
        if (kind == "WALL") {
            mapped = 1;
        } else if (kind == "WATER") {
            mapped = block;
        } else if (kind == "WATERFALL") {
            mapped = 5;
        } else if (block == 7 || block == 8) {
            mapped = block;
        }
        grid.set(i, Json::Value::makeNumber(mapped));
    }
    return Json::Writer(false).writeToString(level);
}

// The shipped bot profiles with their scripts, loaded through a script manager.
class ShippedBots
{
public:
    explicit ShippedBots(Script::ScriptManager& manager)
    {
        for (const char* name : {"Vilma", "Teodor"}) {
            profiles.push_back(
                std::make_unique<PersonProfile>(name, shippedGameFolder() + "profiles/" + name + "/"));
            profiles.back()->loadScripts(manager);
            if (profiles.back()->getScripts().size() != 1) {
                KORVO_THROW(ScriptException, std::string("The bot ") + name + " did not load");
            }
        }
    }

    PersonProfile& vilma() { return *profiles[0]; }
    PersonProfile& teodor() { return *profiles[1]; }

private:
    std::vector<std::unique_ptr<PersonProfile>> profiles;
};

} // namespace Korvo::Testing
