#include "people/PersonList.h"

#include "base/DataFile.h"
#include "base/Exception.h"
#include "base/Format.h"
#include "base/json/JsonWriter.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace Korvo {

std::vector<Person>::const_iterator PersonList::find(const std::string& name) const
{
    return std::find_if(persons.begin(), persons.end(),
                        [&](const Person& person) { return person.name == name; });
}

Person& PersonList::getByName(const std::string& name)
{
    return const_cast<Person&>(std::as_const(*this).getByName(name));
}

const Person& PersonList::getByName(const std::string& name) const
{
    const auto it = find(name);
    if (it == persons.end()) {
        KORVO_THROW(GameException, Format("Unknown person: {0}") << name);
    }
    return *it;
}

bool PersonList::contains(const std::string& name) const
{
    return find(name) != persons.end();
}

void PersonList::remove(const std::string& name)
{
    const auto it = find(name);
    if (it != persons.end()) {
        persons.erase(it);
    }
}

Json::Value PersonList::toJson() const
{
    Json::Value array = Json::Value::makeArray();
    for (const Person& person : persons) {
        array.add(person.toJson());
    }
    return array;
}

void PersonList::fromJson(const Json::Value& array, const ProfileMap& profiles)
{
    std::vector<Person> loaded;
    const std::uint64_t length = array.getLength();
    loaded.reserve(static_cast<std::size_t>(length));
    // Looked up by hash: a long-lived game may have a great many persons.
    std::unordered_set<std::string> names;
    names.reserve(static_cast<std::size_t>(length));
    for (std::uint64_t i = 0; i < length; ++i) {
        Person person = Person::fromJson(array.get(i));
        // The menu tells persons apart by name alone, so an empty or repeated one
        // could only have come from a hand-edited file.
        if (person.name.empty()) {
            KORVO_THROW(DataException, Format("Person {0} has an empty name") << i);
        }
        if (!names.insert(person.name).second) {
            KORVO_THROW(DataException, Format("Person {0} is listed twice") << Format::clip(person.name));
        }
        const auto profile = profiles.find(person.name);
        if (profile != profiles.end()) {
            person.profile = profile->second.get();
        }
        loaded.push_back(std::move(person));
    }
    persons = std::move(loaded);
}

PersonList::Loaded PersonList::load(const std::string& path, const ProfileMap& profiles, std::size_t seats)
{
    // Only a file that is really absent means "no persons yet". One that is there
    // but cannot be read must fail here, or the next save would replace it with
    // an empty list.
    std::error_code error;
    if (std::filesystem::status(path, error).type() == std::filesystem::file_type::not_found) {
        return {};
    }

    Loaded loaded;
    DataFile::parse(path, [&](const Json::Value& root) {
        PersonList list;
        list.fromJson(root.get("persons"), profiles);
        const Json::Value names = root.get("playing");
        // The list is not changed below, so views of its names stay valid.
        std::unordered_set<std::string_view> known;
        known.reserve(list.persons.size());
        for (const Person& person : list.persons) {
            known.insert(person.name);
        }
        std::unordered_set<std::string> seated;
        std::vector<std::string> notices;
        // The names go in whole, after the text: braces in them are no placeholders.
        const auto leaveOut = [&](const std::string& why, const std::string& name) {
            notices.push_back("...Persons file: " + why + ", left out: " + Format::clip(name));
        };
        for (std::uint64_t i = 0; i < names.getLength(); ++i) {
            const std::string name = names.get(i).asString();
            if (known.count(name) == 0) {
                leaveOut("not among the persons", name);
            } else if (seated.count(name) != 0) {
                leaveOut("listed as playing twice", name);
            } else if (seated.size() >= seats) {
                leaveOut(Format("only {0} can play") << seats, name);
            } else {
                seated.insert(name);
                loaded.playing.push_back(name);
            }
        }
        loaded.notices = std::move(notices);
        persons = std::move(list.persons);
    });
    return loaded;
}

void PersonList::save(const std::string& path, const std::vector<std::string>& playing) const
{
    Json::Value names = Json::Value::makeArray();
    for (const std::string& name : playing) {
        names.add(Json::Value::makeString(name));
    }
    Json::Value root = Json::Value::makeObject();
    root.set("persons", toJson());
    root.set("playing", names);
    Json::Writer(true).writeToFile(path, root);
}

} // namespace Korvo
