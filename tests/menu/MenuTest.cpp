/*
 * Drives a Menu through its own calls and through mouse, key and text events, and checks the
 * result in its getters, the help line, the console log and the drawing calls a recording renderer
 * keeps. Questions and controller detection read from a scripted event queue, so a test pushes the
 * events first and then makes the call that consumes them. Tests of the picture clear the recorder
 * before they draw, because it also holds whatever was drawn earlier. Many positions are given in
 * the menu's own coordinates and turned into window pixels with the desktop's offset and scale.
 */
#include "menu/Menu.h"
#include "gui/CheckBox.h"
#include "gui/Desktop.h"
#include "gui/Label.h"
#include "gui/Spinner.h"
#include "gui/TextBox.h"
#include "gui/Utf8.h"
#include "match/modes/GameMode.h"
#include "people/PersonProfile.h"
#include "support/ConsoleLog.h"
#include "support/MenuFixture.h"
#include "support/VirtualJoystick.h"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <functional>
#include <string>
#include <vector>

using namespace Korvo;

namespace {

using Strings = std::vector<std::string>;
using Type = EventQueue::Event::Type;

// GoogleTest builds a new fixture for each test, so the persons, players and control choices of
// one test do not reach the next. The constructor initializes the menu, and a test body can use
// its controls at once.
class MenuTest : public Testing::MenuFixture
{
protected:
    MenuTest() { menu.initialize(); }

    // Reads the control sets of the first rows in row order, so a whole column can be compared at
    // once. The count comes from the caller and is not checked against the number of players.
    std::vector<int> controls(int players)
    {
        std::vector<int> result;
        for (int i = 0; i < players; ++i) {
            result.push_back(menu.getPlayerControls(i));
        }
        return result;
    }
};

} // namespace

TEST_F(MenuTest, ControlsStandWhereTheyBelong)
{
    EXPECT_EQ(menu.getLevelsList().getItems(), (Strings{"Random", "arena", "plain"}));
    EXPECT_EQ(menu.getLevelsList().selectedIndex(), 0);
    EXPECT_EQ(menu.getScreenModeList().getItems(), (Strings{"Fullscreen", "Split screen"}));
    EXPECT_EQ(menu.getScreenModeList().selectedIndex(), 0);
    // The number is set right-aligned in six cells after the word: five spaces and one digit here,
    // four spaces and two digits for 15.
    EXPECT_EQ(menu.getPlayerCountLabel().getCaption(), "Players     0");

    std::vector<std::string> modes;
    for (const Gui::Spinner::Item& item : menu.getGameModeSpinner().getItems()) {
        modes.push_back(item.text);
    }
    // The order matters beyond this test: others pick a mode by its index, such as 1 for Predator,
    // 4 for three teams without FF and 7 for four teams with it.
    EXPECT_EQ(modes, (Strings{"Deathmatch", "Predator", "Team deathmatch (2 teams, FF: off)",
                              "Team deathmatch (2 teams, FF: on)", "Team deathmatch (3 teams, FF: off)",
                              "Team deathmatch (3 teams, FF: on)", "Team deathmatch (4 teams, FF: off)",
                              "Team deathmatch (4 teams, FF: on)"}));
    EXPECT_EQ(menu.getGameModeSpinner().currentItem(), 0);
    EXPECT_FALSE(menu.getAssistanceBox().isChecked());
    EXPECT_FALSE(menu.getQuickLiquidBox().isChecked());
    // An assertion, not an expectation, because the next line dereferences the profile. The lookup
    // of "ada" further down shows that case counts.
    ASSERT_NE(menu.getPersonProfile("Ada"), nullptr);
    EXPECT_EQ(menu.getPersonProfile("Ada")->getSkinColors()[0], Color(255, 128, 0, 255));
    EXPECT_EQ(menu.getPersonProfile("ada"), nullptr);

    const std::string log = Testing::consoleLog(services.console);
    for (const char* line :
         {"\n===Menu initialization===\n", "...Starting GUI library\n",
          "\n===Person profile initialization===\n", "...Module loaded: sound/undead.xm\n"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line;
    }
}

TEST_F(MenuTest, AtMostFifteenPlayers)
{
    for (int i = 0; i < 16; ++i) {
        addPersons({"P" + std::to_string(i)});
    }
    // Index 0 is the first person still waiting, so each call takes the next one: P0 to P14 become
    // players and the sixteenth call is turned down, which leaves P15. That also shows that the
    // persons stay in the order they were added; sorted by text, P9 would be left.
    for (int i = 0; i < 16; ++i) {
        menu.addPlayer(0);
    }
    EXPECT_EQ(menu.getPlayerNames().size(), 15u);
    EXPECT_EQ(menu.getPersonNames(), Strings{"P15"});
    EXPECT_EQ(menu.getPlayerCountLabel().getCaption(), "Players    15");
    // No selection: nothing moves.
    menu.addPlayer(-1);
    menu.removePlayer(-1);
    // The fifteen rows have the indices 0 to 14, so 15 is the first one past the end.
    menu.removePlayer(15);
    EXPECT_EQ(menu.getPlayerNames().size(), 15u);
}

TEST_F(MenuTest, RemovingAPlayerMovesTheLaterControllerChoicesUp)
{
    addPersons({"A", "B", "C", "D", "E"});
    addPlayers({"A", "B", "C", "D", "E"});
    // Each player gets a different set, 5 down to 1, so a choice that stayed behind in its old row
    // would show up in the comparison.
    for (int i = 0; i < 5; ++i) {
        menu.setPlayerControls(i, 5 - i);
    }
    EXPECT_EQ(controls(5), (std::vector<int>{5, 4, 3, 2, 1}));

    // Row 1 is B with set 4. The rows after it move up together with their sets, which turns 5, 4,
    // 3, 2, 1 into 5, 3, 2, 1, and B goes back to the persons.
    menu.removePlayer(1);
    EXPECT_EQ(menu.getPlayerNames(), (Strings{"A", "C", "D", "E"}));
    EXPECT_EQ(controls(4), (std::vector<int>{5, 3, 2, 1}));
    EXPECT_EQ(menu.getPersonNames(), Strings{"B"});
    EXPECT_EQ(menu.getPlayerCountLabel().getCaption(), "Players     4");

    // A double click in the players list does the same.
    menu.getPlayersList().mouseButtonEvent(
        MouseButtonEvent(205, 539 - 18 * 3, MouseButton::LEFT, false, true));
    // Rows are 18 pixels high and run downwards, so 539 - 18 * 3 = 485 lies in the row with index
    // 3, which is E. It joins the persons behind B.
    EXPECT_EQ(menu.getPlayerNames(), (Strings{"A", "C", "D"}));
    EXPECT_EQ(menu.getPersonNames(), (Strings{"B", "E"}));
}

TEST_F(MenuTest, ShuffleKeepsEveryPlayersControls)
{
    addPersons({"A", "B", "C", "D", "E", "F"});
    addPlayers({"A", "B", "C", "D", "E", "F"});
    // The set number equals the distance of the name from 'A', so after a shuffle the name alone
    // tells which set the player must have: D has to hold 3 wherever he stands.
    for (int i = 0; i < 6; ++i) {
        menu.setPlayerControls(i, i);
    }
    // A shuffle may by chance give back the order it began with. Over five rounds one player out
    // of his first place is enough.
    bool moved = false;
    for (int round = 0; round < 5; ++round) {
        menu.shufflePlayers();
        const Strings players = menu.getPlayerNames();
        ASSERT_EQ(players.size(), 6u);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(menu.getPlayerControls(i), players[std::size_t(i)][0] - 'A') << players[std::size_t(i)];
            moved = moved || players[std::size_t(i)][0] - 'A' != i;
        }
    }
    EXPECT_TRUE(moved);
}

TEST_F(MenuTest, AddingAPersonNeedsANewNonBlankName)
{
    addPersons({"Ada", "Bo"});
    addPlayers({"Bo"});
    // Ada waits among the persons and Bo already plays, so the name has to be new in both lists.
    // The other two are empty and blank. The box is flushed after each try, as a refused name
    // stays in it and would run together with the next.
    for (const char* name : {"Ada", "Bo", "", "   "}) {
        menu.textInputEvent(TextInputEvent(name));
        menu.addPerson();
        EXPECT_EQ(menu.getNameBox().getText(), name) << "the text stays for correcting";
        menu.getNameBox().flush();
    }
    EXPECT_EQ(menu.getPersons().size(), 2u);
    EXPECT_EQ(menu.getPersonNames(), Strings{"Ada"});

    // Names are told apart byte by byte; the field takes ten characters.
    menu.textInputEvent(TextInputEvent("ada\"\xc3\xa9lo-ng"));
    menu.addPerson();
    // The quotation mark does not get into the name. Without it nine characters remain, which take
    // ten bytes because the accented letter is two bytes long. "ada" next to "Ada" counts as a
    // different name.
    EXPECT_EQ(menu.getPersonNames(), (Strings{"Ada", "ada\xc3\xa9lo-ng"}));
    EXPECT_EQ(menu.getNameBox().getText(), "");
    EXPECT_EQ(menu.getPersons().getByName("Ada").profile, menu.getPersonProfile("Ada"));
    // The table holds players as well as waiting persons: Ada, Bo and the new one.
    EXPECT_EQ(menu.getTable().size(), 3);
}

TEST_F(MenuTest, ATooLongOrTakenNameIsRefusedAndTheHelpLineSaysWhy)
{
    addPersons({"\xc3\x89mile"});
    EXPECT_EQ(menu.getPersonNames(), Strings{"\xc3\x89mile"});
    // The name is padded by characters, not bytes. This one has five characters in six bytes, and
    // six spaces follow before the bar; padding by bytes would give five and shift the column.
    EXPECT_NE(menu.getTable().getItem(0).find("\xc3\x89mile      |"), std::string::npos);

    // Pasted at once: refused whole, not cut to the first ten characters.
    menu.textInputEvent(TextInputEvent("Bartholomew"));
    EXPECT_EQ(menu.getNameBox().getText(), "");
    EXPECT_EQ(menu.getHelpLine().getCaption(), "A name has at most 10 characters: that one is too long");
    // Typed letter by letter: the eleventh is refused.
    for (const char c : std::string("Maximiliano")) {
        menu.textInputEvent(TextInputEvent(std::string(1, c)));
    }
    EXPECT_EQ(menu.getNameBox().getText(), "Maximilian");
    EXPECT_EQ(menu.getHelpLine().getCaption(), "A name has at most 10 characters: that one is too long");
    menu.keyEvent(KeyPressEvent(Key::BACKSPACE, false, 0));
    EXPECT_EQ(menu.getHelpLine().getCaption(), "") << "a change of the name clears it";

    // Nine letters are left in the box after the backspace, and they would become part of the next
    // name.
    menu.getNameBox().flush();
    addPersons({"\xc3\x89mile"});
    EXPECT_EQ(menu.getPersonNames(), Strings{"\xc3\x89mile"});
    EXPECT_EQ(menu.getNameBox().getText(), "\xc3\x89mile");
    EXPECT_EQ(menu.getHelpLine().getCaption(),
              "There is a person called \xc3\x89mile already: choose another name");
}

TEST_F(MenuTest, EveryChoiceExplainsItselfOnTheHelpLine)
{
    addPersons({"Ada", "Bo"});
    addPlayers({"Ada", "Bo"});
    Gui::Desktop& desktop = menu.getDesktop();
    // Moves the mouse to a point given in menu coordinates and returns the help line's new text.
    // The half added to both coordinates aims at the middle of a menu pixel, so that cutting the
    // result down to whole window pixels does not land on the neighbour.
    const auto moveTo = [&](int x, int y) {
        const float s = desktop.getScale();
        menu.mouseMotionEvent(MouseMotionEvent(int(desktop.getTrX() + s * (float(x) + 0.5f)),
                                               int(desktop.getTrY() + s * (float(y) + 0.5f)), 0, 0, 0));
        return menu.getHelpLine().getCaption();
    };
    EXPECT_NE(moveTo(20, -30).find("assist"), std::string::npos) << "Assistance";
    EXPECT_NE(moveTo(160, -30).find("water rises"), std::string::npos) << "Quick Liquid";
    EXPECT_NE(moveTo(310, 555).find("Shuffle"), std::string::npos) << "S";
    EXPECT_NE(moveTo(630, 535 - 18).find("Player 2"), std::string::npos) << "D of the second row";
    EXPECT_NE(moveTo(400, 539 - 18 - 8).find("Player 2"), std::string::npos) << "spinner of the second row";
    EXPECT_NE(moveTo(630, 555).find("every player"), std::string::npos) << "the upper D";
    // With two players the third row, 18 * 2 below the first, has no controls to show. Its spinner
    // must not answer the mouse while it is hidden.
    EXPECT_EQ(moveTo(400, 539 - 18 * 2 - 8), "") << "the row of a seat nobody takes is hidden";
    EXPECT_NE(moveTo(210, 530).find("teams in turn"), std::string::npos) << "players list";
    EXPECT_EQ(moveTo(600, 250), "") << "nothing there";

    // Every control a user works has a line, and it fits the line's 100 cells.
    for (const auto& control : desktop.getControls()) {
        // Labels are passed over because they are not worked by the user. The length is counted in
        // characters, as one character may take several bytes.
        if (control->getType() == Gui::Control::Type::Label) {
            continue;
        }
        EXPECT_FALSE(control->getHelp().empty()) << int(control->getType());
        EXPECT_LE(Gui::Utf8::length(control->getHelp()), 100u) << control->getHelp();
    }
}

TEST_F(MenuTest, QuestionsTakeYAOrNAndNothingElse)
{
    // The keys are queued in order and the last one is the one that answers. In the fourth case x,
    // Return and Escape are read and passed over before y answers yes, so neither Return nor
    // Escape may count as an answer.
    struct Case
    {
        std::vector<int> keys;
        bool answer;
    };
    const Case cases[] = {
        {{'y'}, true},       {{'a'}, true}, {{'n'}, false}, {{'x', Key::RETURN, Key::ESCAPE, 'y'}, true},
        {{'q', 'n'}, false},
    };
    for (const Case& c : cases) {
        for (int key : c.keys) {
            services.events.key(key);
        }
        EXPECT_EQ(menu.question("Really delete? (Y/N)"), c.answer) << c.keys.back();
        // The answer's own key release went with it.
        EXPECT_EQ(services.events.pending(), 0u);
    }

    // A controller unplugged meanwhile is closed and the question still waits.
    services.events.push(Type::JoyRemoved, 4242);
    services.events.key('y');
    EXPECT_TRUE(menu.question("Really delete? (Y/N)"));
    EXPECT_NE(Testing::consoleLog(services.console).find("Joy detached 4242"), std::string::npos);

    // A quit request answers no and is handed back to the main loop.
    services.events.push(Type::Quit);
    EXPECT_FALSE(menu.question("Really delete? (Y/N)"));
    // The request was taken off the queue by the question, so it has to be posted again, and just
    // once, or the program would go on running.
    EXPECT_EQ(services.events.quitsPosted, 1);
}

TEST_F(MenuTest, TeamModesColourThePlayersList)
{
    addPersons({"A", "B", "C", "D", "E", "F", "G"});
    addPlayers({"A", "B", "C", "D", "E", "F", "G"});
    // Draws the players list alone and picks out the row backgrounds: untextured quads 17 pixels
    // high, one less than the distance between rows. The recorder is cleared first, so the result
    // holds one colour per row of this drawing and the lambda can be called again after each
    // change of mode.
    auto rowColours = [&] {
        services.scope.renderer.clear();
        menu.getPlayersList().draw(services.font);
        std::vector<Color> colours;
        for (const RecordingRenderer::Call& call : services.scope.renderer.calls("quadXY")) {
            // The rows, not the list's white field.
            if (call.depth == 0 && !call.textured && call.vectors.at(1).y == 17.0f) {
                colours.push_back(call.color);
            }
        }
        return colours;
    };
    const std::vector<Color> white(7, Color::WHITE);
    EXPECT_EQ(rowColours(), white);

    menu.getGameModeSpinner().setCurrent(4); // three teams
    const Color alpha(255, 0, 0, 255);
    const Color bravo(0, 255, 0, 255);
    const Color charlie(255, 255, 0, 255);
    // A row's team is its index modulo the number of teams. With three teams the seven rows run 0,
    // 1, 2, 0, 1, 2, 0, so the last player is alpha again.
    EXPECT_EQ(rowColours(), (std::vector<Color>{alpha, bravo, charlie, alpha, bravo, charlie, alpha}));
    menu.getGameModeSpinner().setCurrent(7); // four teams
    // With four teams row 3 is the first to get the fourth colour, and row 4 starts over with
    // alpha.
    EXPECT_EQ(rowColours()[3], Color(255, 0, 255, 255));
    EXPECT_EQ(rowColours()[4], alpha);
    // Back to a mode without teams: the colours of the previous mode must not stay on the rows.
    menu.getGameModeSpinner().setCurrent(1);
    EXPECT_EQ(rowColours(), white);

    // Every mode on offer colours the rows by the teams it deals, none for
    // the modes without teams.
    const Color delta(255, 0, 255, 255);
    const std::vector<Color> twoTeams{alpha, bravo, alpha, bravo, alpha, bravo, alpha};
    const std::vector<Color> threeTeams{alpha, bravo, charlie, alpha, bravo, charlie, alpha};
    const std::vector<Color> fourTeams{alpha, bravo, charlie, delta, alpha, bravo, charlie};
    const std::vector<std::vector<Color>> byMode{white,      white,      twoTeams,  twoTeams,
                                                 threeTeams, threeTeams, fourTeams, fourTeams};
    // The table is indexed together with the menu's modes, so a mode added or dropped has to stop
    // the test here before the loop runs past an end.
    ASSERT_EQ(menu.getGameModes().size(), byMode.size());
    for (std::size_t index = 0; index < byMode.size(); ++index) {
        SCOPED_TRACE(menu.getGameModes()[index]->getName());
        menu.getGameModeSpinner().setCurrent(static_cast<int>(index));
        EXPECT_EQ(rowColours(), byMode[index]);
    }
}

TEST_F(MenuTest, TheMenuOffersTheModesOfTheGameInTheirOrder)
{
    const std::vector<std::unique_ptr<GameMode>> offered = GameMode::createOffered();
    const std::vector<Gui::Spinner::Item>& items = menu.getGameModeSpinner().getItems();
    const auto& modes = menu.getGameModes();
    // Both sizes are asserted first because the loop indexes all three lists with the same number.
    ASSERT_EQ(items.size(), offered.size());
    ASSERT_EQ(modes.size(), offered.size());
    for (std::size_t i = 0; i < offered.size(); ++i) {
        SCOPED_TRACE(offered[i]->getName());
        EXPECT_EQ(items[i].text, offered[i]->getName());
        EXPECT_EQ(modes[i]->getName(), offered[i]->getName());
        EXPECT_EQ(modes[i]->getTeamsCount(), offered[i]->getTeamsCount());
        // Dereferencing the pointers makes typeid look at the object behind them, so for a
        // polymorphic class a mode with the right name but of another class is noticed.
        EXPECT_EQ(typeid(*modes[i]), typeid(*offered[i]));
    }
}

TEST_F(MenuTest, DetectionTakesTheControlSetThatMoves)
{
    addPersons({"Ada", "Bo"});
    addPlayers({"Ada", "Bo"});
    menu.joyRescan();
    // Starts from set 0, so that the 1 expected after pressing K2's key can have come from the
    // detection alone.
    menu.setPlayerControls(1, 0);

    // K2's right key; on the way a controller that vanished before it could be
    // opened, and the removal of one that never was.
    services.events.push(Type::JoyAdded, 99);
    services.events.push(Type::JoyRemoved, 12345);
    services.events.key('d');
    EXPECT_TRUE(menu.detectControls(1));
    EXPECT_EQ(menu.getPlayerControls(1), 1);
    EXPECT_EQ(services.events.pending(), 0u);
    // The key's release was read too. If it stayed in the queue, D would count as held down
    // afterwards.
    EXPECT_FALSE(services.input.isPressed('d'));
    const std::string log = Testing::consoleLog(services.console);
    for (const char* line : {"Device added\nJoy attached, but has been detached again -> skipping.\n",
                             "Device removed\nJoy detached 12345\n"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line;
    }

    // Escape gives up, a quit request too; neither changes the choice.
    services.events.key(Key::ESCAPE);
    EXPECT_FALSE(menu.detectControls(1));
    services.events.push(Type::Quit);
    EXPECT_FALSE(menu.detectControls(1));
    EXPECT_EQ(menu.getPlayerControls(1), 1);
    EXPECT_EQ(services.events.quitsPosted, 1);
    // A row without a player waits for nothing.
    EXPECT_TRUE(menu.detectControls(5));
}

TEST_F(MenuTest, DetectingEveryPlayerAsksEachInTurnForAKeyOfHisOwn)
{
    addPersons({"Ada", "Bo", "Cyrus"});
    addPlayers({"Ada", "Bo", "Cyrus"});
    Testing::ScriptedEventQueue& events = services.events;
    // Queues a press or a release by itself, so that the keys of several players can overlap in
    // ways that a complete keystroke could not show.
    const auto press = [&](int code, bool released) {
        EventQueue::Event event;
        event.type = Type::Key;
        event.keyCode = code;
        event.released = released;
        events.push(event);
    };
    // What a letter also sends while text input is on.
    const auto text = [&] { events.push(Type::Other); };
    // The message box of each question, by its width: 8 pixels a character and 60.
    const auto promptWidths = [&] {
        std::vector<float> widths;
        for (const RecordingRenderer::Call& call : services.scope.renderer.calls("frame")) {
            widths.push_back(call.vectors.at(1).x);
        }
        return widths;
    };
    const float ada = 8 * 29 + 60, bo = 8 * 28 + 60, cyrus = 8 * 31 + 60;

    // One run of the detection: the events queued beforehand, whether it got to the end, the sets
    // of the three players after it and the prompts shown.
    struct Case
    {
        const char* what;
        std::function<void()> keys;
        bool completed;
        std::vector<int> sets;
        std::vector<float> prompts;
    };
    const Case cases[] = {
        // Ada still holds K2's D while Bo presses K1's left: Bo gets K1.
        {"keys held on",
         [&] {
             // D gives Ada set 1 and the left arrow gives Bo set 0. The release of D is read while
             // Cyrus is being asked and must not answer for him; his J then gives set 2.
             press('d', false);
             text();
             press(Key::LEFT, false);
             press('d', true);
             press('j', false);
             text();
             press(Key::LEFT, true);
             press('j', true);
         },
         true,
         {1, 0, 2},
         {ada, bo, cyrus}},
        // Bo's key arrives with Ada's: read as the event after her answer, it
        // is still Bo's.
        {"keys at once",
         [&] {
             // The three presses come before any release. The left arrow answers for Ada, D for Bo
             // and J for Cyrus, which gives 0, 1, 2, so a question may take just one press from
             // the queue and must leave the next to the following player.
             press(Key::LEFT, false);
             press('d', false);
             text();
             press('j', false);
             text();
             press(Key::LEFT, true);
             press('d', true);
             press('j', true);
         },
         true,
         {0, 1, 2},
         {ada, bo, cyrus}},
        // Escape during Bo's question: Cyrus is not asked, Bo keeps his set, and
        // the text of everything typed meanwhile is read away.
        {"escape",
         [&] {
             // J gives Ada set 2, and that choice stays although the round is broken off later. Bo
             // and Cyrus keep the 0 and 5 they had before.
             press('j', false);
             text();
             press('j', true);
             press(Key::ESCAPE, false);
             press(Key::ESCAPE, true);
             press('x', false);
             text();
             press('x', true);
         },
         false,
         {2, 0, 5},
         {ada, bo}},
    };
    for (const Case& c : cases) {
        // Bo and Cyrus go back to known sets, because the case with Escape expects to find exactly
        // these. Ada needs no reset, as she answers in each case.
        menu.setPlayerControls(1, 0);
        menu.setPlayerControls(2, 5);
        services.scope.renderer.clear();
        // The detection reads from the queue, so the whole script must be in it before the call.
        c.keys();
        EXPECT_EQ(menu.detectAllControls(), c.completed) << c.what;
        EXPECT_EQ(controls(3), c.sets) << c.what;
        EXPECT_EQ(promptWidths(), c.prompts) << c.what;
        EXPECT_EQ(events.pending(), 0u) << c.what << ": left for the name field";
        // Releases must reach the input state even when they are read away after the last answer,
        // or a key would seem held down in the menu.
        for (int key : {int('d'), int('j'), int('x'), int(Key::LEFT)}) {
            EXPECT_FALSE(services.input.isPressed(key)) << c.what << " " << key;
        }
    }
    EXPECT_EQ(menu.getNameBox().getText(), "");
}

TEST_F(MenuTest, AControllerUnpluggedDuringDetectionDoesNotHoldItUp)
{
    addPersons({"Ada", "Bo"});
    addPlayers({"Ada", "Bo"});
    Testing::VirtualJoystick pad("Menu Pad", 0x1234, 0x0077);
    services.events.push(Type::JoyAdded, pad.deviceIndex());
    // The pad's arrival has to be handled before its set can be counted. The new set is the last
    // one, so its index is the number of sets less one.
    ASSERT_TRUE(menu.processEvents(true));
    const int padSet = services.controls.getNumAvailable() - 1;
    ASSERT_EQ(menu.getControllerSpinner(0).size(), padSet + 1) << "every spinner offers the pad";
    menu.setPlayerControls(0, padSet);

    // The id is read while the pad is still plugged in. SDL announces an arrival by device index
    // but a removal by instance id, so the two events carry different numbers.
    const std::int32_t id = pad.getInstanceId();
    pad.unplug();
    services.events.push(Type::JoyRemoved, id);
    services.events.key(Key::LEFT);
    EXPECT_TRUE(menu.detectControls(0));
    // The left arrow moves the choice from the pad's set to K1, although the pad's removal came
    // first in the queue.
    EXPECT_EQ(menu.getPlayerControls(0), 0);
    EXPECT_NE(Testing::consoleLog(services.console).find("closing joy " + std::to_string(id)),
              std::string::npos);
}

TEST_F(MenuTest, ShowingAndLeavingTheMenu)
{
    Context::push(menu);
    EXPECT_EQ(services.events.switches, (Strings{"cursor on", "text on"}));
    // Row 14 is the last of the fifteen and has no player here, yet its spinner is filled. The
    // size is a lower bound because an attached controller adds a set of its own.
    EXPECT_GE(menu.getControllerSpinner(14).size(), 6);
    EXPECT_EQ(menu.getControllerSpinner(14).currentValue().text, "K1: arrows + right Ctrl");
    menu.keyEvent(KeyPressEvent(Key::ESCAPE, false, 0));
    EXPECT_TRUE(menu.isClosed());
    Context::pop();
    EXPECT_EQ(services.events.switches.back(), "text off");
    EXPECT_TRUE(services.directory.exists("data/persons.json")) << "closing saves";
}

// Every control a user works stands inside windows from 800 x 600 on: the
// table gives up rows in a window too short for the whole menu, and what
// stood below it moves up; the logo and the version are left out there.
TEST(MenuWindowTest, EveryControlIsInTheWindowAndAnswersTheMouse)
{
    struct Case
    {
        int width;
        int height;
        int tableRows;
        bool title;
    };
    const Case cases[] = {
        {800, 600, 10, false},  // the smallest window
        {1280, 720, 12, false}, // room for the controls, not for the logo
        {1024, 768, 12, true},  // the whole menu at 1
        {1920, 1080, 12, true}, // the whole menu at 11/8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Testing::MenuServices services(c.width, c.height);
        Testing::writeMenuData(services.directory.path());
        Menu menu(services.service, services.events);
        menu.initialize();
        EXPECT_EQ(menu.getTable().getPosition().showCount, c.tableRows);
        // How far the controls below the table move up. It is nothing at the full number of rows
        // and two row heights for the ten rows at 800 x 600. Points above the table are given
        // without it.
        const int lift = Menu::TABLE_ROW_HEIGHT * (Menu::TABLE_ROWS - c.tableRows);
        const Gui::Desktop& desktop = menu.getDesktop();
        const auto window = [&](int x, int y) {
            const float s = desktop.getScale();
            return std::pair{int(desktop.getTrX() + s * (float(x) + 0.5f)),
                             int(desktop.getTrY() + s * (float(y) + 0.5f))};
        };
        // The right and upper bounds are exclusive: in a window 800 wide the last column is 799.
        const auto inside = [&](int x, int y) {
            const auto [wx, wy] = window(x, y);
            return 0 <= wx && wx < c.width && 0 <= wy && wy < c.height;
        };
        const auto helpAt = [&](int x, int y) {
            const auto [wx, wy] = window(x, y);
            menu.mouseMotionEvent(MouseMotionEvent(wx, wy, 0, 0, 0));
            return menu.getHelpLine().getCaption();
        };
        struct Point
        {
            int x, y;
            const char* help;
        };
        // Near the corners of the controls: the lowest (the help line's own
        // bottom row), the check boxes and buttons below the table, the
        // lists' labels and buttons at the top.
        const Point points[] = {
            {20, lift - 30, "assist"},
            {160, lift - 30, "water rises"},
            {400, lift - 2, "Start the match"},
            {800, lift - 48, "Leave the game"},
            {40, lift - 8, "game mode"},
            {20, 530, "Persons who do not play"},
            {310, 559, "Shuffle"},
            {630, 557, "every player"},
            {700, 538, "Split screen"},
        };
        // Both checks are needed. The menu would answer a mouse position outside the window as
        // well, so the help text alone does not prove that a user can reach the control.
        for (const Point& point : points) {
            EXPECT_TRUE(inside(point.x, point.y)) << point.help;
            EXPECT_NE(helpAt(point.x, point.y).find(point.help), std::string::npos) << point.help;
        }
        EXPECT_TRUE(inside(Menu::CONTENT_LEFT, lift + Menu::CONTENT_BOTTOM)) << "the help line's bottom";
        // A click at the first check box ticks it.
        const auto [bx, by] = window(20, lift - 30);
        // A click is a press and a release at the same point; the fourth argument tells them
        // apart.
        menu.mouseButtonEvent(MouseButtonEvent(bx, by, MouseButton::LEFT, false, false));
        menu.mouseButtonEvent(MouseButtonEvent(bx, by, MouseButton::LEFT, true, false));
        EXPECT_TRUE(menu.getAssistanceBox().isChecked());

        services.scope.renderer.clear();
        menu.render();
        // The logo is recognized by being the textured quad of 200 x 95. At 1280 x 720 it must be
        // absent although the table keeps all its rows.
        bool logo = false;
        for (const RecordingRenderer::Call& call : services.scope.renderer.calls("quadXY")) {
            logo = logo || (call.textured && call.vectors.at(1) == Vector(200.0f, 95.0f, 0.0f));
        }
        EXPECT_EQ(logo, c.title);
    }
}

TEST_F(MenuTest, DrawsTheVersionAndTheLogoInTheMiddle)
{
    services.scope.renderer.clear();
    menu.render();
    const std::vector<RecordingRenderer::Call> quads = services.scope.renderer.calls("quadXY");
    ASSERT_FALSE(quads.empty());
    // The desktop's background first, over the whole window.
    EXPECT_EQ(quads.front().vectors.at(1), Vector(1600.0f, 900.0f, 0.0f));
    bool logo = false;
    for (const RecordingRenderer::Call& call : quads) {
        if (call.depth == 0 && call.textured && call.vectors.at(1) == Vector(200.0f, 95.0f, 0.0f)) {
            logo = true;
            EXPECT_EQ(call.vectors.at(0), Vector(300.0f, 600.0f, 0.0f));
            EXPECT_EQ(call.vectors.at(3), Vector(1.0f, -1.0f, 0.0f));
        }
    }
    EXPECT_TRUE(logo);
    // 1600 x 900 takes the menu at 9/8, centred.
    EXPECT_EQ(menu.getDesktop().getScale(), 1.125f);
    // A menu point is scaled first and then moved: the logo's corner (300, 600) comes to 338 +
    // 337.5 = 675.5 and 96 + 675 = 771. The factor 1.125 is exact in binary, so the matrices can
    // be compared for equality.
    const Matrix view = Matrix::translate(338.0f, 96.0f, 0.0f) * Matrix::scale(1.125f, 1.125f, 1.0f);
    int scaled = 0;
    for (const RecordingRenderer::Call& call : services.scope.renderer.calls("setViewMatrix")) {
        scaled += call.matrix == view ? 1 : 0;
    }
    EXPECT_EQ(scaled, 2) << "the controls, then the version and the logo";
    // Scaled pixel art keeps its pixels square.
    EXPECT_EQ(services.scope.renderer.textures.at(quads.back().texture).filter, TextureFilter::Nearest);
    // The view is put back after drawing; otherwise whatever is drawn next would be scaled and
    // shifted like the menu.
    EXPECT_EQ(services.scope.renderer.getViewMatrix(), Matrix::IDENTITY);
}

TEST_F(MenuTest, TheMusicPlaysWhileTheMenuIsShownAndSwitchedOn)
{
    Context::push(menu);
    // SDL_mixer returns 1 while music plays and 0 otherwise. It plays here when two things hold
    // together: the music is switched on and the menu is shown.
    EXPECT_EQ(Mix_PlayingMusic(), 0) << "off when the program starts";
    menu.enableMusic(true);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    menu.enableMusic(false);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    Context::pop();

    // Switched on while a match runs: it starts when the menu is back.
    menu.enableMusic(true);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    Context::push(menu);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    // The music is still switched on, but leaving the menu silences it.
    Context::pop();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(MenuTest, AMessageIsAFramedBoxInTheMiddleOfTheWindow)
{
    services.scope.renderer.clear();
    menu.showMessage("Hello");
    const std::vector<RecordingRenderer::Call> quads = services.scope.renderer.calls("quadXY");
    ASSERT_FALSE(quads.empty());
    // 8 pixels a character and 60 more, 20 high, in the menu's scale of 9/8
    // around the middle of 1600 x 900.
    const auto views = services.scope.renderer.calls("setViewMatrix");
    ASSERT_EQ(views.size(), 3u) << "the plain view of the window, the message's, the plain one again";
    // "Hello" makes a box of 5 * 8 + 60 = 100 by 20, which is 112.5 by 22.5 in the window.
    // Centring gives (1600 - 112.5) / 2 = 743.75 and (900 - 22.5) / 2 = 438.75, and both are cut
    // down to whole pixels.
    EXPECT_EQ(views[1].matrix, Matrix::translate(743.0f, 438.0f, 0.0f) * Matrix::scale(1.125f, 1.125f, 1.0f));
    EXPECT_EQ(quads.front().vectors.at(0), Vector(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(quads.front().vectors.at(1), Vector(100.0f, 20.0f, 0.0f));
    EXPECT_EQ(quads.front().color, Color(255, 204, 204, 255));
    const std::vector<RecordingRenderer::Call> frames = services.scope.renderer.calls("frame");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].vectors.at(0), Vector(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(frames[0].numbers.at(0), 2.25f);
    EXPECT_EQ(frames[0].color, Color::BLACK);
    bool text = false;
    for (const RecordingRenderer::Call& call : quads) {
        // Half of the 60 extra pixels lie on each side of the text, so its first character starts
        // at 30 in the box's own coordinates.
        text = text || (call.textured && call.color == Color::RED && call.vectors.at(0).x == 30.0f);
    }
    EXPECT_TRUE(text) << "the text in red, 30 pixels in";
    EXPECT_EQ(services.scope.renderer.getViewMatrix(), Matrix::IDENTITY);
}
