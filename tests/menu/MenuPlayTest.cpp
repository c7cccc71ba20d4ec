#include "base/File.h"
#include "base/json/JsonParser.h"
#include "base/json/JsonValue.h"
#include "gui/CheckBox.h"
#include "gui/ListBox.h"
#include "gui/Spinner.h"
#include "match/Game.h"
#include "match/Round.h"
#include "menu/Menu.h"
#include "people/PlayerSounds.h"
#include "platform/Key.h"
#include "support/MatchFixture.h"
#include "support/MenuServices.h"
#include "world/InfoMessageQueue.h"
#include "world/Player.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::MatchFixture;

namespace {

const std::vector<std::string> DUEL = {
    "################", "#..............#", "#..............#", "#..............#", "################",
};

// The keys of the keyboard sets K1 and K2 for left, right, up, down, shoot
// and pick, in the order of the Player::CONTROL_* bits.
const int KEYS[2][6] = {{Key::LEFT, Key::RIGHT, Key::UP, Key::DOWN, Key::RCTRL, Key::RSHIFT},
                        {'a', 'd', 'w', 's', 'q', '1'}};

// A match started from the menu, on the match fixture's game: two persons of
// the menu play with the keyboard sets K1 and K2.
class MenuPlayTest : public ::testing::Test
{
protected:
    MenuPlayTest() : menu(match.getService(), events)
    {
        match.settings.setAmmoRange({500, 500});
        match.useOnlyWeapon("laser");
        match.addLevel("duel", DUEL);
        Testing::writeMenuData(std::filesystem::current_path());
        menu.setGame(match.getGame());
        menu.initialize();
        for (const char* name : {"Ada", "Bo", "Cy", "Dan", "Eve"}) {
            menu.textInputEvent(TextInputEvent(name));
            menu.addPerson();
        }
        const std::vector<std::string> levels = menu.getLevelsList().getItems();
        menu.getLevelsList().selectItem(
            int(std::find(levels.begin(), levels.end(), "duel") - levels.begin()));
    }
    ~MenuPlayTest() override
    {
        while (!Context::isEmpty()) {
            Context::pop();
        }
        PlayerSounds::clearDefaultCache();
    }

    void startMatch(int players, char clearAnswer)
    {
        for (int i = 0; i < players; ++i) {
            menu.addPlayer(0);
            menu.setPlayerControls(i, i % 2);
        }
        Context::push(menu);
        events.key(clearAnswer);
        menu.play();
        ASSERT_TRUE(match.getGame().isCurrent());
    }

    // One step with both fighters steered towards each other and firing.
    void fight()
    {
        const MatchFixture::Pilot pilot = MatchFixture::fighter();
        std::vector<Player>& players = match.getGame().getPlayers();
        for (std::size_t i = 0; i < players.size() && i < 2; ++i) {
            const std::uint32_t buttons = pilot(i, players[i], match.getGame());
            for (int control = 0; control < 6; ++control) {
                match.getService().input.setPressed(KEYS[i][control], (buttons & (1u << control)) != 0);
            }
        }
        match.step();
    }

    Json::Value savedPerson(const std::string& name)
    {
        const Json::Value root = Json::Parser().parse("data/persons.json");
        const Json::Value persons = root.get("persons");
        for (std::uint64_t i = 0; i < persons.getLength(); ++i) {
            if (persons.get(i).get("name").asString() == name) {
                return persons.get(i);
            }
        }
        ADD_FAILURE() << name << " is not in the file";
        return Json::Value::makeObject();
    }

    MatchFixture match{2};
    Testing::ScriptedEventQueue events;
    Menu menu;
};

} // namespace

TEST_F(MenuPlayTest, EveryRoundEndWritesTheStatisticsToTheFile)
{
    startMatch(2, 'n');
    ASSERT_EQ(match.getGame().getPlayers().size(), 2u);
    const std::filesystem::file_time_type started = std::filesystem::last_write_time("data/persons.json");

    for (int round = 1; round <= 2; ++round) {
        const int steps = 90 * 120;
        int step = 0;
        while (match.getGame().getRoundCounter() == round && step++ < steps) {
            fight();
        }
        ASSERT_EQ(match.getGame().getRoundCounter(), round + 1) << match.log();
        // The round that just ended is in the file, with its shots and its winner.
        const Json::Value ada = savedPerson("Ada");
        const Json::Value bo = savedPerson("Bo");
        EXPECT_EQ(ada.get("games").asInt(), round);
        EXPECT_EQ(bo.get("games").asInt(), round);
        EXPECT_GT(ada.get("shots").asInt() + bo.get("shots").asInt(), 0);
        // A round may end in a draw (both fall to one blast), so the wins are
        // those of the game, at most one a round.
        const int wins = ada.get("wins").asInt() + bo.get("wins").asInt();
        EXPECT_EQ(wins, menu.getPersons().getByName("Ada").wins + menu.getPersons().getByName("Bo").wins);
        EXPECT_LE(wins, round);
        EXPECT_EQ(ada.get("kills").asInt(), menu.getPersons().getByName("Ada").kills);
    }
    EXPECT_GE(std::filesystem::last_write_time("data/persons.json"), started);
    EXPECT_EQ(File::listDirectory("data", ".tmp"), std::vector<std::string>{});
}

// A save that fails while a match is on is told to the fighters when it
// starts to fail, and only then; the match goes on.
TEST_F(MenuPlayTest, AFailedSaveIsToldToTheFightersOnce)
{
    const std::string notice =
        "Statistics cannot be saved: Unable to replace file: data/persons.json (Is a directory)";
    const auto told = [&] {
        int count = 0;
        for (const InfoMessageQueue::Message& message :
             match.getGame().getRound()->getWorld().getMessageQueue().getMessages()) {
            count += message.text == notice;
        }
        return count;
    };
    const auto lines = [&](const std::string& line) {
        const std::string log = match.log();
        int count = 0;
        for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) {
            ++count;
        }
        return count;
    };
    // The persons are saved as the next round begins.
    const auto playIntoTheNextRound = [&] {
        const int round = match.getGame().getRoundCounter();
        for (int step = 0; match.getGame().getRoundCounter() == round && step < 90 * 120; ++step) {
            fight();
        }
        ASSERT_EQ(match.getGame().getRoundCounter(), round + 1) << match.log();
    };

    // The menu saves as it closes for the match: the first round tells it.
    std::filesystem::remove("data/persons.json");
    std::filesystem::create_directories("data/persons.json/kept");
    startMatch(2, 'n');
    EXPECT_EQ(told(), 2) << "one message for each fighter";
    playIntoTheNextRound();
    EXPECT_EQ(told(), 0) << "not again in the next round";
    EXPECT_EQ(lines("..." + notice + "\n"), 1);

    std::filesystem::remove_all("data/persons.json");
    playIntoTheNextRound();
    EXPECT_EQ(lines("...Statistics are saved again in data/persons.json\n"), 1);
    EXPECT_EQ(savedPerson("Ada").get("games").asInt(), 2);

    // Failing again after a good save is news again.
    std::filesystem::remove("data/persons.json");
    std::filesystem::create_directories("data/persons.json/kept");
    playIntoTheNextRound();
    EXPECT_EQ(told(), 2);
    EXPECT_EQ(lines("..." + notice + "\n"), 2);
}

TEST_F(MenuPlayTest, CountsAtTheTopOfTheFileStayThereThroughARound)
{
    const char* const keys[] = {"shots",       "hits",          "kills",       "deaths",
                                "assistances", "wins",          "penalties",   "games",
                                "timeAlive",   "totalGameTime", "totalDamage", "assistedDamage"};
    std::string persons;
    for (const char* name : {"Ada", "Bo"}) {
        persons += std::string(persons.empty() ? "" : ", ") + "{\"name\": \"" + name + "\"";
        for (const char* key : keys) {
            persons += std::string(", \"") + key + "\": 2147483647";
        }
        persons += "}";
    }
    std::ofstream("data/persons.json") << "{\"persons\": [" << persons << "], \"playing\": []}";
    menu.loadPersonData("data/persons.json");
    startMatch(2, 'n');

    int step = 0;
    while (match.getGame().getRoundCounter() == 1 && step++ < 90 * 120) {
        fight();
    }
    ASSERT_EQ(match.getGame().getRoundCounter(), 2) << match.log();
    Context::pop();
    for (const char* name : {"Ada", "Bo"}) {
        const Json::Value saved = savedPerson(name);
        for (const char* key : keys) {
            EXPECT_EQ(saved.get(key).asInt(), 2147483647) << name << " " << key;
        }
        EXPECT_EQ(menu.getPersons().getByName(name).getAccuracy(), 100) << name;
    }
    EXPECT_NO_THROW(menu.loadPersonData("data/persons.json"));
}

TEST_F(MenuPlayTest, MoreThanFourPlayersAlwaysPlayFullScreen)
{
    menu.getScreenModeList().selectItem(1);
    startMatch(5, 'n');
    EXPECT_EQ(match.settings.getScreenMode(), ScreenMode::FullScreen);
    EXPECT_EQ(match.settings.getScreenZoom(), Menu::SCREEN_ZOOM);
}

TEST_F(MenuPlayTest, FourPlayersMayPlaySplitScreen)
{
    menu.getScreenModeList().selectItem(1);
    startMatch(4, 'n');
    EXPECT_EQ(match.settings.getScreenMode(), ScreenMode::SplitScreen);
}

TEST_F(MenuPlayTest, TheCheckBoxesAndTheProfileGoIntoTheMatch)
{
    menu.getQuickLiquidBox().setChecked(true);
    startMatch(2, 'n');
    EXPECT_TRUE(match.settings.isQuickLiquid());
    EXPECT_FALSE(match.settings.isGlobalAssistances());
    // Ada has a profile and plays in its colours.
    EXPECT_EQ(&match.getGame().getPlayers()[0].getPerson(), &menu.getPersons().getByName("Ada"));
}

TEST_F(MenuPlayTest, ResumeOrRestartAMatchWithARoundLimit)
{
    match.settings.setMaxRounds(3);
    startMatch(2, 'n');
    EXPECT_EQ(match.getGame().getRoundCounter(), 1);
    // Leave during round 1, then come back: asked to resume.
    Context::pop();
    ASSERT_TRUE(menu.isCurrent());
    menu.getPersons().getByName("Ada").kills = 7;

    events.key('y');
    menu.play();
    EXPECT_EQ(match.getGame().getRoundCounter(), 2) << "resumed: the next round";
    EXPECT_EQ(menu.getPersons().getByName("Ada").kills, 7);
    Context::pop();

    // Not resumed: a new match, and the statistics go only on a yes to clearing them.
    for (const char clear : {'n', 'y'}) {
        events.key('n');
        events.key(clear);
        menu.play();
        EXPECT_EQ(match.getGame().getRoundCounter(), 1) << "a new match";
        EXPECT_EQ(menu.getPersons().getByName("Ada").kills, clear == 'y' ? 0 : 7) << clear;
        EXPECT_EQ(events.pending(), 0u) << "both questions asked";
        Context::pop();
    }

    // A match played to its limit: keeping the statistics starts a new match
    // with the full number of rounds.
    menu.getPersons().getByName("Bo").wins = 3;
    match.getGame().setRoundCounter(3);
    events.key('n');
    menu.play();
    EXPECT_EQ(match.getGame().getRoundCounter(), 1);
    EXPECT_EQ(menu.getPersons().getByName("Bo").wins, 3);
    EXPECT_FALSE(match.getGame().getRound()->isLast());
}

TEST_F(MenuPlayTest, NobodyPlaysAlone)
{
    menu.addPlayer(0);
    Context::push(menu);
    events.key(Key::SPACE);
    menu.play();
    EXPECT_TRUE(menu.isCurrent());
    EXPECT_EQ(events.pending(), 0u);
}
