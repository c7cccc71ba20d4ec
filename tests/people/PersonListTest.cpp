#include "people/PersonList.h"
#include "base/Exception.h"
#include "people/PersonProfile.h"
#include "support/ErrorMessage.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Korvo;
using Korvo::Testing::messageOf;
using Korvo::Testing::TempDir;

namespace {

const std::string FIXTURES = KORVO_FIXTURES_DIR "/persons/";

std::vector<std::string> names(const PersonList& list)
{
    std::vector<std::string> result;
    for (const Person& person : list) {
        result.push_back(person.name);
    }
    return result;
}

PersonList listOf(std::initializer_list<const char*> personNames)
{
    PersonList list;
    for (const char* name : personNames) {
        list.add(Person(name));
    }
    return list;
}

const PersonList::ProfileMap NO_PROFILES;

// The message of whichever of the program's exceptions action raises.
template <typename Action> std::string errorOf(Action action)
{
    try {
        action();
    } catch (const Exception& error) {
        return error.getMessage();
    }
    return "<no exception>";
}

} // namespace

TEST(PersonListTest, NamesAreComparedByteForByte)
{
    PersonList list = listOf({"anna", "Anna", "Bo"});
    list.getByName("Anna").kills = 5;
    EXPECT_EQ(list[0].kills, 0);
    EXPECT_EQ(list[1].kills, 5);
    EXPECT_TRUE(list.contains("anna"));
    EXPECT_FALSE(list.contains("ANNA"));
    EXPECT_FALSE(list.contains("Anna "));
    EXPECT_EQ(messageOf<GameException>([&] { list.getByName("ANNA"); }), "Unknown person: ANNA");
}

TEST(PersonListTest, RemoveTakesTheNamedPersonOnly)
{
    PersonList list = listOf({"A", "B", "C"});
    list.remove("Z");
    EXPECT_EQ(names(list), (std::vector<std::string>{"A", "B", "C"}));
    list.remove("B");
    EXPECT_EQ(names(list), (std::vector<std::string>{"A", "C"}));
    list.remove("A");
    list.remove("C");
    EXPECT_TRUE(list.empty());
}

TEST(PersonListTest, PersonsGetTheProfileOfTheirName)
{
    PersonList::ProfileMap profiles;
    profiles["Anna"] = std::make_unique<PersonProfile>("Anna", "profiles/Anna/");
    profiles["Nobody"] = std::make_unique<PersonProfile>("Nobody", "profiles/Nobody/");
    PersonList list;
    list.load(FIXTURES + "current.json", profiles);
    EXPECT_EQ(list.getByName("Anna").profile, profiles["Anna"].get());
    EXPECT_EQ(list.getByName("anna").profile, nullptr);
    EXPECT_EQ(list.getByName("Bo-2").profile, nullptr);

    // The profile is not part of the file.
    EXPECT_EQ(list.getByName("Anna").toJson().getPropertyNames().size(), 13u);
}

TEST(PersonListTest, FileRoundTripKeepsTheWriterLayoutByteForByte)
{
    PersonList list;
    const std::vector<std::string> playing = list.load(FIXTURES + "current.json", NO_PROFILES);
    EXPECT_EQ(names(list), (std::vector<std::string>{"Anna", "anna", "Bo-2"}));
    EXPECT_EQ(playing, (std::vector<std::string>{"Bo-2", "Anna"}));
    EXPECT_EQ(list.getByName("Bo-2").hits, 2147483647);
    EXPECT_EQ(list.getByName("Bo-2").kills, -2147483648);
    EXPECT_EQ(list.getByName("Anna").assistedDamage, 40);

    TempDir temp;
    const std::string path = temp.file("persons.json");
    list.save(path, playing);
    EXPECT_EQ(temp.read(path), temp.read(FIXTURES + "current.json"));
    EXPECT_FALSE(temp.exists("persons.json.tmp"));
}

TEST(PersonListTest, OldFileLoadsWithNewStatisticsAtZero)
{
    PersonList list;
    const std::vector<std::string> playing = list.load(FIXTURES + "old-version.json", NO_PROFILES);
    // An unknown player is dropped, a repeated one counted once.
    EXPECT_EQ(playing, std::vector<std::string>{"Veteran"});
    ASSERT_EQ(list.size(), 1u);
    const Person& veteran = list[0];
    EXPECT_EQ(veteran.kills, 12);
    EXPECT_EQ(veteran.totalGameTime, 1200);
    EXPECT_EQ(veteran.deaths, 0);
    EXPECT_EQ(veteran.assistances, 0);
    EXPECT_EQ(veteran.totalDamage, 0);
    EXPECT_EQ(veteran.assistedDamage, 0);
    EXPECT_EQ(veteran.getAccuracy(), 25);
}

TEST(PersonListTest, MissingFileIsNoError)
{
    TempDir temp;
    PersonList list = listOf({"Kept"});
    EXPECT_TRUE(list.load(temp.file("persons.json"), NO_PROFILES).empty());
    EXPECT_EQ(names(list), std::vector<std::string>{"Kept"});
}

TEST(PersonListTest, DamagedFileNamesItselfAndKeepsTheList)
{
    const std::string person = R"({"name": "A", "shots": 1, "hits": 1, "kills": 1, "wins": 1, "penalties": 1,
        "games": 1, "timeAlive": 1, "totalGameTime": 1})";
    struct Case
    {
        const char* content;
        std::string message;
    };
    const Case cases[] = {
        {"", "Insufficient data in input stream"},
        {R"({"persons": [)", "Insufficient data in input stream"},
        {R"({"persons": [{"name": "A", "shots": 1}], "playing": []})", "Property hits not found"},
        {R"({"persons": [], "playing": []})"
         "\n",
         ""},
        {R"({"persons": {}, "playing": []})", "Invalid JSON value type - expected: Array, got: Object"},
        {R"({"persons": []})", "Property playing not found"},
        {R"({"persons": [], "playing": [1]})", "Invalid JSON value type - expected: String, got: Number"},
        {R"({"persons": [{"name": "A", "shots": "1"}], "playing": []})",
         "Invalid JSON value type - expected: Number, got: String"},
        {R"({"persons": [{"name": "A", "shots": 1e10}], "playing": []})",
         "Number out of the integer range: "},
        {R"({"persons": [{"name": "A", "shots": -}], "playing": []})", "Invalid number (in file "},
        {R"({"persons": [{"name": "A", "shots": 1e999}], "playing": []})", "Number out of range (in file "},
        {R"({"persons": [,], "playing": []})", "Invalid value type found, starting with: ,"},
        {R"([])", "Invalid JSON value type - expected: Object, got: Array"},
    };
    TempDir temp;
    for (const Case& c : cases) {
        const std::string path = temp.write("persons.json", c.content);
        PersonList list = listOf({"Kept"});
        const std::string message = errorOf([&] { list.load(path, NO_PROFILES); });
        if (c.message.empty()) {
            EXPECT_EQ(message, "<no exception>") << c.content;
            continue;
        }
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.content << " gave " << message;
        EXPECT_NE(message.find("(in file " + path + ")"), std::string::npos) << message;
        EXPECT_EQ(names(list), std::vector<std::string>{"Kept"}) << c.content;
    }

    // Names are how the menu tells persons apart.
    for (const std::string& content :
         {R"({"persons": [)" + person + "," + person + R"(], "playing": []})",
          R"({"persons": [)" + std::string(R"({"name": "", "shots": 1, "hits": 1, "kills": 1, "wins": 1,
              "penalties": 1, "games": 1, "timeAlive": 1, "totalGameTime": 1})") +
              R"(], "playing": []})"}) {
        const std::string path = temp.write("persons.json", content);
        PersonList list = listOf({"Kept"});
        const std::string message = messageOf<DataException>([&] { list.load(path, NO_PROFILES); });
        EXPECT_NE(message.find("(in file " + path + ")"), std::string::npos) << message;
        EXPECT_EQ(names(list), std::vector<std::string>{"Kept"});
    }
}

TEST(PersonListTest, UnreadableFileIsAnErrorNotAnEmptyList)
{
    // Taking it for missing would let the next save wipe the statistics.
    TempDir temp;
    std::filesystem::create_directory(temp.file("persons.json"));
    PersonList list;
    EXPECT_THROW(list.load(temp.file("persons.json"), NO_PROFILES), IoException);
}

TEST(PersonListTest, FailedSaveLeavesTheOldFile)
{
    TempDir temp;
    const std::string path = temp.write("persons.json", "old statistics");
    // The writer refuses a string it could not read back, halfway through the file.
    PersonList list = listOf({"A", "B\"quote", "C"});
    EXPECT_THROW(list.save(path, {"A"}), JsonException);
    EXPECT_EQ(temp.read(path), "old statistics");
    EXPECT_FALSE(temp.exists("persons.json.tmp"));

    EXPECT_THROW(listOf({"A"}).save(temp.file("no-such-folder/persons.json"), {}), IoException);
}
