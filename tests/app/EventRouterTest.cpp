/*
 * Sends key, text, mouse and controller events into an EventRouter, some by calling its handlers
 * directly and some through the SDL queue that processEvents drains. Two recording screens and the
 * two text input callbacks append to one shared log, so a single comparison shows who received an
 * event, in which order, and what was held back. The console, input and controls behind the router
 * are real objects, and the tests read their state next to the log.
 */
#include "app/EventRouter.h"
#include "console/Console.h"
#include "people/PlayerControlsManager.h"
#include "platform/Input.h"
#include "platform/Key.h"
#include "support/ConsoleLog.h"
#include "support/RecordingContext.h"
#include "support/VirtualJoystick.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::RecordingContext;

namespace {

using CallLog = std::vector<std::string>;

const std::string BACKQUOTE = std::to_string(Key::BACKQUOTE);

class EventRouterTest : public ::testing::Test
{
protected:
    EventRouterTest()
        : input(console), controls(input),
          router(console, input, controls,
                 EventRouter::TextInput{[this] { log.push_back("startTextInput"); },
                                        [this] { log.push_back("stopTextInput"); }})
    {
        // The router compares the screen it is handed with this one when the console closes, which
        // is why the fixture has a second screen that is not the game.
        router.setGame(&game);
        // The SDL queue belongs to the whole process, so events left by earlier tests would
        // otherwise end up in this test's log.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    KeyPressEvent down(int code) { return KeyPressEvent(code, false, 0); }
    KeyPressEvent up(int code) { return KeyPressEvent(code, true, 0); }

    // Members are built in this order: the input takes the console, the controls take the input,
    // and the router takes all three. The log comes first because the callbacks and both screens
    // write to it.
    CallLog log;
    Console console{Console::EXPAND_VARIABLES};
    Input input;
    PlayerControlsManager controls;
    EventRouter router;
    RecordingContext menu{"menu", log};
    RecordingContext game{"game", log};
};

void push(const SDL_Event& event)
{
    // SDL_PushEvent wants a non-const pointer and stores its own copy, so callers may change and
    // reuse their event afterwards.
    SDL_Event copy = event;
    ASSERT_EQ(SDL_PushEvent(&copy), 1) << SDL_GetError();
}

} // namespace

TEST_F(EventRouterTest, BackQuoteOpensTheConsoleWhichThenTakesEveryKeyPress)
{
    router.keyEvent(menu, down('a'));
    router.keyEvent(menu, down(Key::BACKQUOTE));
    EXPECT_TRUE(console.isVisible());
    // The leading backquote is the character of the key that opened the console and is dropped.
    // That leaves "xy", and the backspace press cuts it to "x".
    router.textInputEvent(menu, TextInputEvent("`xy"));
    router.keyEvent(menu, down(Key::BACKSPACE));
    router.keyEvent(menu, up(Key::BACKSPACE));
    router.keyEvent(menu, up('a'));

    EXPECT_EQ(console.getInput(), "x");
    EXPECT_FALSE(input.isPressed('a')); // released while the console was open
    // Only what came before the console opened reaches the menu. The release of 'a' is missing
    // here, yet it did clear the pressed state.
    EXPECT_EQ(log, (CallLog{"menu.key(97 down)", "startTextInput"}));
}

TEST_F(EventRouterTest, BackQuoteClosesTheConsoleAndPassesTheKeyOn)
{
    struct Case
    {
        std::string name;
        bool overGame;
        CallLog expected;
    };
    // Text input stops only when the screen is the game, and it stops before the key is passed on.
    const std::vector<Case> cases = {
        {"over the game text input stops", true, {"stopTextInput", "game.key(" + BACKQUOTE + " down)"}},
        {"over the menu text input stays", false, {"menu.key(" + BACKQUOTE + " down)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // Showing the console directly bypasses the router, so no "startTextInput" entry is
        // logged.
        console.setVisible(true);
        router.keyEvent(c.overGame ? game : menu, down(Key::BACKQUOTE));
        EXPECT_FALSE(console.isVisible());
        EXPECT_EQ(log, c.expected);
    }

    // Without a game screen text input never stops.
    log.clear();
    router.setGame(nullptr);
    console.setVisible(true);
    router.keyEvent(game, down(Key::BACKQUOTE));
    EXPECT_EQ(log, (CallLog{"game.key(" + BACKQUOTE + " down)"}));
}

TEST_F(EventRouterTest, TheScreenGetsKeyPressesTextAndMouseWhileTheConsoleIsHidden)
{
    router.keyEvent(game, down('w'));
    EXPECT_TRUE(input.isPressed('w'));
    router.keyEvent(game, up('w'));
    EXPECT_FALSE(input.isPressed('w'));
    router.textInputEvent(game, TextInputEvent("hi"));
    // Key releases update the input but are not sent to the screen, so 'w' (119) leaves one entry,
    // for its press.
    EXPECT_EQ(log, (CallLog{"game.key(119 down)", "game.text(hi)"}));

    // Mouse events reach the screen whether or not the console is shown.
    for (bool visible : {false, true}) {
        log.clear();
        console.setVisible(visible);
        router.mouseMotionEvent(game, MouseMotionEvent(1, 2, 3, 4, 0));
        router.mouseButtonEvent(game, MouseButtonEvent(1, 2, MouseButton::LEFT, false, false));
        router.mouseWheelEvent(game, MouseWheelEvent(1, 2, 0, -1));
        EXPECT_EQ(log, (CallLog{"game.mouseMotion(1,2 3,4 0)", "game.mouseButton(1,2 1 down)",
                                "game.mouseWheel(0,-1)"}));
    }
}

TEST_F(EventRouterTest, ProcessEventsTranslatesThePlatformQueue)
{
    SDL_Event event;
    std::memset(&event, 0, sizeof(event));
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_RIGHT;
    event.key.keysym.mod = KMOD_LSHIFT;
    push(event);
    event.type = SDL_KEYUP;
    push(event);

    std::memset(&event, 0, sizeof(event));
    event.type = SDL_TEXTINPUT;
    std::strcpy(event.text.text, "ok");
    push(event);

    std::memset(&event, 0, sizeof(event));
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_RIGHT;
    event.button.state = SDL_PRESSED;
    event.button.clicks = 2;
    event.button.x = 10;
    event.button.y = 0;
    push(event);
    event.type = SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_X1;
    event.button.state = SDL_RELEASED;
    event.button.clicks = 1;
    event.button.y = 1079;
    push(event);

    std::memset(&event, 0, sizeof(event));
    event.type = SDL_MOUSEMOTION;
    event.motion.x = 5;
    event.motion.y = 80;
    event.motion.xrel = -2;
    event.motion.yrel = 3;
    event.motion.state = SDL_BUTTON_LMASK;
    push(event);

    EXPECT_FALSE(router.processEvents(menu, 1080));
    // Positions are flipped against the screen height of 1080: y 0 becomes 1080, 1079 becomes 1
    // and 80 becomes 1000, while the relative motion stays -2,3. The right button is logged as 4
    // and X1 as 0.
    EXPECT_EQ(log, (CallLog{"menu.key(" + std::to_string(Key::RIGHT) + " down)", "menu.text(ok)",
                            "menu.mouseButton(10,1080 4 down double)", "menu.mouseButton(10,1 0 up)",
                            "menu.mouseMotion(5,1000 -2,3 1)"}));
    EXPECT_FALSE(input.isPressed(Key::RIGHT));

    // A quit request is only noted; the rest of the queue is still delivered.
    log.clear();
    std::memset(&event, 0, sizeof(event));
    event.type = SDL_QUIT;
    push(event);
    std::memset(&event, 0, sizeof(event));
    event.type = SDL_TEXTINPUT;
    std::strcpy(event.text.text, "after");
    push(event);
    EXPECT_TRUE(router.processEvents(menu, 1080));
    EXPECT_EQ(log, (CallLog{"menu.text(after)"}));
    // The quit request belongs to the call that drained it and is not remembered for the next one.
    EXPECT_FALSE(router.processEvents(menu, 1080));
}

TEST_F(EventRouterTest, ControllersArePluggedInAndOutThroughTheQueue)
{
    Testing::VirtualJoystick pad("Test Pad", 0x1234, 0x5678);
    // Kept now because the log checks need the id after the device is gone.
    const SDL_JoystickID id = pad.getInstanceId();
    EXPECT_FALSE(router.processEvents(menu, 1080));
    ASSERT_EQ(input.getJoypads().size(), 1u);
    EXPECT_TRUE(input.getJoypads().front().isOpen());
    ASSERT_EQ(controls.getNumAvailable(), 8);
    EXPECT_EQ(controls.get(7).getDescription(), "J0: Test Pad");

    pad.unplug();
    EXPECT_FALSE(router.processEvents(menu, 1080));
    // An unplugged controller stays in the list as a closed entry and its control set stays too,
    // so the count is still 8.
    EXPECT_FALSE(input.getJoypads().front().isOpen());
    EXPECT_EQ(controls.getNumAvailable(), 8);
    EXPECT_EQ(log, (CallLog{"menu.joyAdded()", "menu.joyRemoved(" + std::to_string(id) + ")"}));
    const std::string printed = Testing::consoleLog(console);
    EXPECT_NE(printed.find("Joy attached " + std::to_string(id) + "\n"), std::string::npos);
    EXPECT_NE(printed.find("closing joy " + std::to_string(id) + "\n"), std::string::npos);
}
