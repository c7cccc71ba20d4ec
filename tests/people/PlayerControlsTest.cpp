#include "people/PlayerControls.h"
#include "console/Console.h"
#include "people/PlayerControlsManager.h"
#include "platform/Input.h"
#include "platform/Key.h"
#include "support/VirtualJoystick.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

using namespace Korvo;
using Korvo::Testing::VirtualJoystick;

namespace {

class PlayerControlsTest : public ::testing::Test
{
protected:
    Console console{2};
    Input input{console};
    PlayerControlsManager manager{input};

    SDL_Joystick* plugIn(const VirtualJoystick& device)
    {
        Joystick joystick = input.openJoystick(device.deviceIndex());
        input.joyAttached(joystick);
        return joystick;
    }
};

std::vector<const Control*> controlsOf(const PlayerControls& set)
{
    return {&set.getLeft(),  &set.getRight(), &set.getUp(),    &set.getDown(),
            &set.getShoot(), &set.getPick(),  &set.getStatus()};
}

TEST_F(PlayerControlsTest, SixKeyboardSetsWithTheirKeys)
{
    struct Case
    {
        const char* description;
        int keys[7]; // left, right, up, down, shoot, pick, status
    };
    const Case cases[] = {
        {"K1: Arrows", {Key::LEFT, Key::RIGHT, Key::UP, Key::DOWN, Key::RCTRL, Key::RSHIFT, Key::RETURN}},
        {"K2: WSAD", {97, 100, 119, 115, 113, 49, 50}},
        {"K3: IKJL", {'j', 'l', 'i', 'k', 'u', '7', '8'}},
        {"K4: 5213", {Key::KP_1, Key::KP_3, Key::KP_5, Key::KP_2, Key::KP_PERIOD, Key::KP_0, Key::KP_ENTER}},
        {"K5: TGFH", {'f', 'h', 't', 'g', 'r', '4', '5'}},
        {"K6: /879",
         {Key::KP_7, Key::KP_9, Key::KP_DIVIDE, Key::KP_8, Key::PAGE_DOWN, Key::PAGE_UP, Key::END}},
    };
    ASSERT_EQ(manager.getNumAvailable(), 6);
    for (int set = 0; set < 6; ++set) {
        const PlayerControls& controls = manager.get(set);
        EXPECT_EQ(controls.getDescription(), cases[set].description);
        const std::vector<const Control*> buttons = controlsOf(controls);
        for (int button = 0; button < 7; ++button) {
            const int key = cases[set].keys[button];
            EXPECT_FALSE(buttons[button]->isJoyPadAxis());
            EXPECT_FALSE(buttons[button]->isPressed()) << cases[set].description << " button " << button;
            input.setPressed(key, true);
            // Exactly this one control of all 42 sees the key.
            for (int other = 0; other < 6; ++other) {
                const std::vector<const Control*> others = controlsOf(manager.get(other));
                for (int b = 0; b < 7; ++b) {
                    EXPECT_EQ(others[b]->isPressed(), other == set && b == button)
                        << cases[set].description << " key " << key;
                }
            }
            input.setPressed(key, false);
        }
    }
}

TEST_F(PlayerControlsTest, StickCountsOnlyBeyondTheThreshold)
{
    VirtualJoystick device("Pad", 0x1234, 0x0001);
    SDL_Joystick* joystick = plugIn(device);
    manager.detectJoypads();
    ASSERT_EQ(manager.getNumAvailable(), 7);
    const PlayerControls& set = manager.get(6);
    EXPECT_TRUE(set.getLeft().isJoyPadAxis());
    EXPECT_TRUE(set.getRight().isJoyPadAxis());
    EXPECT_TRUE(set.getDown().isJoyPadAxis());
    EXPECT_FALSE(set.getUp().isJoyPadAxis());

    struct Case
    {
        int axis;
        Sint16 value;
        bool left, right, down;
    };
    const Case cases[] = {
        {0, 0, false, false, false},      {0, 1000, false, false, false}, {0, 1001, false, true, false},
        {0, -1000, false, false, false},  {0, -1001, true, false, false}, {0, 32767, false, true, false},
        {0, -32768, true, false, false},  {1, 1001, false, false, true},  {1, 1000, false, false, false},
        {1, -32768, false, false, false}, // no "up" on the stick
    };
    for (const Case& c : cases) {
        VirtualJoystick::setAxis(joystick, 0, 0);
        VirtualJoystick::setAxis(joystick, 1, 0);
        VirtualJoystick::setAxis(joystick, c.axis, c.value);
        EXPECT_EQ(set.getLeft().isPressed(), c.left) << "axis " << c.axis << " = " << c.value;
        EXPECT_EQ(set.getRight().isPressed(), c.right) << "axis " << c.axis << " = " << c.value;
        EXPECT_EQ(set.getDown().isPressed(), c.down) << "axis " << c.axis << " = " << c.value;
    }
}

TEST_F(PlayerControlsTest, ButtonsMapToUpShootPickStatus)
{
    VirtualJoystick device("Pad", 0x1234, 0x0001);
    SDL_Joystick* joystick = plugIn(device);
    manager.detectJoypads();
    const PlayerControls& set = manager.get(6);
    const Control* buttons[] = {&set.getUp(), &set.getShoot(), &set.getPick(), &set.getStatus()};
    for (int button = 0; button < 4; ++button) {
        VirtualJoystick::setButton(joystick, button, true);
        for (int other = 0; other < 4; ++other) {
            EXPECT_EQ(buttons[other]->isPressed(), other == button) << "button " << button;
        }
        VirtualJoystick::setButton(joystick, button, false);
    }

    // Unplugged with the button and stick held: everything reads released.
    VirtualJoystick::setButton(joystick, 1, true);
    VirtualJoystick::setAxis(joystick, 0, 30000);
    const SDL_JoystickID id = device.getInstanceId();
    device.unplug();
    input.joyDetached(id);
    for (const Control* control : controlsOf(set)) {
        EXPECT_FALSE(control->isPressed());
    }
}

TEST_F(PlayerControlsTest, DescriptionsNumberControllersAndCutAt18)
{
    VirtualJoystick first("Pad", 0x1234, 0x0001);
    VirtualJoystick twin("Pad", 0x1234, 0x0001);
    VirtualJoystick longName("Controller (XBOX 360 For Windows)", 0x045e, 0x028e);
    VirtualJoystick exact("Fourteen chars", 0x1234, 0x0003);
    plugIn(first);
    plugIn(twin);
    plugIn(longName);
    plugIn(exact);
    manager.detectJoypads();

    ASSERT_EQ(manager.getNumAvailable(), 10);
    EXPECT_EQ(manager.get(6).getDescription(), "J0: Pad");
    EXPECT_EQ(manager.get(7).getDescription(), "J1: Pad");
    EXPECT_EQ(manager.get(8).getDescription(), "J2: Controller (XB");
    EXPECT_EQ(manager.get(9).getDescription(), "J3: Fourteen chars");
    EXPECT_EQ(manager.get(9).getDescription().size(), 18u);

    // Scanning again adds nothing.
    manager.detectJoypads();
    EXPECT_EQ(manager.getNumAvailable(), 10);
}

TEST_F(PlayerControlsTest, ReplugKeepsTheSetNewGuidAddsOne)
{
    VirtualJoystick device("Pad", 0x1234, 0x0001);
    plugIn(device);
    manager.detectJoypads();
    const PlayerControls* set = &manager.get(6);

    const SDL_JoystickID id = device.getInstanceId();
    device.unplug();
    input.joyDetached(id);
    manager.detectJoypads();
    ASSERT_EQ(manager.getNumAvailable(), 7);

    VirtualJoystick again("Pad", 0x1234, 0x0001);
    SDL_Joystick* joystick = plugIn(again);
    manager.detectJoypads();
    ASSERT_EQ(manager.getNumAvailable(), 7);
    EXPECT_EQ(&manager.get(6), set);
    VirtualJoystick::setButton(joystick, 1, true);
    EXPECT_TRUE(set->getShoot().isPressed());

    VirtualJoystick other("Other Pad", 0x1234, 0x0009);
    plugIn(other);
    manager.detectJoypads();
    ASSERT_EQ(manager.getNumAvailable(), 8);
    EXPECT_EQ(manager.get(7).getDescription(), "J1: Other Pad");
}

} // namespace
