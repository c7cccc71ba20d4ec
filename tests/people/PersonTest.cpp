/*
 * Checks the arithmetic on a person's statistics and their way to and from JSON. A shared object
 * with the numbers 1 to 12 feeds the JSON tests, so a value that lands in the wrong field is
 * noticed. The counts are kept between zero and the top of 32 bits, while the values derived from
 * them are 64 bits wide, and the tests push both to their limits. Every test builds its own
 * persons, so the order in which they run does not matter.
 */
#include "people/Person.h"
#include "base/Exception.h"
#include "support/ErrorMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

using namespace Korvo;
using Korvo::Json::Value;
using Korvo::Testing::messageOf;

namespace {

// Each statistic gets a number of its own, from shots with 1 to assistedDamage with 12. Tests
// below rely on these positions, so a key added in the middle shifts the numbers they expect.
Value personObject()
{
    Value value = Value::makeObject();
    value.set("name", Value::makeString("Anna"));
    const char* keys[] = {"shots",       "hits",          "kills",       "deaths",
                          "assistances", "wins",          "penalties",   "games",
                          "timeAlive",   "totalGameTime", "totalDamage", "assistedDamage"};
    int number = 1;
    for (const char* key : keys) {
        value.set(key, Value::makeNumber(number++));
    }
    return value;
}

} // namespace

TEST(PersonTest, DerivedValuesUseIntegerDivision)
{
    struct Case
    {
        int shots, hits, timeAlive, totalGameTime;
        std::int64_t accuracy, alivePercent, minutes;
    };
    // Percentages are cut off: 7 hits of 9 shots give 700 / 9 = 77. Minutes are rounded by adding
    // 30 seconds first: 89 gives 119 / 60 = 1, and 90 gives 120 / 60 = 2. Zero shots or zero game
    // time give 0 instead of a division by zero.
    const Case cases[] = {
        {9, 7, 0, 89, 77, 0, 1},
        {0, 0, 0, 90, 0, 0, 2},
        {0, 0, 0, 0, 0, 0, 0},
        {3, 3, 29, 29, 100, 100, 0},
        {1, 0, 10, 30, 0, 33, 1},
        // Statistics a file can hold must not overflow the derived values.
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX, 100, 100, (std::int64_t(INT_MAX) + 30) / 60},
    };
    for (const Case& c : cases) {
        Person person("P");
        person.shots = c.shots;
        person.hits = c.hits;
        person.timeAlive = c.timeAlive;
        person.totalGameTime = c.totalGameTime;
        EXPECT_EQ(person.getAccuracy(), c.accuracy) << c.hits << "/" << c.shots;
        EXPECT_EQ(person.getTimeAlivePercent(), c.alivePercent) << c.timeAlive << "/" << c.totalGameTime;
        EXPECT_EQ(person.getPlayingMinutes(), c.minutes) << c.totalGameTime;
    }
}

TEST(PersonTest, PointsAreWinsKillsAssistancesLessPenalties)
{
    Person person("P");
    person.wins = 4;
    person.kills = 3;
    person.assistances = 2;
    person.penalties = 10;
    // 4 + 3 + 2 - 10. Unlike the counts it is made of, the result may fall below zero.
    EXPECT_EQ(person.getPoints(), -1);
    person.wins = INT_MAX;
    person.kills = INT_MAX;
    person.assistances = INT_MAX;
    person.penalties = 0;
    // The sum is 6442450941, more than 32 bits hold, so the addition itself has to be done in 64
    // bits.
    EXPECT_EQ(person.getPoints(), 3 * std::int64_t(INT_MAX));
}

TEST(PersonTest, EveryCountStopsAtTheTopAndAtZero)
{
    // Pointers to members let the same cases run on each of the twelve statistics. A new statistic
    // has to be added here to be covered.
    Statistic Person::*const counts[] = {
        &Person::shots,       &Person::hits,          &Person::kills,       &Person::deaths,
        &Person::assistances, &Person::wins,          &Person::penalties,   &Person::games,
        &Person::timeAlive,   &Person::totalGameTime, &Person::totalDamage, &Person::assistedDamage};
    struct Case
    {
        std::int32_t start;
        // Added as play adds: a step with ++, or an amount with +=.
        std::int64_t amount;
        // When set, the step is a single ++ and amount serves only the failure message.
        bool increment;
        std::int32_t result;
    };
    // Four times INT_MAX is 8589934588. Cut to 32 bits it would become -4 and the count would end
    // at 0, so += has to take the amount in 64 bits and limit the sum afterwards. In the last case
    // nothing is added: the negative start is already raised to 0 by the assignment.
    const Case cases[] = {
        {INT_MAX, 1, true, INT_MAX},
        {INT_MAX - 1, 1, true, INT_MAX},
        {INT_MAX, 1, false, INT_MAX},
        {INT_MAX - 5, 100, false, INT_MAX},
        {1, INT_MAX, false, INT_MAX},
        {0, std::int64_t(INT_MAX) * 4, false, INT_MAX},
        {41, 1, true, 42},
        {3, -5, false, 0},
        {INT_MIN, 0, false, 0},
    };
    for (Statistic Person::*count : counts) {
        for (const Case& c : cases) {
            Person person("P");
            person.*count = c.start;
            if (c.increment) {
                // The postfix form returns the value held before the step, within the limits.
                const std::int32_t before = (person.*count)++;
                EXPECT_EQ(before, std::max(c.start, 0));
            } else {
                person.*count += c.amount;
            }
            EXPECT_EQ(person.*count, c.result) << c.start << " + " << c.amount;
        }
    }
    // The derived values of counts at the top.
    Person top("Top");
    for (Statistic Person::*count : counts) {
        top.*count = INT_MAX;
        ++(top.*count);
    }
    EXPECT_EQ(top.getAccuracy(), 100);
    // Three counts are added and the penalties, also at the top, are taken off, which leaves two.
    EXPECT_EQ(top.getPoints(), 2 * std::int64_t(INT_MAX));
    EXPECT_EQ(top.toJson().get("kills").asInt(), INT_MAX);
}

TEST(PersonTest, ResetKeepsNameAndProfile)
{
    Person person = Person::fromJson(personObject());
    // Just an address that is not null, to be compared later. It does not point to a profile and
    // must not be followed.
    auto* profile = reinterpret_cast<PersonProfile*>(&person);
    person.profile = profile;
    person.reset();
    EXPECT_EQ(person.name, "Anna");
    EXPECT_EQ(person.profile, profile);
    for (std::int32_t value : {person.shots, person.hits, person.kills, person.deaths, person.assistances,
                               person.wins, person.penalties, person.games, person.timeAlive,
                               person.totalGameTime, person.totalDamage, person.assistedDamage}) {
        EXPECT_EQ(value, 0);
    }
    EXPECT_EQ(person.getAccuracy(), 0);
}

TEST(PersonTest, JsonKeepsEveryStatisticInItsPlace)
{
    const Person person = Person::fromJson(personObject());
    // The file knows nothing of profiles, so a person read from it starts without one.
    EXPECT_EQ(person.profile, nullptr);
    // Listed in the order in which personObject numbers its keys, so position i must hold i + 1.
    const std::int32_t read[] = {person.shots,         person.hits,        person.kills,
                                 person.deaths,        person.assistances, person.wins,
                                 person.penalties,     person.games,       person.timeAlive,
                                 person.totalGameTime, person.totalDamage, person.assistedDamage};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(read[i], i + 1) << i;
    }

    const Value written = person.toJson();
    EXPECT_EQ(written.getPropertyNames(), personObject().getPropertyNames());
    for (const std::string& key : written.getPropertyNames()) {
        // The name is text and is compared separately, as asInt expects a number.
        if (key != "name") {
            EXPECT_EQ(written.get(key).asInt(), personObject().get(key).asInt()) << key;
        }
    }
    EXPECT_EQ(written.get("name").asString(), "Anna");
}

TEST(PersonTest, OptionalStatisticsDefaultToZero)
{
    Value value = personObject();
    Value old = Value::makeObject();
    for (const std::string& key : value.getPropertyNames()) {
        // Leaves out the four optional statistics, as in a file written before they existed.
        if (key != "deaths" && key != "assistances" && key != "totalDamage" && key != "assistedDamage") {
            old.set(key, value.get(key));
        }
    }
    const Person person = Person::fromJson(old);
    EXPECT_EQ(person.deaths, 0);
    EXPECT_EQ(person.assistances, 0);
    EXPECT_EQ(person.totalDamage, 0);
    EXPECT_EQ(person.assistedDamage, 0);
    // kills is the third key and totalGameTime the tenth: leaving out keys between them must not
    // shift the others.
    EXPECT_EQ(person.kills, 3);
    EXPECT_EQ(person.totalGameTime, 10);
}

TEST(PersonTest, MissingOrMistypedRequiredKeysAreJsonErrors)
{
    for (const char* key :
         {"name", "shots", "hits", "kills", "wins", "penalties", "games", "timeAlive", "totalGameTime"}) {
        // Leaves out one required key at a time, so the error has to name that very key.
        Value value = Value::makeObject();
        for (const std::string& name : personObject().getPropertyNames()) {
            if (name != key) {
                value.set(name, personObject().get(name));
            }
        }
        EXPECT_EQ(messageOf<JsonException>([&] { Person::fromJson(value); }),
                  std::string("Property ") + key + " not found");
    }

    Value mistyped = personObject();
    // An optional key may be absent, but one that is present must have the right type. It does not
    // fall back to zero.
    mistyped.set("deaths", Value::makeString("5"));
    EXPECT_EQ(messageOf<JsonException>([&] { Person::fromJson(mistyped); }),
              "Invalid JSON value type - expected: Number, got: String");
    EXPECT_EQ(messageOf<JsonException>([&] { Person::fromJson(Value::makeArray()); }),
              "Invalid JSON value type - expected: Object, got: Array");
}
