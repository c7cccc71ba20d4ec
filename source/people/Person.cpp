#include "people/Person.h"

namespace Korvo {

namespace {

// Files written before these statistics existed simply lack them.
std::int32_t optionalInt(const Json::Value& value, const std::string& key)
{
    return value.getOrDefault(key, Json::Value::makeNumber(0)).asInt();
}

std::int64_t percent(std::int64_t part, std::int64_t whole)
{
    return whole == 0 ? 0 : part * 100 / whole;
}

} // namespace

void Person::reset()
{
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
    Person person(value.get("name").asString());
    person.shots = value.get("shots").asInt();
    person.hits = value.get("hits").asInt();
    person.kills = value.get("kills").asInt();
    person.deaths = optionalInt(value, "deaths");
    person.assistances = optionalInt(value, "assistances");
    person.wins = value.get("wins").asInt();
    person.penalties = value.get("penalties").asInt();
    person.games = value.get("games").asInt();
    person.timeAlive = value.get("timeAlive").asInt();
    person.totalGameTime = value.get("totalGameTime").asInt();
    person.totalDamage = optionalInt(value, "totalDamage");
    person.assistedDamage = optionalInt(value, "assistedDamage");
    return person;
}

std::int64_t Person::getPoints() const
{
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
    return (std::int64_t(totalGameTime) + 30) / 60;
}

} // namespace Korvo
