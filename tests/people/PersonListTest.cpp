/*
 * Exercises finding, adding and removing persons by name, and the way from the JSON file into the
 * list and back. The larger tests follow one path: a text is written to a temporary folder, load
 * reads it into a list that already holds the person Kept, and the names found afterwards tell
 * whether the content was replaced or left alone. load returns the accepted players together with
 * its notices, and save takes the players as an argument of its own, so a round trip has to carry
 * them from one call to the other. The tests share constants and helpers but no changing state.
 */
#include "people/PersonList.h"
#include "base/Exception.h"
#include "base/File.h"
#include "base/json/JsonWriter.h"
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

// Reduces a list to its names in list order, so that one comparison covers the number of persons,
// their identity and their order.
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
// As many as the menu seats.
const std::size_t SEATS = 15;

// The message of whichever of the program's exceptions action raises.
template <typename Action> std::string errorOf(Action action)
{
    // Catching the base class lets one table of cases mix errors of different exception types.
    // Anything not derived from it passes through and fails the test.
    try {
        action();
    } catch (const Exception& error) {
        return error.getMessage();
    }
    // A fixed text instead of an empty one: a case that expects an error and gets none then fails
    // its prefix comparison and shows why.
    return "<no exception>";
}

} // namespace

TEST(PersonListTest, NamesAreComparedByteForByte)
{
    PersonList list = listOf({"anna", "Anna", "Bo"});
    // getByName gives access to the person inside the list, not to a copy, so the change shows up
    // at index 1 while the similar name at index 0 stays at zero.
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
    // Removing a name that is not in the list is allowed and changes nothing.
    list.remove("Z");
    EXPECT_EQ(names(list), (std::vector<std::string>{"A", "B", "C"}));
    list.remove("B");
    EXPECT_EQ(names(list), (std::vector<std::string>{"A", "C"}));
    list.remove("A");
    list.remove("C");
    EXPECT_TRUE(list.empty());
}

// The map owns the profiles, while a person holds a plain pointer to his. The map is therefore
// declared before the list and outlives it. The 13 properties at the end are the name and the
// twelve statistics; a fourteenth would mean that the pointer or something else had got into the
// file.
TEST(PersonListTest, PersonsGetTheProfileOfTheirName)
{
    PersonList::ProfileMap profiles;
    profiles["Anna"] = std::make_unique<PersonProfile>("Anna", "profiles/Anna/");
    // No person in the fixture has this name, so the entry stays unused. It must not disturb the
    // loading.
    profiles["Nobody"] = std::make_unique<PersonProfile>("Nobody", "profiles/Nobody/");
    PersonList list;
    list.load(FIXTURES + "current.json", profiles, SEATS);
    EXPECT_EQ(list.getByName("Anna").profile, profiles["Anna"].get());
    // The lookup is as exact as the one for persons: anna gets nothing although Anna has a
    // profile.
    EXPECT_EQ(list.getByName("anna").profile, nullptr);
    EXPECT_EQ(list.getByName("Bo-2").profile, nullptr);

    // The profile is not part of the file.
    EXPECT_EQ(list.getByName("Anna").toJson().getPropertyNames().size(), 13u);
}

TEST(PersonListTest, FileRoundTripKeepsTheWriterLayoutByteForByte)
{
    PersonList list;
    const std::vector<std::string> playing = list.load(FIXTURES + "current.json", NO_PROFILES, SEATS).playing;
    EXPECT_EQ(names(list), (std::vector<std::string>{"Anna", "anna", "Bo-2"}));
    // The players keep the order of the file's own playing array, which differs here from the
    // order of the persons. Sorting them or following the list would break the byte comparison
    // below.
    EXPECT_EQ(playing, (std::vector<std::string>{"Bo-2", "Anna"}));
    // The highest value of a signed 32-bit integer has to survive reading and writing unchanged.
    EXPECT_EQ(list.getByName("Bo-2").hits, 2147483647);
    EXPECT_EQ(list.getByName("Bo-2").kills, 0);
    EXPECT_EQ(list.getByName("Anna").assistedDamage, 40);

    TempDir temp;
    const std::string path = temp.file("persons.json");
    list.save(path, playing);
    // Compares spacing, key order and number format as well as the values. Whoever changes the
    // layout of the writer has to change the fixture with it.
    EXPECT_EQ(temp.read(path), temp.read(FIXTURES + "current.json"));
    // A temporary file with this ending left beside the saved one would appear in the listing.
    EXPECT_EQ(File::listDirectory(temp.path().string(), ".tmp"), std::vector<std::string>{});
}

TEST(PersonListTest, OldFileLoadsWithNewStatisticsAtZero)
{
    PersonList list;
    const PersonList::Loaded loaded = list.load(FIXTURES + "old-version.json", NO_PROFILES, SEATS);
    // An unknown player is dropped, a repeated one counted once.
    EXPECT_EQ(loaded.playing, std::vector<std::string>{"Veteran"});
    // Has to be an ASSERT, because the next line reads the first element and must not run on an
    // empty list.
    ASSERT_EQ(list.size(), 1u);
    const Person& veteran = list[0];
    EXPECT_EQ(veteran.kills, 12);
    EXPECT_EQ(veteran.totalGameTime, 1200);
    EXPECT_EQ(veteran.deaths, 0);
    EXPECT_EQ(veteran.assistances, 0);
    EXPECT_EQ(veteran.totalDamage, 0);
    EXPECT_EQ(veteran.assistedDamage, 0);
    // Accuracy is worked out from shots and hits, so this one number covers two more values of the
    // file.
    EXPECT_EQ(veteran.getAccuracy(), 25);
}

TEST(PersonListTest, MissingFileIsNoError)
{
    TempDir temp;
    PersonList list = listOf({"Kept"});
    // The temporary folder is new and has no such file. load then returns no players, raises
    // nothing and leaves the list untouched instead of emptying it.
    EXPECT_TRUE(list.load(temp.file("persons.json"), NO_PROFILES, SEATS).playing.empty());
    EXPECT_EQ(names(list), std::vector<std::string>{"Kept"});
}

// Each refused text must give an error that starts as expected, names the file and leaves Kept in
// place. load may therefore replace the content of the list only after the whole file, including
// playing, has been read and checked.
TEST(PersonListTest, DamagedFileNamesItselfAndKeepsTheList)
{
    // Has the required keys and no optional ones, so it loads on its own. Below it appears twice
    // in one file, where the repeated name is the only fault.
    const std::string person = R"({"name": "A", "shots": 1, "hits": 1, "kills": 1, "wins": 1, "penalties": 1,
        "games": 1, "timeAlive": 1, "totalGameTime": 1})";
    struct Case
    {
        const char* content;
        // The start of the expected error. Empty means that the content has to load.
        std::string message;
    };
    // Some cases depend on the order in which a person's keys are read. With a valid shots, hits
    // is the first key found missing; with a mistyped shots, that error comes before hits is
    // looked for. The number 1e10 fits a double but not a 32-bit integer, while 1e999 fits
    // neither, hence the two different messages about range.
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
        // A new list for each case, so that the result of one text cannot hide that of the next.
        PersonList list = listOf({"Kept"});
        const std::string message = errorOf([&] { list.load(path, NO_PROFILES, SEATS); });
        if (c.message.empty()) {
            EXPECT_EQ(message, "<no exception>") << c.content;
            continue;
        }
        // With 0 as its second argument rfind can match only at the very beginning, which makes
        // this a test for a prefix.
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
        // Both texts are well-formed JSON with the required keys present. What is wrong is the
        // name, used twice in the first and empty in the second, so the error is expected as a
        // DataException. Its wording is left open apart from the path.
        const std::string path = temp.write("persons.json", content);
        PersonList list = listOf({"Kept"});
        const std::string message = messageOf<DataException>([&] { list.load(path, NO_PROFILES, SEATS); });
        EXPECT_NE(message.find("(in file " + path + ")"), std::string::npos) << message;
        EXPECT_EQ(names(list), std::vector<std::string>{"Kept"});
    }
}

// Among many persons a repeated name is still found, wherever it is, and it is
// the second comer that is refused; names that differ in one byte are two
// persons. A long name is quoted short.
TEST(PersonListTest, ARepeatedNameAmongManyPersonsIsFound)
{
    // Builds the file from Person::toJson, so the persons have all their keys and a case can fail
    // only over names. The playing array is empty but must be there, since load refuses a file
    // without it.
    const auto fileOf = [](const std::vector<std::string>& personNames) {
        Json::Value persons = Json::Value::makeArray();
        for (const std::string& name : personNames) {
            persons.add(Person(name).toJson());
        }
        Json::Value root = Json::Value::makeObject();
        root.set("persons", persons);
        root.set("playing", Json::Value::makeArray());
        return Json::Writer(false).writeToString(root);
    };
    std::vector<std::string> many;
    for (int i = 0; i < 5000; ++i) {
        many.push_back("P" + std::to_string(i));
    }
    // Far longer than what a message quotes: the expected text has the first 40 bytes, then an
    // ellipsis, which is three bytes in UTF-8.
    const std::string longName(500, 'L');
    struct Case
    {
        std::string name;
        std::vector<std::string> persons;
        std::string message; // empty: loads
    };
    std::vector<Case> cases = {
        {"distinct", many, ""},
        {"case and trailing blank differ", {"ada", "Ada", "Ada "}, ""},
        {"last repeats first", many, "Person P0 is listed twice"},
        {"neighbours", {"A", "B", "B", "C"}, "Person B is listed twice"},
        {"long name",
         {longName, "x", longName},
         "Person " + longName.substr(0, 40) + "\xE2\x80\xA6 is listed twice"},
    };
    // Index 2 is the case "last repeats first", so this line depends on the order of the table.
    // Its copy of many becomes 5001 entries long, with the two P0 at the far ends, while the copy
    // in "distinct" stays without a repetition.
    cases[2].persons.push_back("P0");
    TempDir temp;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = temp.write("persons.json", fileOf(c.persons));
        PersonList list = listOf({"Kept"});
        const std::string message = errorOf([&] { list.load(path, NO_PROFILES, SEATS); });
        if (c.message.empty()) {
            EXPECT_EQ(message, "<no exception>");
            // The accepted persons replace Kept and stand in the order of the file.
            EXPECT_EQ(names(list), c.persons);
        } else {
            EXPECT_EQ(message, c.message + " (in file " + path + ")");
            EXPECT_EQ(names(list), std::vector<std::string>{"Kept"});
        }
    }
}

TEST(PersonListTest, TheFileGivesNoMoreThanTheGameHolds)
{
    // A person with every count at c; the file's numbers are 32 bits.
    const auto person = [](const std::string& name, const std::string& c = "1") {
        // The count is pasted in as text, so a case can write a number that a Person could not
        // hold, such as 2147483648. assistances and assistedDamage are left out, which is allowed
        // because they are optional.
        return R"({"name": ")" + name + R"(", "shots": )" + c + R"(, "hits": )" + c + R"(, "kills": )" + c +
               R"(, "deaths": )" + c + R"(, "wins": )" + c + R"(, "penalties": )" + c + R"(, "games": )" + c +
               R"(, "timeAlive": )" + c + R"(, "totalGameTime": )" + c + R"(, "totalDamage": )" + c + "}";
    };
    // The second argument is the inside of the playing array and has to bring its own quotes and
    // commas.
    const auto file = [](const std::vector<std::string>& persons, const std::string& playing) {
        std::string text = R"({"persons": [)";
        for (std::size_t i = 0; i < persons.size(); ++i) {
            text += (i == 0 ? "" : ", ") + persons[i];
        }
        return text + R"(], "playing": [)" + playing + "]}";
    };
    // Two persons more than SEATS: P0 to P14 fit, P15 and P16 are left over.
    std::vector<std::string> seventeen;
    std::string allOfThem;
    std::vector<std::string> firstFifteen;
    for (int i = 0; i < 17; ++i) {
        const std::string name = "P" + std::to_string(i);
        seventeen.push_back(person(name));
        allOfThem += (i == 0 ? "\"" : ", \"") + name + "\"";
        if (i < 15) {
            firstFifteen.push_back(name);
        }
    }
    const std::string PREFIX = "...Persons file: ";
    struct Case
    {
        const char* what;
        std::string content;
        // The players that remain, in file order, and one notice for each entry left out, in the
        // order in which the entries are met.
        std::vector<std::string> playing;
        std::vector<std::string> notices;
        // When the file is refused: the start of the message.
        std::string error;
    };
    // The repeated player case fixes the order of the checks. Its array has 19 entries: P0 twice,
    // then P0 to P16. The first P0 takes a seat, the next two are reported as repeated and take
    // none, P1 to P14 fill the seats up to 15, and P15 and P16 find none. Counting entries instead
    // of accepted players would leave out P13 and P14 too. Names such as {0} and {1} look like
    // placeholders and must appear in messages unchanged.
    const Case cases[] = {
        {"more players than seats",
         file(seventeen, allOfThem),
         firstFifteen,
         {PREFIX + "only 15 can play, left out: P15", PREFIX + "only 15 can play, left out: P16"},
         ""},
        {"a player twice",
         file({person("A"), person("B")}, R"("A", "B", "A", "A")"),
         {"A", "B"},
         {PREFIX + "listed as playing twice, left out: A", PREFIX + "listed as playing twice, left out: A"},
         ""},
        {"a player who is no person",
         file({person("A")}, R"("Nobody", "A", "a", "{0}")"),
         {"A"},
         {PREFIX + "not among the persons, left out: Nobody", PREFIX + "not among the persons, left out: a",
          PREFIX + "not among the persons, left out: {0}"},
         ""},
        {"a repeated player is no reason to leave out one who fits",
         file(seventeen, R"("P0", "P0", )" + allOfThem),
         firstFifteen,
         {PREFIX + "listed as playing twice, left out: P0", PREFIX + "listed as playing twice, left out: P0",
          PREFIX + "only 15 can play, left out: P15", PREFIX + "only 15 can play, left out: P16"},
         ""},
        {"counts at the top", file({person("A", "2147483647")}, R"("A")"), {"A"}, {}, ""},
        {"a count above the top",
         file({person("A", "2147483648")}, ""),
         {},
         {},
         "Number out of the integer range: 2147483648"},
        {"a negative count",
         file({person("{1}", "0"), person("B", "-1")}, ""),
         {},
         {},
         "Person B has a negative shots: -1"},
        {"a negative optional count",
         file({R"({"name": "C", "shots": 0, "hits": 0, "kills": 0, "wins": 0, "penalties": 0, "games": 0,
               "timeAlive": 0, "totalGameTime": 0, "assistedDamage": -2147483648})"},
              ""),
         {},
         {},
         "Person C has a negative assistedDamage: -2147483648"},
    };
    TempDir temp;
    for (const Case& c : cases) {
        const std::string path = temp.write("persons.json", c.content);
        PersonList list = listOf({"Kept"});
        if (!c.error.empty()) {
            const std::string message = errorOf([&] { list.load(path, NO_PROFILES, SEATS); });
            EXPECT_EQ(message.rfind(c.error, 0), 0u) << c.what << " gave " << message;
            EXPECT_NE(message.find("(in file " + path + ")"), std::string::npos) << message;
            EXPECT_EQ(names(list), std::vector<std::string>{"Kept"}) << c.what;
            continue;
        }
        const PersonList::Loaded loaded = list.load(path, NO_PROFILES, SEATS);
        EXPECT_EQ(loaded.playing, c.playing) << c.what;
        EXPECT_EQ(loaded.notices, c.notices) << c.what;
        // What was kept is saved and read back as it is, without a word.
        const std::string saved = temp.file("saved.json");
        list.save(saved, loaded.playing);
        // Starts empty, so what it holds afterwards comes from the saved file alone.
        PersonList again;
        const PersonList::Loaded reread = again.load(saved, NO_PROFILES, SEATS);
        EXPECT_EQ(reread.playing, c.playing) << c.what;
        EXPECT_TRUE(reread.notices.empty()) << c.what;
        // Comparing the written form of both lists covers the statistics as well as the names and
        // their order.
        EXPECT_EQ(Json::Writer(false).writeToString(again.toJson()),
                  Json::Writer(false).writeToString(list.toJson()))
            << c.what;
    }
}

TEST(PersonListTest, UnreadableFileIsAnErrorNotAnEmptyList)
{
    // Taking it for missing would let the next save wipe the statistics.
    TempDir temp;
    // A folder of that name exists but cannot be read as a file, which sets it apart from the
    // missing file that load accepts.
    std::filesystem::create_directory(temp.file("persons.json"));
    PersonList list;
    EXPECT_THROW(list.load(temp.file("persons.json"), NO_PROFILES, SEATS), IoException);
}

TEST(PersonListTest, FailedSaveLeavesTheOldFile)
{
    TempDir temp;
    const std::string path = temp.write("persons.json", "old statistics");
    // The writer refuses a string it could not read back, halfway through the file.
    PersonList list = listOf({"A", "B\"quote", "C"});
    // The quote is in the second of three names, so the failure comes when part of the content has
    // already been produced. The old file must not have been touched by then.
    EXPECT_THROW(list.save(path, {"A"}), JsonException);
    EXPECT_EQ(temp.read(path), "old statistics");
    EXPECT_EQ(File::listDirectory(temp.path().string(), ".tmp"), std::vector<std::string>{});

    // With no folder to write into, the failure is one of input and output, and save must report
    // it instead of returning as if the file were there.
    EXPECT_THROW(listOf({"A"}).save(temp.file("no-such-folder/persons.json"), {}), IoException);
}
