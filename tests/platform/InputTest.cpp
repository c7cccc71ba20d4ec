/*
 * Drives the input layer with virtual SDL joysticks and checks key state, the controller list and
 * the exact console text. A mark into the log lets a test compare just what was printed after it.
 * Controllers enter through plugIn, which opens a device by its index and then attaches the
 * handle; detaching goes by instance id. The two numbers are not interchangeable: an index finds a
 * device that is present now, an id names one connection.
 */
#include "platform/Input.h"
#include "base/Format.h"
#include "console/Console.h"
#include "platform/Key.h"
#include "support/ConsoleLog.h"
#include "support/VirtualJoystick.h"

#include <gtest/gtest.h>

#include <SDL.h>

using namespace Korvo;
using Korvo::Testing::consoleLog;
using Korvo::Testing::VirtualJoystick;

namespace {

// The application's console flags: variable expansion only, silent registration.
constexpr unsigned CONSOLE_FLAGS = 2;

class InputTest : public ::testing::Test
{
protected:
    // Must stay above input: members are built in declaration order and destroyed in reverse, so
    // the console exists for the whole life of input.
    Console console{CONSOLE_FLAGS};
    Input input{console};
    // Taken after input is built, so the start-up lines lie before it and printed() leaves them
    // out.
    std::size_t mark = consoleLog(console).size();

    std::string printed() { return consoleLog(console).substr(mark); }
    void forget() { mark = consoleLog(console).size(); }

    // What the main loop does for a controller-added event.
    void plugIn(const VirtualJoystick& device)
    {
        Joystick joystick = input.openJoystick(device.deviceIndex());
        // A fatal assertion leaves just this helper, not the calling test: after a failed open
        // joyAttached is skipped and the test goes on.
        ASSERT_NE(joystick, nullptr);
        input.joyAttached(joystick);
    }
};

TEST_F(InputTest, StartsTheJoystickLayer)
{
    EXPECT_NE(SDL_WasInit(SDL_INIT_JOYSTICK), 0u);
    EXPECT_NE(consoleLog(console).find("...Starting joypad sub-system\n"), std::string::npos);
}

TEST_F(InputTest, KeysFollowPressAndRelease)
{
    EXPECT_FALSE(input.isPressed('a'));
    input.setPressed('a', true);
    input.setPressed(Key::LEFT, true);
    EXPECT_TRUE(input.isPressed('a'));
    EXPECT_TRUE(input.isPressed(Key::LEFT));
    input.setPressed('a', false);
    EXPECT_FALSE(input.isPressed('a'));
    EXPECT_TRUE(input.isPressed(Key::LEFT));
    // A release of a key never pressed, or a second release, changes nothing.
    input.setPressed('b', false);
    input.setPressed('a', false);
    EXPECT_FALSE(input.isPressed('a'));
    EXPECT_FALSE(input.isPressed('b'));
}

TEST_F(InputTest, NewControllersAreAppendedInOrder)
{
    VirtualJoystick first("Pad One", 0x1234, 0x0001);
    VirtualJoystick second("Pad Two", 0x1234, 0x0002);
    plugIn(first);
    plugIn(second);

    ASSERT_EQ(input.getJoypads().size(), 2u);
    const GameController& pad0 = input.getJoypads()[0];
    const GameController& pad1 = input.getJoypads()[1];
    EXPECT_EQ(pad0.getName(), "Pad One");
    EXPECT_EQ(pad1.getName(), "Pad Two");
    EXPECT_TRUE(pad0.isOpen());
    EXPECT_EQ(pad0.getInstanceID(), first.getInstanceId());
    EXPECT_NE(pad0.getGUID(), pad1.getGUID());
    EXPECT_EQ(printed(), (Format("Joy attached {0}\nJoy attached {1}\n")
                          << first.getInstanceId() << second.getInstanceId())
                             .str());
}

TEST_F(InputTest, ReplugKeepsTheEntryAndReadsReleasedMeanwhile)
{
    VirtualJoystick device("Pad", 0x1234, 0x0001);
    plugIn(device);
    // Held across the unplug and the replug, so the address check below shows that the entry is
    // reused in place.
    const GameController& pad = input.getJoypads()[0];
    const SDL_JoystickID oldId = pad.getInstanceID();

    // The device is moved through the handle Input opened, found by its id, so this has to happen
    // before the unplug.
    VirtualJoystick::setButton(SDL_JoystickFromInstanceID(oldId), 1, true);
    VirtualJoystick::setAxis(SDL_JoystickFromInstanceID(oldId), 0, 20000);
    EXPECT_TRUE(pad.isPressed(1));
    EXPECT_EQ(pad.getAxis(0), 20000);

    forget();
    device.unplug();
    input.joyDetached(oldId);
    // Button 1 was down and axis 0 stood at 20000 when the device went; a closed entry must read
    // as released and centred, or the last input would stick.
    EXPECT_FALSE(pad.isOpen());
    EXPECT_FALSE(pad.isPressed(1));
    EXPECT_EQ(pad.getAxis(0), 0);
    EXPECT_EQ(printed(), (Format("Joy detached {0}\nclosing joy {0}\n") << oldId).str());

    // Another device of the same model has the same GUID and takes the place.
    VirtualJoystick again("Pad", 0x1234, 0x0001);
    forget();
    plugIn(again);
    ASSERT_EQ(input.getJoypads().size(), 1u);
    EXPECT_EQ(&input.getJoypads()[0], &pad);
    EXPECT_TRUE(pad.isOpen());
    EXPECT_EQ(pad.getInstanceID(), again.getInstanceId());
    // SDL gives each connection a new instance id. The entry must take it over, or a later detach
    // could not be matched to it.
    EXPECT_NE(pad.getInstanceID(), oldId);
    EXPECT_EQ(printed(), (Format("Joy attached {0}\nreattaching Pad\n") << again.getInstanceId()).str());
}

TEST_F(InputTest, SameModelWhileTheFirstIsOpenGetsItsOwnEntry)
{
    VirtualJoystick first("Pad", 0x1234, 0x0001);
    VirtualJoystick second("Pad", 0x1234, 0x0001);
    plugIn(first);
    plugIn(second);
    ASSERT_EQ(input.getJoypads().size(), 2u);
    // Equal GUIDs are not enough to take over an entry: the first is still open, so the second
    // device is appended.
    EXPECT_EQ(input.getJoypads()[0].getGUID(), input.getJoypads()[1].getGUID());
    EXPECT_EQ(consoleLog(console).find("reattaching"), std::string::npos);
}

TEST_F(InputTest, UnknownInstanceOnlyReportsTheDetach)
{
    VirtualJoystick device("Pad", 0x1234, 0x0001);
    plugIn(device);
    forget();
    input.joyDetached(device.getInstanceId() + 100);
    EXPECT_TRUE(input.getJoypads()[0].isOpen());
    EXPECT_EQ(printed(), (Format("Joy detached {0}\n") << device.getInstanceId() + 100).str());
}

TEST_F(InputTest, DeviceGoneBeforeOpeningIsSkipped)
{
    VirtualJoystick device("Pad", 0x1234, 0x0001);
    // Read while the device is still present, because an index has no meaning for a device that is
    // gone.
    const int index = device.deviceIndex();
    device.unplug();
    EXPECT_EQ(input.openJoystick(index), nullptr);
    EXPECT_TRUE(input.getJoypads().empty());
    EXPECT_EQ(printed(), "Joy attached, but has been detached again -> skipping.\n");
}

} // namespace
