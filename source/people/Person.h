#pragma once

#include "base/json/JsonValue.h"
#include "people/Statistic.h"

#include <cstdint>
#include <string>

namespace Korvo {

class PersonProfile;

// A named human participant and everything his players achieved, kept between
// matches in the persons file.
class Person
{
public:
    Person() = default;
    explicit Person(const std::string& personName) : name(personName) {}

    // Zeroes the statistics; the name and the profile stay.
    void reset();

    // The profile is not written: it is found again by name when the file is read.
    Json::Value toJson() const;
    // A negative count is a DataException: play only ever adds to them.
    static Person fromJson(const Json::Value& value);

    // Derived values, computed in 64 bits so that no statistic read from a
    // file can overflow them.
    std::int64_t getPoints() const;
    // Percentages and minutes round down; 0 when nothing was played.
    std::int64_t getAccuracy() const;
    std::int64_t getTimeAlivePercent() const;
    std::int64_t getPlayingMinutes() const;

    std::string name;
    Statistic shots;
    Statistic hits;
    Statistic kills;
    Statistic deaths;
    Statistic assistances;
    Statistic wins;
    Statistic penalties;
    Statistic games;
    Statistic timeAlive;
    Statistic totalGameTime;
    Statistic totalDamage;
    Statistic assistedDamage;
    PersonProfile* profile = nullptr;
};

} // namespace Korvo
