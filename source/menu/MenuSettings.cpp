/*
 * Turns the menu's remembered choices into a JSON object and back, and keeps that object in a
 * file. load() passes the parsed root to fromJson() and save() writes what toJson() builds, so the
 * keys in those two functions have to match. The helpers above them check a member's type before
 * its value is read: an absent member gives an empty or false value, one of the wrong type raises
 * DataException. Players keep their order both ways.
 */
#include "menu/MenuSettings.h"

#include "base/DataFile.h"
#include "base/Exception.h"
#include "base/Format.h"
#include "base/json/JsonWriter.h"

namespace Korvo {

namespace {

// The member, or null when absent; of another type than wanted, an error.
Json::Value member(const Json::Value& object, const std::string& key, Json::Value::Type type,
                   const char* typeName)
{
    // An absent key becomes null here, so a null written out in the file counts as absent too.
    const Json::Value value = object.getOrDefault(key, Json::Value::makeNull());
    if (value.getType() != Json::Value::Type::Null && value.getType() != type) {
        KORVO_THROW(DataException, Format("Menu setting {0} is not {1}") << key << typeName);
    }
    return value;
}

std::string stringMember(const Json::Value& object, const std::string& key)
{
    const Json::Value value = member(object, key, Json::Value::Type::String, "a string");
    return value.getType() == Json::Value::Type::Null ? std::string() : value.asString();
}

bool booleanMember(const Json::Value& object, const std::string& key)
{
    const Json::Value value = member(object, key, Json::Value::Type::Boolean, "true or false");
    return value.getType() != Json::Value::Type::Null && value.asBoolean();
}

} // namespace

MenuSettings MenuSettings::fromJson(const Json::Value& root)
{
    if (root.getType() != Json::Value::Type::Object) {
        KORVO_THROW(DataException, "The menu settings are not an object");
    }
    MenuSettings settings;
    const Json::Value players = member(root, "players", Json::Value::Type::Array, "an array");
    // An absent list arrives as null and leaves the players empty.
    if (players.getType() == Json::Value::Type::Array) {
        for (std::uint64_t i = 0; i < players.getLength(); ++i) {
            const Json::Value player = players.get(i);
            if (player.getType() != Json::Value::Type::Object) {
                KORVO_THROW(DataException, Format("Menu setting players[{0}] is not an object") << i);
            }
            // An entry that lacks a name or controls still takes its place in the list, with an
            // empty string for what is missing.
            settings.players.push_back({stringMember(player, "name"), stringMember(player, "controls")});
        }
    }
    settings.gameMode = stringMember(root, "gameMode");
    settings.level = stringMember(root, "level");
    settings.screenMode = stringMember(root, "screenMode");
    settings.assistance = booleanMember(root, "assistance");
    settings.quickLiquid = booleanMember(root, "quickLiquid");
    return settings;
}

Json::Value MenuSettings::toJson() const
{
    Json::Value list = Json::Value::makeArray();
    for (const PlayerControls& player : players) {
        Json::Value entry = Json::Value::makeObject();
        entry.set("name", Json::Value::makeString(player.person));
        entry.set("controls", Json::Value::makeString(player.controls));
        list.add(entry);
    }
    Json::Value root = Json::Value::makeObject();
    root.set("players", list);
    root.set("gameMode", Json::Value::makeString(gameMode));
    root.set("level", Json::Value::makeString(level));
    root.set("screenMode", Json::Value::makeString(screenMode));
    root.set("assistance", Json::Value::makeBoolean(assistance));
    root.set("quickLiquid", Json::Value::makeBoolean(quickLiquid));
    return root;
}

MenuSettings MenuSettings::load(const std::string& path)
{
    MenuSettings settings;
    // fromJson() fills an object of its own, which is assigned here only once it is complete.
    DataFile::parse(path, [&](const Json::Value& root) { settings = fromJson(root); });
    return settings;
}

void MenuSettings::save(const std::string& path) const
{
    Json::Writer(true).writeToFile(path, toJson());
}

} // namespace Korvo
