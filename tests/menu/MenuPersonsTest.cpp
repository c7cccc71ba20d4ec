/*
 * Checks how the menu keeps the persons' statistics: the table row made for one person, the split
 * of the loaded names into a persons list and a players list, and the saving of both to
 * data/persons.json. A typical test puts JSON on disk, calls initialize(), acts on the menu, then
 * looks at the raw file or lets another Menu load it. Keys that answer a question must be queued
 * before the call that asks it. The first menu initialized holds the file, and a later one in the
 * same folder can read but not save. A failed read blocks saving until a load succeeds, while a
 * failed write is reported once and tried again at the next save.
 */
#include "base/Exception.h"
#include "base/Utf8.h"
#include "gui/Label.h"
#include "menu/Menu.h"
#include "platform/LruFontCache.h"
#include "support/ConsoleLog.h"
#include "support/ErrorMessage.h"
#include "support/MenuFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace Korvo;

namespace {

using Strings = std::vector<std::string>;

// Cy lacks deaths, assistances, totalDamage and assistedDamage, which a load must take as zero.
// The playing list names Nobody, who is not among the persons and must be dropped, and leaves out
// Bo, who therefore stays in the persons list. Tests also compare the file with this exact text to
// see whether a save took place, because the menu's own output is laid out differently.
const std::string TWO_PERSONS = R"({"persons": [
    {"name": "Ada", "shots": 9, "hits": 7, "kills": 2, "deaths": 1, "assistances": 1, "wins": 1, "penalties": 0,
     "games": 3, "timeAlive": 60, "totalGameTime": 89, "totalDamage": 150, "assistedDamage": 20},
    {"name": "Bo", "shots": 0, "hits": 0, "kills": 0, "deaths": 0, "assistances": 0, "wins": 0, "penalties": 0,
     "games": 0, "timeAlive": 0, "totalGameTime": 0, "totalDamage": 0, "assistedDamage": 0},
    {"name": "Cy", "shots": 4, "hits": 1, "kills": 3, "wins": 2, "penalties": 1, "games": 2, "timeAlive": 100,
     "totalGameTime": 90}
  ], "playing": ["Cy", "Nobody", "Ada"]})";

// GoogleTest builds a new fixture object for each test, so the menu starts unloaded. Each test
// calls initialize() itself, after it has put the file it needs in place.
class MenuPersonsTest : public Testing::MenuFixture
{
};

} // namespace

TEST(MenuTableTest, RowsAlignTheirColumns)
{
    // The numbers show which figures are cut and how points add up: 7 hits of 9 shots are 77.8
    // percent and appear as 77%, 60 of 89 seconds alive give 67%, and the points are 2 kills + 1
    // win + 1 assistance - 0 penalties = 4.
    Person ada("Ada");
    ada.games = 3;
    ada.wins = 1;
    ada.shots = 9;
    ada.hits = 7;
    ada.kills = 2;
    ada.assistances = 1;
    ada.timeAlive = 60;
    ada.totalGameTime = 89;
    ada.totalDamage = 150;
    ada.assistedDamage = 20;
    // With no shots the accuracy must come out as 0% instead of dividing by zero. The 90 seconds
    // give 2m where Ada's 89 give 1m, so minutes are rounded to the nearest. Two penalties and
    // nothing else make -2 points.
    Person never("NeverShot");
    never.games = 1;
    never.totalGameTime = 90;
    never.penalties = 2;
    const struct
    {
        // The name {1} looks like a format placeholder and must be printed as it stands.
        // Bartholomew has 11 letters for a column of 10, so 9 letters and a ~ are shown.
        Person person;
        std::string row;
    } cases[] = {
        {ada, "Ada        |     3 |    1 |     9 |  77% |     2 |       1 |   0 |   4 |   67% |  150|   20|  "
              " 1m "},
        {never, "NeverShot  |     1 |    0 |     0 |   0% |     0 |       0 |   2 |  -2 |    0% |    0|    "
                "0|   2m "},
        {Person("{1}"), "{1}        |     0 |    0 |     0 |   0% |     0 |       0 |   0 |   0 |    0% |    "
                        "0|    0|   0m "},
        // Characters, not bytes, fill the name's column.
        {Person("\xc5\xbd"
                "ofie"),
         "\xc5\xbd"
         "ofie      |     0 |    0 |     0 |   0% |     0 |       0 |   0 |   0 |    0% |    0|    0|   0m "},
        {Person("Bartholomew"), "Bartholom~ |     0 |    0 |     0 |   0% |     0 |       0 |   0 |   0 |    "
                                "0% |    0|    0|   0m "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Menu::tableRow(c.person), c.row) << c.person.name;
    }
}

TEST(MenuTableTest, HugeCountsKeepTheColumnsUnderTheirHeaders)
{
    // Ten letters fill the name column exactly, so this name is neither padded nor cut.
    Person huge("Maximilian");
    // Penalties are left out so that nothing is taken from the points: kills, assistances and wins
    // add up to 3 * 2147483647 = 6442450941, shown as 6G. That sum does not fit in 32 bits, and
    // neither does hits times 100 for the accuracy.
    for (Statistic* counter :
         {&huge.shots, &huge.hits, &huge.kills, &huge.deaths, &huge.assistances, &huge.wins, &huge.games,
          &huge.timeAlive, &huge.totalGameTime, &huge.totalDamage, &huge.assistedDamage}) {
        *counter += 2147483647;
    }
    // Penalties alone drive the points to the other extreme, where the minus sign needs room in
    // the column too.
    Person negative("Pen");
    negative.penalties += 2147483647;
    const std::string header = Menu::TABLE_HEADER;
    // Where the columns part, and the one header each damage number has.
    const auto bars = [](const std::string& text) {
        // Byte offsets are enough here because the names compared are plain ASCII; the UTF-8 test
        // further down counts characters instead.
        std::vector<std::size_t> at;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '|') {
                at.push_back(i);
            }
        }
        return at;
    };
    EXPECT_NE(header.find("| Dmg.|A.Dmg|"), std::string::npos);
    for (const Person& person : {huge, negative, Person("Bo")}) {
        const std::string row = Menu::tableRow(person);
        EXPECT_EQ(bars(row), bars(header)) << row;
        EXPECT_LE(row.size(), 98u) << "97 characters show in the table, then a blank";
    }
    // Too wide for their columns, they are shown in millions and billions.
    EXPECT_EQ(Menu::tableRow(huge),
              "Maximilian | 2147M |2147M | 2147M | 100% | 2147M |   2147M |   0 |  6G |  "
              "100% |2147M|2147M| 35Mm ");
    // Offset 59 is the bar before the penalties, and 12 characters cover that column and the
    // points. 2147M is too wide for either, so billions are used.
    EXPECT_EQ(Menu::tableRow(negative).substr(59, 12), "|  2G | -2G ") << Menu::tableRow(negative);
}

TEST_F(MenuPersonsTest, TheFileFillsTheListsAndTheSortedTable)
{
    writePersons(TWO_PERSONS);
    menu.initialize();
    EXPECT_EQ(menu.getPersonNames(), Strings{"Bo"});
    EXPECT_EQ(menu.getPlayerNames(), (Strings{"Cy", "Ada"}));
    EXPECT_EQ(menu.getPlayerCountLabel().getCaption(), "Players     2");
    ASSERT_EQ(menu.getTable().size(), 3);
    // Cy and Ada both have 4 points; Cy has more wins.
    EXPECT_EQ(menu.getTable().getItem(0).substr(0, 4), "Cy  ");
    // Cy has 3 kills + 2 wins - 1 penalty = 4 points and Ada has 2 + 1 + 1 assistance = 4, so the
    // wins, 2 against 1, decide the order.
    EXPECT_EQ(menu.getTable().getItem(1).substr(0, 4), "Ada ");
    EXPECT_EQ(menu.getTable().getItem(2).substr(0, 4), "Bo  ");
    EXPECT_EQ(menu.getPersons().getByName("Ada").profile, menu.getPersonProfile("Ada"));
    EXPECT_EQ(menu.getPersons().getByName("Cy").deaths, 0) << "written by an older version";
}

TEST_F(MenuPersonsTest, LeavingTheMenuSavesPersonsAndPlayersInOrder)
{
    writePersons(TWO_PERSONS);
    menu.initialize();
    // Bo is the only entry in the persons list, so index 0 moves him behind Cy and Ada in the
    // players list. Pushing and popping the menu then makes it save as it is left.
    menu.addPlayer(0);
    Context::push(menu);
    Context::pop();

    Menu reread(services.service, services.events);
    reread.initialize();
    EXPECT_EQ(reread.getPlayerNames(), (Strings{"Cy", "Ada", "Bo"}));
    EXPECT_EQ(reread.getPersons().getByName("Ada").totalDamage, 150);
    EXPECT_EQ(reread.getPersons().getByName("Cy").assistances, 0);
}

TEST_F(MenuPersonsTest, ClearingAsksThenZeroesAndSaves)
{
    writePersons(TWO_PERSONS);
    menu.initialize();
    // The answer is queued first because keyEvent() asks its question and takes the reply within
    // the same call.
    services.events.key('n');
    menu.keyEvent(KeyPressEvent(Key::F3, false, 0));
    EXPECT_EQ(menu.getPersons().getByName("Ada").kills, 2);
    // It asks about everybody's statistics, not about deleting a person.
    bool asked = false;
    // The question is gone by the time keyEvent() returns, so its text is looked up among the
    // strings the global font cache still holds.
    for (const LruFontCache::Entry& entry : LruFontCache::global().getEntries()) {
        asked = asked || entry.text == "Clear all statistics? (Y/N)";
    }
    EXPECT_TRUE(asked);
    EXPECT_EQ(readPersons(), TWO_PERSONS);

    services.events.key('y');
    menu.keyEvent(KeyPressEvent(Key::F3, false, 0));
    // A person fresh from the constructor has zero in each counter, so equal rows mean that each
    // figure the table shows was cleared while the name stayed.
    for (const Person& person : menu.getPersons()) {
        EXPECT_EQ(Menu::tableRow(person), Menu::tableRow(Person(person.name))) << person.name;
    }
    // Ada's 2 kills are gone from the file without the menu being left, so clearing saves at once.
    EXPECT_EQ(readPersons().find("\"kills\": 2"), std::string::npos);
    EXPECT_NE(readPersons().find("\"Cy\""), std::string::npos);
}

TEST_F(MenuPersonsTest, DeletingAPersonAsksFirst)
{
    writePersons(TWO_PERSONS);
    menu.initialize();
    addPersons({"Dan"});
    menu.getPersonsList().selectItem(1);
    services.events.key('n');
    menu.deletePerson();
    EXPECT_EQ(menu.getPersonNames(), (Strings{"Bo", "Dan"}));
    // The key a confirms the deletion, where n kept Dan. The table then has three rows again: Ada,
    // Bo and Cy.
    services.events.key('a');
    menu.deletePerson();
    EXPECT_EQ(menu.getPersonNames(), Strings{"Bo"});
    EXPECT_FALSE(menu.getPersons().contains("Dan"));
    EXPECT_EQ(menu.getTable().size(), 3);
    // Nothing selected: no question is asked.
    menu.getPersonsList().selectItem(-1);
    menu.deletePerson();
}

TEST_F(MenuPersonsTest, NoFileStartsEmptyAndTheFirstSaveWritesIt)
{
    menu.initialize();
    EXPECT_TRUE(menu.getPersonNames().empty());
    // A missing file counts as an empty list and not as a failed read, and loading does not create
    // it. That is why the save below is allowed to write.
    EXPECT_FALSE(services.directory.exists("data/persons.json"));
    addPersons({"Ada"});
    menu.savePersonData();
    EXPECT_NE(readPersons().find("\"Ada\""), std::string::npos);
}

TEST_F(MenuPersonsTest, ADamagedFileIsReportedAndNeverOverwritten)
{
    // This is valid JSON, but hits is a required property, unlike deaths or assistances, which
    // Cy's entry may lack.
    const std::string damaged = R"({"persons": [{"name": "Ada", "shots": 9}], "playing": []})";
    writePersons(damaged);
    const std::string message = Testing::messageOf<JsonException>([&] { menu.initialize(); });
    EXPECT_EQ(message, "Property hits not found (in file data/persons.json)");
    EXPECT_TRUE(menu.hasFailedPersonData());

    // Neither the end of a round, nor closing the menu, nor clearing puts an
    // empty list in place of the statistics that are still in the file.
    menu.savePersonData();
    menu.saveAfterRound();
    EXPECT_EQ(readPersons(), damaged);
    EXPECT_NE(
        Testing::consoleLog(services.console)
            .find("...Not saving the persons: data/persons.json could not be read and is left as it is\n"),
        std::string::npos);

    // Once the file is mended and read, saving works again.
    writePersons(TWO_PERSONS);
    // A successful load lifts the block on saving. The text differs from TWO_PERSONS afterwards
    // because the save wrote the file in the menu's own layout.
    menu.loadPersonData("data/persons.json");
    EXPECT_FALSE(menu.hasFailedPersonData());
    menu.savePersonData();
    EXPECT_NE(readPersons(), TWO_PERSONS);
    EXPECT_NE(readPersons().find("\"Bo\""), std::string::npos);
}

namespace {

std::size_t countOf(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    // The search resumes one character after each match, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

} // namespace

TEST_F(MenuPersonsTest, AFailedSaveIsToldOnceAndPlayGoesOn)
{
    menu.initialize();
    addPersons({"Ada"});
    // A folder where the file should be: the writer cannot replace it.
    std::filesystem::create_directories(services.directory.file("data/persons.json/kept"));
    // Neither the end of a round nor the menu closing (F1, quitting) ends the program.
    EXPECT_NO_THROW(menu.saveAfterRound());
    EXPECT_NO_THROW(menu.savePersonData());
    EXPECT_NO_THROW(menu.saveAfterRound());
    const std::string notice =
        "Statistics cannot be saved: Unable to replace file: data/persons.json (Is a directory)";
    // Three saves have failed by now, yet the log has one line, since an unchanged problem is not
    // reported again.
    EXPECT_EQ(countOf(Testing::consoleLog(services.console), "..." + notice + "\n"), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(services.directory.file("data/persons.json/kept")));

    // The box comes at the menu's next step, once; a key takes it away.
    const auto boxes = [&] {
        std::size_t count = 0;
        for (const RecordingRenderer::Call& call : services.scope.renderer.calls("frame")) {
            // The notice's box is recognised by its width, which follows from the text: 86
            // characters give 8 * 86 + 60 = 748.
            count += call.vectors.at(1).x == float(8 * notice.size() + 60);
        }
        return count;
    };
    // The box waits for a key inside update(), so the key must already be queued.
    services.events.key('x');
    menu.update(1.0f / 90.0f);
    EXPECT_EQ(boxes(), 1u);
    menu.update(1.0f / 90.0f);
    EXPECT_EQ(boxes(), 1u);

    // Once the way is free, the next save writes everything and says so.
    std::filesystem::remove_all(services.directory.file("data/persons.json"));
    menu.savePersonData();
    EXPECT_NE(readPersons().find("\"Ada\""), std::string::npos);
    EXPECT_EQ(countOf(Testing::consoleLog(services.console),
                      "...Statistics are saved again in data/persons.json\n"),
              1u);
    EXPECT_EQ(menu.getPersonsFile().getProblem(), "");
}

TEST_F(MenuPersonsTest, ASecondGameInTheFolderPlaysButNeverWrites)
{
    writePersons(TWO_PERSONS);
    menu.initialize();
    // The order matters: the first menu was initialized before this one and so already holds the
    // file.
    Menu second(services.service, services.events);
    second.initialize();
    const std::string notice =
        "Statistics are not saved: another game in this folder holds data/persons.json";
    EXPECT_EQ(countOf(Testing::consoleLog(services.console), "..." + notice + "\n"), 1u);
    EXPECT_EQ(second.getPersonsFile().getProblem(), notice);
    EXPECT_EQ(second.getPersonNames(), (Strings{"Bo"})) << "it plays with what is in the file";

    second.savePersonData();
    second.saveAfterRound();
    EXPECT_EQ(readPersons(), TWO_PERSONS);
    menu.savePersonData();
    EXPECT_NE(readPersons(), TWO_PERSONS) << "the first game goes on saving";
}

// UTF-8 names of every width and the broken bytes of a damaged file load, line
// up in the table by characters and are saved again byte for byte.
TEST_F(MenuPersonsTest, Utf8AndBrokenNamesLoadLineUpAndAreSavedByteForByte)
{
    // The names have characters of two, three and four bytes, then a lead byte without its
    // continuation, then bytes that are not valid UTF-8. The emoji's literal is split because a
    // hex escape would otherwise swallow the letters of Ada as further digits.
    const Strings names = {"\xc3\x86r\xc3\xb8",
                           "\xc5\xbdofie",
                           "\xe6\x97\xa5\xe6\x9c\xac",
                           "\xf0\x9f\x98\x80"
                           "Ada",
                           "Bad\xc3",
                           "\xff\xfe\xed\xa0\xbd"};
    std::string file = R"({"persons": [)";
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The bytes go in raw, without escapes. After Bad\xc3 the closing quote comes where a
        // continuation byte is expected, so a parser that trusted the lead byte would run past the
        // end of the string.
        file += std::string(i ? "," : "") + R"({"name": ")" + names[i] +
                R"(", "shots": 0, "hits": 0, "kills": 0, "wins": 0, "penalties": 0, "games": 0,
                "timeAlive": 0, "totalGameTime": 0})";
    }
    file += R"(], "playing": [")" + names[0] + R"(", ")" + names[4] + R"("]})";
    writePersons(file);
    menu.initialize();
    EXPECT_EQ(menu.getPlayerNames(), (Strings{names[0], names[4]}));
    EXPECT_EQ(menu.getPersonNames(), (Strings{names[1], names[2], names[3], names[5]}));

    // The column bars sit where the header has them, counted in characters.
    const auto bars = [](const std::string& text) {
        std::vector<std::size_t> at;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '|') {
                // The byte for | never occurs inside a multi-byte character, so a scan by bytes
                // finds the real bars, and the length of the text before each one gives its
                // column. The first name has 5 bytes but 3 characters, so its first bar is at byte
                // 13 and column 11.
                at.push_back(Utf8::length(text.substr(0, i)));
            }
        }
        return at;
    };
    ASSERT_EQ(menu.getTable().size(), int(names.size()));
    for (int row = 0; row < menu.getTable().size(); ++row) {
        EXPECT_EQ(bars(menu.getTable().getItem(row)), bars(Menu::TABLE_HEADER))
            << menu.getTable().getItem(row);
    }

    menu.savePersonData();
    Menu reread(services.service, services.events);
    reread.initialize();
    EXPECT_EQ(reread.getPlayerNames(), menu.getPlayerNames());
    EXPECT_EQ(reread.getPersonNames(), menu.getPersonNames());
    for (const std::string& name : names) {
        // Finding the same bytes between quotes shows that the save neither escaped nor replaced
        // the broken ones.
        EXPECT_NE(readPersons().find("\"" + name + "\""), std::string::npos) << name;
    }
}

TEST_F(MenuPersonsTest, AFileOfAnOlderVersionLoadsAndIsWrittenInFull)
{
    writePersons(services.directory.read(KORVO_FIXTURES_DIR "/persons/old-version.json"));
    menu.initialize();
    // An unknown player is dropped, a repeated one counted once.
    EXPECT_EQ(menu.getPlayerNames(), Strings{"Veteran"});
    EXPECT_TRUE(menu.getPersonNames().empty());
    ASSERT_EQ(menu.getTable().size(), 1);
    EXPECT_EQ(
        menu.getTable().getItem(0),
        "Veteran    |    20 |    5 |   120 |  25% |    12 |       0 |   2 |  15 |   75% |    0|    0|  20m ");

    menu.savePersonData();
    // These four counters may be absent from an older file; the load sets them to zero and the
    // save writes them out.
    for (const char* key :
         {"\"deaths\": 0", "\"assistances\": 0", "\"totalDamage\": 0", "\"assistedDamage\": 0"}) {
        EXPECT_NE(readPersons().find(key), std::string::npos) << key;
    }
}

TEST_F(MenuPersonsTest, APlayingListBeyondTheSeatsKeepsWhatFitsAndSaysWhatNot)
{
    std::string persons;
    // P3 comes first, then an unknown name and P3 again, before the loop adds P0 to P17. This way
    // one list holds an unknown name, repeats and too many players.
    std::string playing = R"("P3", "Nobody", "P3")";
    for (int i = 0; i < 18; ++i) {
        const std::string name = "P" + std::to_string(i);
        persons += std::string(i == 0 ? "" : ", ") + R"({"name": ")" + name +
                   R"(", "shots": 0, "hits": 0, "kills": 0, "wins": 0, "penalties": 0, "games": 0,
                   "timeAlive": 0, "totalGameTime": 0})";
        playing += ", \"" + name + "\"";
    }
    writePersons(R"({"persons": [)" + persons + R"(], "playing": [)" + playing + "]}");
    menu.initialize();

    // P3 keeps the first seat and is skipped when its number comes up. P0 to P14 without P3 are 14
    // more, which makes 15, so P15 is the first without a seat.
    Strings seated = {"P3"};
    for (int i = 0; i < 15; ++i) {
        if (i != 3) {
            seated.push_back("P" + std::to_string(i));
        }
    }
    EXPECT_EQ(menu.getPlayerNames(), seated);
    // Those without a seat are not lost: they stay in the persons list and can be chosen later.
    EXPECT_EQ(menu.getPersonNames(), (Strings{"P15", "P16", "P17"}));
    EXPECT_EQ(menu.getPlayerCountLabel().getCaption(), "Players    15");
    const std::string log = Testing::consoleLog(services.console);
    for (const char* line : {"...Persons file: not among the persons, left out: Nobody\n",
                             "...Persons file: listed as playing twice, left out: P3\n",
                             "...Persons file: only 15 can play, left out: P15\n",
                             "...Persons file: only 15 can play, left out: P17\n"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line;
    }
    // Every seated player has a controller row, and the file written again
    // seats the same fifteen.
    for (int i = 0; i < 15; ++i) {
        EXPECT_GE(menu.getPlayerControls(i), 0) << i;
    }
    menu.savePersonData();
    Menu reread(services.service, services.events);
    reread.initialize();
    EXPECT_EQ(reread.getPlayerNames(), seated);
}
