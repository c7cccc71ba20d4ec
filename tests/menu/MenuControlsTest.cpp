/*
 * Checks the part of the menu that deals with controls: which set a player gets, which controller
 * rows show, the key table, and the settings file that carries choices over to the next run. The
 * tests work on the fixture's menu, or build a second one on the same services to act as the next
 * start. Persons and menu settings live in separate files, and two tests check that restoring or
 * rejecting settings leaves the persons file as it was. Joysticks are virtual and become known to
 * the menu through joyRescan().
 */
#include "base/Exception.h"
#include "gui/CheckBox.h"
#include "gui/Desktop.h"
#include "gui/ListBox.h"
#include "gui/Spinner.h"
#include "menu/ControllerRow.h"
#include "menu/Menu.h"
#include "people/PersonProfile.h"
#include "people/PlayerControlsManager.h"
#include "script/ScriptManager.h"
#include "support/ConsoleLog.h"
#include "support/MenuFixture.h"
#include "support/VirtualJoystick.h"
#include "world/GameSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace Korvo;

namespace {

using Strings = std::vector<std::string>;
// Stands for the set without keys. The keyboard sets have the indexes 0 to 5, and the first
// controller follows at NO_KEYS + 1.
constexpr int NO_KEYS = PlayerControlsManager::NO_KEYS;

// A script language that finds a script in every profile with a file "bot".
class MarkerLoader : public Script::ScriptLoader
{
public:
    std::unique_ptr<Script::Script> loadLevelScript() override { return nullptr; }
    std::unique_ptr<Script::PersonScript> loadPersonScript(Script::PersonScriptContext& context) override
    {
        // The name is appended directly, so the path has to end with a separator. Without the
        // marker file the null result means that this person has no script and is steered by hand.
        if (!std::filesystem::exists(context.path + "bot")) {
            return nullptr;
        }
        return std::make_unique<IdleScript>();
    }

private:
    // Does nothing in a round. The menu tests need just the fact that a script exists, since that
    // makes the person a bot.
    struct IdleScript : Script::PersonScript
    {
        void roundStart(Player&, Korvo::Script::RoundScriptContext&) override {}
        void roundUpdate(unsigned int, Player&, Korvo::Script::RoundScriptContext&) override {}
        void roundEnd(unsigned int, Player&, Korvo::Script::RoundScriptContext&) override {}
    };
};

class MenuControlsTest : public Testing::MenuFixture
{
protected:
    // The fixture's profile Ada is a bot here.
    MenuControlsTest()
    {
        // The marker and the loader are in place before a test calls menu.initialize(), so Ada
        // counts as a bot from the start.
        services.directory.write("profiles/Ada/bot", "");
        scripts.addLoader(std::make_unique<MarkerLoader>());
        menu.setScriptManager(scripts);
    }

    // Returns the control set of each player in playing order, so one comparison covers the whole
    // list, including players that a step should have left alone.
    std::vector<int> controls(Menu& which)
    {
        std::vector<int> result;
        for (int i = 0; i < int(which.getPlayerNames().size()); ++i) {
            result.push_back(which.getPlayerControls(i));
        }
        return result;
    }

    std::string settingsFile() const { return services.directory.read("data/menu.json"); }

    // These three depend on their order: members are built from top to bottom, the context takes
    // the settings, and the manager takes the context.
    GameSettings settings;
    Script::ScriptContext context{services.console, services.sound, settings};
    Script::ScriptManager scripts{context};
};

} // namespace

TEST_F(MenuControlsTest, EveryNewPlayerGetsAFreeSetAndABotNoKeys)
{
    menu.initialize();
    addPersons({"Al", "Ada", "Cy", "Dan", "Eve", "Fay", "Gus", "Hal", "Ivy"});
    Testing::VirtualJoystick pad("Menu Pad", 0x1234, 0x0077);
    services.input.joyAttached(services.input.openJoystick(pad.deviceIndex()));
    menu.joyRescan();
    const int padSet = NO_KEYS + 1;

    // The expected list describes the state after the step, and each step builds on the one
    // before. A step put in between changes the lists that follow.
    struct Step
    {
        const char* what; // "+" adds the person, "-" removes the player of that name
        const char* name;
        std::vector<int> expected;
    };
    const Step steps[] = {
        {"+", "Al", {0}},
        {"+", "Ada", {0, NO_KEYS}},
        {"+", "Cy", {0, NO_KEYS, 1}},
        // A set freed by a player who left is the first free one again.
        {"-", "Al", {NO_KEYS, 1}},
        {"+", "Dan", {NO_KEYS, 1, 0}},
        {"+", "Eve", {NO_KEYS, 1, 0, 2}},
        {"+", "Fay", {NO_KEYS, 1, 0, 2, 3}},
        {"+", "Gus", {NO_KEYS, 1, 0, 2, 3, 4}},
        {"+", "Hal", {NO_KEYS, 1, 0, 2, 3, 4, 5}},
        // The keyboards are taken: the controller, then nothing.
        {"+", "Ivy", {NO_KEYS, 1, 0, 2, 3, 4, 5, padSet}},
        {"+", "Al", {NO_KEYS, 1, 0, 2, 3, 4, 5, padSet, NO_KEYS}},
    };
    for (const Step& step : steps) {
        if (std::string(step.what) == "+") {
            addPlayers({step.name});
        } else {
            const Strings players = menu.getPlayerNames();
            // removePlayer() takes an index, so the name is looked up first. It has to be among
            // the players, or the index would point past the end.
            menu.removePlayer(int(std::find(players.begin(), players.end(), step.name) - players.begin()));
        }
        EXPECT_EQ(controls(menu), step.expected) << step.what << step.name;
    }

    // An unplugged controller steers nobody: its set is no default.
    menu.removePlayer(7);
    // Read before unplugging, because joyDetached() needs the id of a device that is gone by then.
    const SDL_JoystickID id = pad.getInstanceId();
    pad.unplug();
    services.input.joyDetached(id);
    menu.joyRescan();
    addPlayers({"Ivy"});
    // Sets 0 to 5 are still in use and the controller is gone, so no keys are left for her.
    EXPECT_EQ(menu.getPlayerControls(8), NO_KEYS);
}

TEST_F(MenuControlsTest, PlayersOfThePersonsFileGetTheirSetsAndOnlyTheirRowsShow)
{
    writePersons(R"({"persons": [{"name": "Al", "shots": 0, "hits": 0, "kills": 0, "wins": 0,
        "penalties": 0, "games": 0, "timeAlive": 0, "totalGameTime": 0},
        {"name": "Ada", "shots": 0, "hits": 0, "kills": 0, "wins": 0, "penalties": 0, "games": 0,
        "timeAlive": 0, "totalGameTime": 0},
        {"name": "Cy", "shots": 0, "hits": 0, "kills": 0, "wins": 0, "penalties": 0, "games": 0,
        "timeAlive": 0, "totalGameTime": 0}], "playing": ["Ada", "Cy", "Al"]})");
    menu.initialize();
    // The order comes from "playing", not from the list of persons: the bot Ada gets no keys, Cy
    // the first set and Al the second.
    EXPECT_EQ(controls(menu), (std::vector<int>{NO_KEYS, 0, 1}));
    for (int row = 0; row < Menu::MAX_PLAYERS; ++row) {
        EXPECT_EQ(menu.getControllerRow(row).isShown(), row < 3) << row;
    }

    // A hidden row's "D" does nothing: it would wait for a key otherwise, and
    // the scripted queue has none.
    const Gui::Button& detect = menu.getControllerRow(3).getDetectButton();
    // The button's position is relative to the desktop, so its offset is added. Five units to the
    // right and down aim inside the button, not at its edge.
    const int trX = menu.getDesktop().getTrX();
    const int trY = menu.getDesktop().getTrY();
    for (bool released : {false, true}) {
        menu.mouseButtonEvent(MouseButtonEvent(trX + detect.getX() + 5, trY + detect.getY() - 5,
                                               MouseButton::LEFT, released, false));
    }
    EXPECT_EQ(services.events.pending(), 0u);

    // One player fewer draws one row fewer.
    const auto drawn = [&] {
        // The recorder collects calls until it is cleared, so this limits the count to a single
        // render. The two counts can then be compared.
        services.scope.renderer.clear();
        menu.render();
        return services.scope.renderer.calls("quadXY").size();
    };
    const std::size_t three = drawn();
    menu.removePlayer(0);
    // Two players are left, so rows 0 and 1 stay and row 2 disappears.
    EXPECT_FALSE(menu.getControllerRow(2).isShown());
    EXPECT_TRUE(menu.getControllerRow(1).isShown());
    EXPECT_LT(drawn(), three);
}

TEST_F(MenuControlsTest, TheKeyTableListsEverySetAndEscapeClosesIt)
{
    menu.initialize();
    const Strings lines = menu.keyTableLines();
    ASSERT_EQ(lines.size(), 7u) << "a header and the six keyboard sets, not the set of no keys";
    // The columns have fixed widths: 4 characters for the set and 13 for each key, so the first
    // three take 4 + 13 + 13 = 30.
    EXPECT_EQ(lines[0].substr(0, 30), "Set Left         Right        ");
    EXPECT_EQ(lines[1],
              "K1  left         right        up           down         right Ctrl   right Shift  Return");
    EXPECT_EQ(lines[4].substr(0, 17), "K4  keypad 1     ");

    // Makes the menu the current context. The pop at the end of the test must match it, or the
    // context would outlive the menu it refers to.
    Context::push(menu);
    menu.keyEvent(KeyPressEvent(Key::F5, false, 0));
    EXPECT_TRUE(menu.isKeyTableShown());
    services.scope.renderer.clear();
    menu.render();
    bool framed = false;
    for (const RecordingRenderer::Call& call : services.scope.renderer.calls("frame")) {
        // Over the middle of the 1600 x 900 window.
        framed = framed || (call.vectors.at(0).x == 410.0f && call.vectors.at(1).x == 780.0f);
    }
    EXPECT_TRUE(framed);
    // Meanwhile typing and Enter do nothing beneath it.
    menu.textInputEvent(TextInputEvent("Zed"));
    menu.keyEvent(KeyPressEvent(Key::RETURN, false, 0));
    EXPECT_EQ(menu.getPersons().size(), 0u);
    menu.keyEvent(KeyPressEvent(Key::ESCAPE, false, 0));
    EXPECT_FALSE(menu.isKeyTableShown());
    EXPECT_FALSE(menu.isClosed()) << "Escape closed the table, not the menu";

    // The button opens it too, and a click anywhere closes it.
    for (const auto& control : menu.getDesktop().getControls()) {
        // The desktop holds controls of several kinds. The cast gives null for those that are not
        // buttons, and the caption picks the right one.
        auto* button = dynamic_cast<Gui::Button*>(control.get());
        if (button != nullptr && button->getCaption() == "Keys (F5)") {
            button->fireClickListeners();
        }
    }
    EXPECT_TRUE(menu.isKeyTableShown());
    menu.mouseButtonEvent(MouseButtonEvent(5, 5, MouseButton::LEFT, false, false));
    EXPECT_FALSE(menu.isKeyTableShown());
    // The same key now closes the menu, as there is no table left to close first.
    menu.keyEvent(KeyPressEvent(Key::ESCAPE, false, 0));
    EXPECT_TRUE(menu.isClosed());
    Context::pop();
}

TEST_F(MenuControlsTest, TheChoicesOfTheLastRunComeBack)
{
    menu.initialize();
    addPersons({"Al", "Cy", "Dan"});
    addPlayers({"Al", "Cy", "Dan"});
    // By default the three got sets 0, 1 and 2. Al and Cy are changed and Dan keeps his, so the
    // file holds both chosen and default sets.
    menu.setPlayerControls(0, 3);
    menu.setPlayerControls(1, NO_KEYS);
    // Counted from 0, entry 4 of the offered modes is the one with three teams and no friendly
    // fire, which the second menu has to show again.
    menu.getGameModeSpinner().setCurrent(4);
    menu.getLevelsList().selectItem(2);
    menu.getScreenModeList().selectItem(1);
    menu.getAssistanceBox().setChecked(true);
    // Entering and leaving the menu comes before the file is read, so that the choices made above
    // are in it.
    Context::push(menu);
    Context::pop();
    const std::string persons = readPersons();
    // Dan's controller is not there yet when the menu starts: his choice waits for it.
    std::string file = settingsFile();
    const std::string dan = "\"K3: I J K L\"";
    ASSERT_NE(file.find(dan), std::string::npos) << file;
    // Puts a controller that is not plugged in where Dan's keyboard set was saved. The assertion
    // before it matters: without a match, replace() would be called with npos and throw.
    file.replace(file.find(dan), dan.size(), "\"J0: Later Pad\"");
    services.directory.write("data/menu.json", file);

    Menu next(services.service, services.events);
    next.initialize();
    EXPECT_EQ(next.getPlayerNames(), (Strings{"Al", "Cy", "Dan"}));
    // Al and Cy have their saved sets back. Dan's controller is missing, so he stays on set 2 for
    // now, although 0 and 1 are free.
    EXPECT_EQ(controls(next), (std::vector<int>{3, NO_KEYS, 2}));
    EXPECT_EQ(next.getGameModeSpinner().currentValue().text, "Team deathmatch (3 teams, FF: off)");
    EXPECT_EQ(next.getLevelsList().selectedItem(), "plain");
    EXPECT_EQ(next.getScreenModeList().selectedItem(), "Split screen");
    EXPECT_TRUE(next.getAssistanceBox().isChecked());
    EXPECT_FALSE(next.getQuickLiquidBox().isChecked());
    EXPECT_EQ(readPersons(), persons);

    Testing::VirtualJoystick pad("Later Pad", 0x1234, 0x0078);
    services.input.joyAttached(services.input.openJoystick(pad.deviceIndex()));
    next.joyRescan();
    // Once the controller is there, the rescan fulfils the waiting choice and moves Dan from set 2
    // to the controller's set.
    EXPECT_EQ(next.getPlayerControls(2), NO_KEYS + 1);
}

TEST_F(MenuControlsTest, ADamagedSettingsFileIsLeftOutWithANotice)
{
    writePersons(R"({"persons": [{"name": "Al", "shots": 0, "hits": 0, "kills": 0, "wins": 0,
        "penalties": 0, "games": 0, "timeAlive": 0, "totalGameTime": 0}], "playing": ["Al"]})");
    const std::string persons = readPersons();
    struct Case
    {
        const char* content;
        const char* notice;
        int alsControls;
        const char* level;
    };
    // Broken JSON or a value of the wrong type discards the whole file: the level stays "Random"
    // even where "plain" was valid. A well-formed but unknown name costs just that one choice, so
    // the sixth case keeps its level and the last one keeps Al's set K2, which is index 1.
    const Case cases[] = {
        {R"({"players": [{"name": "Al", "controls": "K2: W A S D"}], "level": "pla)",
         "...Menu settings ignored: ", 0, "Random"},
        {R"({"players": [{"name": "Al", "controls": 2}], "level": "plain"})",
         "...Menu settings ignored: Menu setting controls is not a string (in file data/menu.json)", 0,
         "Random"},
        {R"({"players": {"Al": "K2: W A S D"}, "level": "plain"})",
         "...Menu settings ignored: Menu setting players is not an array", 0, "Random"},
        {R"({"assistance": "yes", "level": "plain"})", "Menu setting assistance is not true or false", 0,
         "Random"},
        {R"([1, 2])", "...Menu settings ignored: The menu settings are not an object", 0, "Random"},
        // A name the menu does not know leaves out only that choice.
        {R"({"players": [{"name": "Al", "controls": "K9: nothing"}], "level": "plain"})",
         "...Menu settings: no control set K9: nothing for, left out: Al", 0, "plain"},
        {R"({"players": [{"name": "Al", "controls": "K2: W A S D"}], "level": "gone"})",
         "...Menu settings: no such level, left out: gone", 1, "Random"},
    };
    for (const Case& c : cases) {
        services.directory.write("data/menu.json", c.content);
        // The console is shared by the cases, and several notices begin alike. The search starts
        // here so that an older line cannot match.
        const std::size_t mark = Testing::consoleLog(services.console).size();
        Menu fresh(services.service, services.events);
        // A damaged file must not stop the menu from starting. The assertion ends the test at
        // once, since the checks below need an initialized menu.
        ASSERT_NO_THROW(fresh.initialize()) << c.content;
        EXPECT_NE(Testing::consoleLog(services.console).find(c.notice, mark), std::string::npos) << c.content;
        EXPECT_EQ(fresh.getPlayerControls(0), c.alsControls) << c.content;
        EXPECT_EQ(fresh.getLevelsList().selectedItem(), c.level) << c.content;
        EXPECT_EQ(readPersons(), persons) << c.content;
    }
}
