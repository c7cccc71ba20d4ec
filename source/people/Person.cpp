/*
 * Turns a person's statistics into JSON and back, and derives points, percentages and minutes from
 * them. Reading sends each count through one check that refuses negatives, with separate paths for
 * keys that must be present and keys that may be absent. PersonList runs both conversions for each
 * entry of its array and attaches the profile itself after reading, since neither conversion
 * touches it.
 */
#include "people/Person.h"

#include "base/Exception.h"
#include "base/Format.h"

#include <string>

namespace Korvo {

namespace {

// Play only ever adds to a count, so a negative one was edited in by hand; it
// is refused rather than shown as a negative accuracy or clamped out of sight.
Statistic count(const Json::Value& number, const std::string& name, const std::string& key)
{
    const std::int32_t value = number.asInt();
    if (value < 0) {
        // Put together by hand: braces in the name are no placeholders.
        KORVO_THROW(DataException,
                    "Person " + Format::clip(name) + " has a negative " + key + ": " + std::to_string(value));
    }
    return value;
}

Statistic requiredCount(const Json::Value& value, const std::string& name, const std::string& key)
{
    return count(value.get(key), name, key);
}

// Files written before these statistics existed simply lack them.
Statistic optionalCount(const Json::Value& value, const std::string& name, const std::string& key)
{
    // The default takes the same path as a stored number, so a key that is present but negative is
    // still refused.
    return count(value.getOrDefault(key, Json::Value::makeNumber(0)), name, key);
}

std::int64_t percent(std::int64_t part, std::int64_t whole)
{
    // Multiplying before dividing keeps the fraction until the end: 2 of 3 gives 200 / 3 = 66. The
    // result is not capped, so 5 of 4 gives 125.
    return whole <= 0 || part <= 0 ? 0 : part * 100 / whole;
}

} // namespace

void Person::reset()
{
    // A new statistic needs a line here, in toJson and in fromJson, under the same key in both.
    shots = 0;
    hits = 0;
    kills = 0;
    deaths = 0;
    assistances = 0;
    wins = 0;
    penalties = 0;
    games = 0;
    timeAlive = 0;
    totalGameTime = 0;
    totalDamage = 0;
    assistedDamage = 0;
}

Json::Value Person::toJson() const
{
    Json::Value value = Json::Value::makeObject();
    value.set("name", Json::Value::makeString(name));
    value.set("shots", Json::Value::makeNumber(shots));
    value.set("hits", Json::Value::makeNumber(hits));
    value.set("kills", Json::Value::makeNumber(kills));
    value.set("deaths", Json::Value::makeNumber(deaths));
    value.set("assistances", Json::Value::makeNumber(assistances));
    value.set("wins", Json::Value::makeNumber(wins));
    value.set("penalties", Json::Value::makeNumber(penalties));
    value.set("games", Json::Value::makeNumber(games));
    value.set("timeAlive", Json::Value::makeNumber(timeAlive));
    value.set("totalGameTime", Json::Value::makeNumber(totalGameTime));
    value.set("totalDamage", Json::Value::makeNumber(totalDamage));
    value.set("assistedDamage", Json::Value::makeNumber(assistedDamage));
    return value;
}

Person Person::fromJson(const Json::Value& value)
{
    // The name is read first because the errors about the counts quote it.
    Person person(value.get("name").asString());
    person.shots = requiredCount(value, person.name, "shots");
    person.hits = requiredCount(value, person.name, "hits");
    person.kills = requiredCount(value, person.name, "kills");
    person.deaths = optionalCount(value, person.name, "deaths");
    person.assistances = optionalCount(value, person.name, "assistances");
    person.wins = requiredCount(value, person.name, "wins");
    person.penalties = requiredCount(value, person.name, "penalties");
    person.games = requiredCount(value, person.name, "games");
    person.timeAlive = requiredCount(value, person.name, "timeAlive");
    person.totalGameTime = requiredCount(value, person.name, "totalGameTime");
    person.totalDamage = optionalCount(value, person.name, "totalDamage");
    person.assistedDamage = optionalCount(value, person.name, "assistedDamage");
    return person;
}

std::int64_t Person::getPoints() const
{
    // Widening the first term makes the whole sum 64-bit, as it is added from left to right.
    // Penalties can take it below zero.
    return std::int64_t(wins) + kills + assistances - penalties;
}

std::int64_t Person::getAccuracy() const
{
    return percent(hits, shots);
}

std::int64_t Person::getTimeAlivePercent() const
{
    return percent(timeAlive, totalGameTime);
}

std::int64_t Person::getPlayingMinutes() const
{
    // Adding half of 60 first rounds to the nearest minute: 89 gives 119 / 60 = 1, 90 gives 120 /
    // 60 = 2.
    return (std::int64_t(totalGameTime) + 30) / 60;
}

} // namespace Korvo
