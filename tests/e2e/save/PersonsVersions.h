#pragma once

#include "base/json/JsonWriter.h"
#include "people/PersonList.h"
#include "people/PersonProfile.h"

#include <string>
#include <vector>

namespace Korvo::Testing {

// Two persons files that differ in every person and in their length, so a
// file holding a piece of each, or a cut one, is told from both.
struct PersonsVersion
{
    PersonList persons;
    std::vector<std::string> playing;

    static PersonsVersion make(int version, int count)
    {
        PersonsVersion result;
        const int persons = version == 0 ? count : count * 3 / 4;
        for (int i = 0; i < persons; ++i) {
            Person person(std::string(version == 0 ? "Anna-" : "Bo-") + std::to_string(i));
            person.shots = 1000 * version + i;
            person.hits = i / 2;
            person.kills = i % 17;
            person.deaths = version;
            person.wins = i % 5;
            person.games = 3 * i + version;
            person.timeAlive = 60 * i;
            person.totalGameTime = 90 * i;
            person.totalDamage = -i;
            result.persons.add(person);
            if (i % 3 == version) {
                result.playing.push_back(person.name);
            }
        }
        return result;
    }

    void save(const std::string& path) const { persons.save(path, playing); }

    // The text save writes, built the same way from the persons and names.
    std::string text() const { return textOf(persons, playing); }

    static std::string textOf(const PersonList& list, const std::vector<std::string>& names)
    {
        Json::Value playingNames = Json::Value::makeArray();
        for (const std::string& name : names) {
            playingNames.add(Json::Value::makeString(name));
        }
        Json::Value root = Json::Value::makeObject();
        root.set("persons", list.toJson());
        root.set("playing", playingNames);
        return Json::Writer(true).writeToString(root);
    }
};

} // namespace Korvo::Testing
