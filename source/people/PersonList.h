#pragma once

#include "base/json/JsonValue.h"
#include "people/Person.h"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Korvo {

class PersonProfile;

// All persons, in the order they were created or read, and the persons file
// that keeps them between runs.
class PersonList
{
public:
    using ProfileMap = std::unordered_map<std::string, std::unique_ptr<PersonProfile>>;

    // The first person with exactly this name (byte-wise); a GameException when there is none.
    Person& getByName(const std::string& name);
    const Person& getByName(const std::string& name) const;
    bool contains(const std::string& name) const;
    // Appends; the caller has made sure the name is new.
    void add(const Person& person) { persons.push_back(person); }
    // Removes the first person with that name; an unknown name changes nothing.
    void remove(const std::string& name);

    Json::Value toJson() const;
    // Replaces the list with the persons of the array, each with its profile
    // from profiles when there is one. On an error the list stays as it was.
    void fromJson(const Json::Value& array, const ProfileMap& profiles);

    // What the persons file says beyond the persons themselves.
    struct Loaded
    {
        // Names listed as playing that belong to a person, each once, in file
        // order, at most as many as there are seats.
        std::vector<std::string> playing;
        // One line for every name of the playing list that was left out.
        std::vector<std::string> notices;
    };

    // Reads the persons file: replaces the list and tells who plays. The playing
    // list is only a choice made in the menu, so whatever of it cannot be
    // seated is left out with a notice; the persons and their statistics are
    // not, and a damaged one raises an error naming the file and leaves the
    // list untouched. A file that does not exist leaves the list as it is and
    // gives no names.
    Loaded load(const std::string& path, const ProfileMap& profiles, std::size_t seats);
    // Writes the persons and the playing names; the old file is replaced only
    // once the new one is complete.
    void save(const std::string& path, const std::vector<std::string>& playing) const;

    std::size_t size() const { return persons.size(); }
    bool empty() const { return persons.empty(); }
    Person& operator[](std::size_t index) { return persons[index]; }
    const Person& operator[](std::size_t index) const { return persons[index]; }
    std::vector<Person>::iterator begin() { return persons.begin(); }
    std::vector<Person>::iterator end() { return persons.end(); }
    std::vector<Person>::const_iterator begin() const { return persons.begin(); }
    std::vector<Person>::const_iterator end() const { return persons.end(); }

private:
    std::vector<Person>::const_iterator find(const std::string& name) const;

    std::vector<Person> persons;
};

} // namespace Korvo
