#include "e2e/GameRun.h"
#include "e2e/PlayerActions.h"
#include "e2e/XDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

using namespace Korvo::EndToEnd;

namespace {

// The statistics table's first rows on the screen: four persons of 16 pixels
// each, in the menu's scale.
XDisplay::Picture tableRows(XDisplay& display)
{
    return menuCapture(display, 12, 196, 770, 4 * 16);
}

// Whether each of the table's first rows holds text (dark pixels on white).
std::vector<bool> rowsWithText(const XDisplay::Picture& rows)
{
    std::vector<bool> result;
    const int rowHeight = rows.height / 4;
    for (int row = 0; row < 4; ++row) {
        bool text = false;
        for (int y = rows.y + rowHeight * row; y < rows.y + rowHeight * row + rowHeight && !text; ++y) {
            for (int x = rows.x; x < rows.x + rows.width && !text; ++x) {
                text = rows.at(x, y).r < 100;
            }
        }
        result.push_back(text);
    }
    return result;
}

// The colours of a screenshot file: an RLE true-colour TGA of the whole screen.
// The number of pixels of each colour in the screenshot.
std::map<std::tuple<int, int, int>, long> screenshotColours(const std::string& data, int& width, int& height)
{
    std::map<std::tuple<int, int, int>, long> colours;
    if (data.size() < 18 || data[2] != 10 || data[16] != 24) {
        ADD_FAILURE() << "not an RLE true-colour TGA of 24 bits";
        return colours;
    }
    const auto byte = [&](std::size_t i) { return int(std::uint8_t(data[i])); };
    width = byte(12) | byte(13) << 8;
    height = byte(14) | byte(15) << 8;
    std::size_t at = 18 + std::size_t(byte(0));
    long pixels = 0;
    while (at < data.size() && pixels < long(width) * height) {
        const int packet = byte(at++);
        const int count = (packet & 127) + 1;
        const bool run = (packet & 128) != 0;
        const int stored = run ? 1 : count;
        for (int i = 0; i < stored && at + 2 < data.size(); ++i, at += 3) {
            colours[{byte(at + 2), byte(at + 1), byte(at)}] += run ? count : 1;
        }
        pixels += count;
    }
    EXPECT_EQ(pixels, long(width) * height) << "the screenshot ends early";
    return colours;
}

} // namespace

// A first start without a persons file: four persons are typed into the
// menu, a human player (Ada, on the second keyboard set) plays against the
// bots Vilma and Teodor of the shipped profiles in full screen, looks at the
// score table, uses the console and takes a screenshot mid-round, leaves the
// match and quits. The second start shows the statistics the first one kept.
TEST(PlayThroughTest, PersonsMadeInTheMenuPlayTheBotsAndKeepTheirStatistics)
{
    XDisplay display;
    GameRun game;
    game.remove("data/persons.json");
    // One open level, on which the bots meet their rivals soon, whatever the shuffle.
    const std::string arena = game.read("levels/arena.json");
    game.remove("levels");
    game.write("levels/arena.json", arena);
    game.start({"dump ready.log"});
    ASSERT_TRUE(game.waitForFile("ready.log"));
    ASSERT_TRUE(waitUntil([&] { return menuShown(display); }, 60s)) << "no menu on the screen";
    EXPECT_EQ(rowsWithText(tableRows(display)), std::vector<bool>(4, false)) << "a table without persons";
    // The menu is made for the screen: its widest row, the statistics
    // table, reaches across more than half of it.
    const XDisplay::Picture tableLine = display.capture(0, menuRow(190), SCREEN_WIDTH, 1);
    long white = 0;
    for (const XDisplay::Pixel& pixel : tableLine.pixels) {
        white += pixel == LIST_BACKGROUND ? 1 : 0;
    }
    EXPECT_GE(white, SCREEN_WIDTH / 2) << "the table is " << white << " pixels wide";

    for (const char* name : {"Ada", "Bo", "Vilma"}) {
        ASSERT_TRUE(typeLine(name));
    }
    // The last one by the scaled "Add" button instead of Enter.
    ASSERT_TRUE(xdotool({"type", "--delay", "20", "Teodor"}));
    ASSERT_TRUE(clickAt(324, 240));
    ASSERT_TRUE(
        waitUntil([&] { return rowsWithText(tableRows(display)) == std::vector<bool>(4, true); }, 20s))
        << "the four persons are not in the table";
    const XDisplay::Picture freshTable = tableRows(display);

    // Ada, Vilma, Teodor: the first row of the persons list, then the second
    // twice (Bo stays first).
    ASSERT_TRUE(addPlayer(display, 0, 0));
    ASSERT_TRUE(addPlayer(display, 1, 1));
    ASSERT_TRUE(addPlayer(display, 1, 2));
    // Ada's "D", then a key of the second keyboard set.
    ASSERT_TRUE(clickAt(632, 529));
    ASSERT_TRUE(waitUntil([&] { return noticeShown(display, "Player Ada: Press any control"); }, 20s));
    ASSERT_TRUE(xdotool({"key", "d"}));
    ASSERT_TRUE(waitUntil([&] { return !noticeShown(display, "Player Ada: Press any control"); }, 20s));

    ASSERT_TRUE(startMatch(display, true));
    ASSERT_TRUE(waitUntil([&] { return levelDrawn(display, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT); }, 60s))
        << "no level on the screen";

    // The console mid-round: its lines run, the round goes on behind it.
    ASSERT_TRUE(openConsole(display));
    ASSERT_TRUE(typeLine("dump round.log"));
    ASSERT_TRUE(game.waitForFile("round.log", 20s));
    ASSERT_TRUE(closeConsole(display));
    const std::string round = game.read("round.log");
    EXPECT_NE(round.find("...Generating player for person: Ada\n...Generating player for person: Vilma\n"
                         "...Generating player for person: Teodor\n"),
              std::string::npos)
        << round;
    EXPECT_NE(round.find("===Loading level levels/arena.json===\n"), std::string::npos) << round;

    // Ada walks and shoots (q) while the bots do as their scripts say, until
    // the statistics saved after a round show shots of Ada and of a bot. A
    // fixed wait was not enough on a loaded machine: the game drops what a
    // frame takes beyond a quarter of a second, so its rounds run slower
    // than the clock, and Ada may lie dead until the next round begins.
    ASSERT_TRUE(xdotool({"keydown", "q", "d"}));
    const auto everyoneFired = [&] {
        const std::string saved = game.read("data/persons.json");
        return saved.find("\"name\": \"Teodor\"") != std::string::npos &&
               statistic(saved, "Ada", "shots") > 0 &&
               statistic(saved, "Vilma", "shots") + statistic(saved, "Teodor", "shots") > 0;
    };
    pause(6s);
    const bool fired = waitUntil(everyoneFired, 240s);
    ASSERT_TRUE(xdotool({"keyup", "q", "d"}));
    ASSERT_TRUE(fired) << "no round ended with shots of Ada and a bot: " << game.read("data/persons.json");

    // Tab shows the score table over the level, a second Tab hides it.
    ASSERT_TRUE(xdotool({"key", "Tab"}));
    // The title bar above its text: the table of three is drawn twice as
    // large on this screen, the bar's top 8 rows clear of the text.
    EXPECT_TRUE(waitUntil([&] { return display.pixel(960, 343) == SCORE_TITLE; }, 20s)) << "no score table";
    ASSERT_TRUE(xdotool({"key", "Tab"}));

    ASSERT_TRUE(xdotool({"key", "F10"}));
    ASSERT_TRUE(game.waitForFile("screenshot_1.tga", 20s));
    // The file is complete once the game says so.
    ASSERT_TRUE(openConsole(display));
    ASSERT_TRUE(typeLine("dump shot.log"));
    ASSERT_TRUE(game.waitForFile("shot.log", 20s));
    ASSERT_TRUE(closeConsole(display));
    EXPECT_NE(game.read("shot.log").find("Screenshot saved to screenshot_1.tga\n"), std::string::npos);
    int width = 0;
    int height = 0;
    const auto colours = screenshotColours(game.read("screenshot_1.tga"), width, height);
    EXPECT_EQ(width, SCREEN_WIDTH);
    EXPECT_EQ(height, SCREEN_HEIGHT);
    EXPECT_GE(colours.size(), 64u) << "the screenshot holds no drawn level";
    // The menu is a grey form of 800 x 600; a pixel or two of that grey may
    // come out of the blended discs of a fight.
    const auto grey = colours.find({192, 192, 192});
    EXPECT_LT(grey == colours.end() ? 0L : grey->second, long(SCREEN_WIDTH) * SCREEN_HEIGHT / 100)
        << "the screenshot shows the menu";

    ASSERT_TRUE(xdotool({"key", "shift+Escape"}));
    ASSERT_TRUE(waitUntil([&] { return menuShown(display); }, 30s)) << "not back in the menu";
    // The bots fought: only their scripts pressed their keys.
    ASSERT_TRUE(waitUntil([&] { return !(tableRows(display) == freshTable); }, 20s))
        << "the table shows no statistics";
    const XDisplay::Picture playedTable = tableRows(display);
    ASSERT_TRUE(xdotool({"key", "Escape"}));
    ASSERT_EQ(game.process().wait(GameRun::EXIT_TIMEOUT), 0) << game.read("stderr.txt");

    const std::string persons = game.read("data/persons.json");
    EXPECT_GT(statistic(persons, "Ada", "shots"), 0) << persons;
    EXPECT_GT(statistic(persons, "Vilma", "shots") + statistic(persons, "Teodor", "shots"), 0) << persons;
    for (const char* name : {"Ada", "Vilma", "Teodor"}) {
        SCOPED_TRACE(name);
        // A second round may have begun if the bots decided the first.
        EXPECT_GE(statistic(persons, name, "games"), 1);
        EXPECT_GE(statistic(persons, name, "totalGameTime"), 2);
    }
    EXPECT_EQ(statistic(persons, "Bo", "games"), 0);

    // The second start: the same table, the same players.
    game.start({"dump again.log"});
    ASSERT_TRUE(game.waitForFile("again.log"));
    ASSERT_TRUE(waitUntil([&] { return menuShown(display); }, 60s)) << "no menu on the screen";
    EXPECT_TRUE(waitUntil([&] { return tableRows(display) == playedTable; }, 20s))
        << "the table of the second start is not the one the first left";
    ASSERT_TRUE(xdotool({"key", "Escape"}));
    ASSERT_EQ(game.process().wait(GameRun::EXIT_TIMEOUT), 0) << game.read("stderr.txt");
    EXPECT_EQ(game.read("data/persons.json"), persons);
}

// A name beyond ASCII typed at the keyboard: the menu takes it as text input,
// the persons file keeps its bytes, and the next start lists it again.
TEST(PlayThroughTest, AUtf8NameTypedInTheMenuIsListedAgainAfterARestart)
{
    // xdotool types a character missing from the keymap through a spare key
    // it maps to it; one the test server's keymap holds on a level of its
    // own (Æ) it presses without that level's modifier, and nothing comes.
    const std::string name = "\xc5\xbdofie \xc5\xa0\xc5\xa5\xc3\xb8"; // Žofie Šťø
    XDisplay display;
    GameRun game;
    game.remove("data/persons.json");
    game.start({"dump ready.log"});
    ASSERT_TRUE(game.waitForFile("ready.log"));
    ASSERT_TRUE(waitUntil([&] { return menuShown(display); }, 60s)) << "no menu on the screen";
    // A spare key is mapped anew for every such character, and the game must
    // have read the new keymap before the key comes; on a loaded machine a
    // key can still come before it and be lost. So the name is typed one
    // character at a time, each seen in the name box before the next, and a
    // character that does not show is typed again.
    const auto nameBox = [&] { return menuCapture(display, 372, 251, 120, 18); };
    const XDisplay::Picture emptyBox = nameBox();
    for (std::size_t at = 0; at < name.size();) {
        std::size_t next = at + 1;
        while (next < name.size() && (static_cast<unsigned char>(name[next]) & 0xC0) == 0x80) {
            ++next;
        }
        const std::string character = name.substr(at, next - at);
        const XDisplay::Picture before = nameBox();
        bool shown = false;
        for (int attempt = 0; attempt < 3 && !shown; ++attempt) {
            ASSERT_TRUE(xdotool({"type", "--delay", "400", character}));
            shown = waitUntil([&] { return !(nameBox() == before); }, 8s);
        }
        ASSERT_TRUE(shown) << "the name box does not show \"" << character << "\"";
        at = next;
    }
    // Enter may be lost the same way, right after the keymap is put back:
    // while the box still holds the name, it is pressed again.
    bool entered = false;
    for (int attempt = 0; attempt < 3 && !entered; ++attempt) {
        ASSERT_TRUE(xdotool({"key", "Return"}));
        entered = waitUntil([&] { return nameBox() == emptyBox; }, 8s);
    }
    ASSERT_TRUE(entered) << "the name box keeps the name";
    const auto firstRow = [&] { return menuCapture(display, 12, 538, 170, 16); };
    ASSERT_TRUE(waitUntil([&] { return rowsWithText(tableRows(display))[0]; }, 20s))
        << "no person in the table";
    // The row once the screen has settled: a look taken while a new frame
    // is being put on the screen may show the table new and the list old.
    XDisplay::Picture typed = firstRow();
    ASSERT_TRUE(waitUntil(
        [&] {
            pause(250ms);
            const XDisplay::Picture now = firstRow();
            const bool settled =
                now == typed && std::any_of(now.pixels.begin(), now.pixels.end(),
                                            [](const XDisplay::Pixel& pixel) { return pixel.r < 100; });
            typed = now;
            return settled;
        },
        20s))
        << "the persons list does not show the name";
    ASSERT_TRUE(xdotool({"key", "Escape"}));
    ASSERT_EQ(game.process().wait(GameRun::EXIT_TIMEOUT), 0) << game.read("stderr.txt");
    const std::string persons = game.read("data/persons.json");
    EXPECT_NE(persons.find("\"name\": \"" + name + "\""), std::string::npos) << persons;

    game.start({"dump again.log"});
    ASSERT_TRUE(game.waitForFile("again.log"));
    ASSERT_TRUE(waitUntil([&] { return menuShown(display); }, 60s)) << "no menu on the screen";
    EXPECT_TRUE(waitUntil([&] { return firstRow() == typed; }, 20s))
        << "the persons list of the second start does not show the name typed in the first";
    ASSERT_TRUE(xdotool({"key", "Escape"}));
    ASSERT_EQ(game.process().wait(GameRun::EXIT_TIMEOUT), 0) << game.read("stderr.txt");
    EXPECT_EQ(game.read("data/persons.json"), persons);
}
