/*
 * Checks that keyboard keys and virtual joysticks drive the seven controls of a player's set. Key
 * presses go in through Input, stick and button changes through the SDL handle that plugIn
 * returns, and the results are read from the sets the manager hands out. A controller gets its set
 * when detectJoypads runs after the device was attached, so the tests keep that order and find the
 * first such set at FIRST_PAD. The later tests squeeze a set into one bit mask and compare it
 * after one raw input at a time, with and without an SDL mapping for the pad.
 */
#include "people/PlayerControls.h"
#include "console/Console.h"
#include "people/PlayerControlsManager.h"
#include "platform/Input.h"
#include "platform/Key.h"
#include "support/VirtualJoystick.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <initializer_list>
#include <memory>
#include <vector>

using namespace Korvo;
using Korvo::Testing::VirtualJoystick;

namespace {

// GoogleTest builds a new fixture for each TEST_F, so attached pads and detected sets do not carry
// over from one test to the next.
class PlayerControlsTest : public ::testing::Test
{
protected:
    // The order of these three members matters: input is constructed from console and manager from
    // input, and they are destroyed in reverse.
    Console console{2};
    Input input{console};
    PlayerControlsManager manager{input};

    // Opens the device and reports it as attached, but leaves the scan to the caller: without a
    // detectJoypads afterwards no set is made for a new pad. The returned handle is what setAxis
    // and setButton act on.
    SDL_Joystick* plugIn(const VirtualJoystick& device)
    {
        // The device index is asked for at the moment of opening, because SDL renumbers devices as
        // others come and go.
        Joystick joystick = input.openJoystick(device.deviceIndex());
        input.joyAttached(joystick);
        return joystick;
    }
};

// The keyboard sets, the set of no keys, then the controllers' sets.
constexpr int FIRST_PAD = PlayerControlsManager::NO_KEYS + 1;

// The order here is a contract: the key tables, pressedBits and the Bit values all rely on left,
// right, up, down, shoot, pick, status. The pointers refer into the set and own nothing.
std::vector<const Control*> controlsOf(const PlayerControls& set)
{
    return {&set.getLeft(),  &set.getRight(), &set.getUp(),    &set.getDown(),
            &set.getShoot(), &set.getPick(),  &set.getStatus()};
}

TEST_F(PlayerControlsTest, SixKeyboardSetsNamedAfterTheirKeys)
{
    struct Case
    {
        const char* description;
        int keys[7]; // left, right, up, down, shoot, pick, status
        const char* names[7];
    };
    // The row number is the set number, so row 0 is K1. Letters are given by their lower-case
    // character code but named in upper case: 97 is 'a' and must read "A".
    const Case cases[] = {
        {"K1: arrows + right Ctrl",
         {Key::LEFT, Key::RIGHT, Key::UP, Key::DOWN, Key::RCTRL, Key::RSHIFT, Key::RETURN},
         {"left", "right", "up", "down", "right Ctrl", "right Shift", "Return"}},
        {"K2: W A S D", {97, 100, 119, 115, 113, 49, 50}, {"A", "D", "W", "S", "Q", "1", "2"}},
        {"K3: I J K L", {'j', 'l', 'i', 'k', 'u', '7', '8'}, {"J", "L", "I", "K", "U", "7", "8"}},
        {"K4: keypad 5 1 2 3",
         {Key::KP_1, Key::KP_3, Key::KP_5, Key::KP_2, Key::KP_PERIOD, Key::KP_0, Key::KP_ENTER},
         {"keypad 1", "keypad 3", "keypad 5", "keypad 2", "keypad .", "keypad 0", "keypad Enter"}},
        {"K5: T F G H", {'f', 'h', 't', 'g', 'r', '4', '5'}, {"F", "H", "T", "G", "R", "4", "5"}},
        {"K6: keypad / 7 8 9 + Page Down",
         {Key::KP_7, Key::KP_9, Key::KP_DIVIDE, Key::KP_8, Key::PAGE_DOWN, Key::PAGE_UP, Key::END},
         {"keypad 7", "keypad 9", "keypad /", "keypad 8", "Page Down", "Page Up", "End"}},
    };
    // Holds before any detectJoypads: the keyboard sets and the set of no keys exist from the
    // start. It is an ASSERT because the loops below index up to FIRST_PAD.
    ASSERT_EQ(manager.getNumAvailable(), FIRST_PAD);
    const PlayerControls& none = manager.get(PlayerControlsManager::NO_KEYS);
    EXPECT_EQ(none.getDescription(), "no keys");
    for (int set = 0; set < 6; ++set) {
        const PlayerControls& controls = manager.get(set);
        EXPECT_EQ(controls.getDescription(), cases[set].description);
        EXPECT_TRUE(controls.isConnected());
        const std::vector<const Control*> buttons = controlsOf(controls);
        for (int button = 0; button < 7; ++button) {
            const int key = cases[set].keys[button];
            EXPECT_EQ(buttons[button]->getName(), cases[set].names[button]);
            EXPECT_FALSE(buttons[button]->isJoyPadAxis());
            EXPECT_FALSE(buttons[button]->isPressed()) << cases[set].description << " button " << button;
            input.setPressed(key, true);
            // Exactly this one control of all 42 sees the key, and no control of no keys.
            for (int other = 0; other < FIRST_PAD; ++other) {
                const std::vector<const Control*> others = controlsOf(manager.get(other));
                for (int b = 0; b < 7; ++b) {
                    // Comparing all the sets also catches a key that two sets share, not just one
                    // that fails to work.
                    EXPECT_EQ(others[b]->isPressed(), other == set && b == button)
                        << cases[set].description << " key " << key;
                }
            }
            // Without the release, this key would still read as pressed in the next round, where
            // just the next key may be.
            input.setPressed(key, false);
        }
    }
}

TEST(KeyboardDescriptionTest, NamesTheMovementAndAShootKeyAwayFromIt)
{
    struct Case
    {
        int left, right, up, down, shoot;
        const char* description;
    };
    // The arguments come as left, right, up, down, but the text lists up, left, down, right: 'j',
    // 'l', 'i', 'k' becomes "I J K L". When all four movement keys are on the keypad the word is
    // written once, and a shoot key also on the keypad is left out. One foreign key, the 'x',
    // makes each key carry its full name and brings the shoot key back.
    const Case cases[] = {
        {'j', 'l', 'i', 'k', Key::SPACE, "K7: I J K L + Space"},
        {Key::LEFT, Key::RIGHT, Key::UP, Key::DOWN, 'm', "K7: arrows + M"},
        // Arrows in another order are no longer "arrows".
        {Key::RIGHT, Key::LEFT, Key::UP, Key::DOWN, 'm', "K7: up right down left + M"},
        {Key::KP_4, Key::KP_6, Key::KP_8, Key::KP_5, Key::KP_0, "K7: keypad 8 4 5 6"},
        {Key::KP_4, 'x', Key::KP_8, Key::KP_5, Key::KP_0, "K7: keypad 8 keypad 4 keypad 5 X + keypad 0"},
        {'a', 'd', 'w', 's', Key::F12, "K7: W A S D + F12"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlayerControlsManager::keyboardDescription(7, c.left, c.right, c.up, c.down, c.shoot),
                  c.description);
    }
}

TEST_F(PlayerControlsTest, StickCountsOnlyBeyondTheThreshold)
{
    VirtualJoystick device("Pad", 0x1234, 0x0001);
    SDL_Joystick* joystick = plugIn(device);
    manager.detectJoypads();
    ASSERT_EQ(manager.getNumAvailable(), FIRST_PAD + 1);
    const PlayerControls& set = manager.get(FIRST_PAD);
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
    // The threshold itself still counts as rest: 1000 and -1000 press nothing, 1001 and -1001 do.
    // The ends of the Sint16 range are included because -32768 has no positive counterpart in 16
    // bits.
    const Case cases[] = {
        {0, 0, false, false, false},      {0, 1000, false, false, false}, {0, 1001, false, true, false},
        {0, -1000, false, false, false},  {0, -1001, true, false, false}, {0, 32767, false, true, false},
        {0, -32768, true, false, false},  {1, 1001, false, false, true},  {1, 1000, false, false, false},
        {1, -32768, false, false, false}, // no "up" on the stick
    };
    for (const Case& c : cases) {
        // Both axes are centred first, as a stick keeps its value between rows: the -32768 on axis
        // 0 would otherwise still read as left when axis 1 is tried.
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
    const PlayerControls& set = manager.get(FIRST_PAD);
    // The position in this array is the button number expected on the pad: 0 is up, 1 shoot, 2
    // pick, 3 status.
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
    // Read while the device is still plugged in, since joyDetached has to name it by this id after
    // it is gone.
    const SDL_JoystickID id = device.getInstanceId();
    device.unplug();
    input.joyDetached(id);
    // The reference taken before the unplugging is still used here, so a set has to outlive its
    // device and read as released meanwhile.
    for (const Control* control : controlsOf(set)) {
        EXPECT_FALSE(control->isPressed());
    }
}

TEST_F(PlayerControlsTest, DescriptionsNumberControllersAndCutAt18)
{
    VirtualJoystick first("Pad", 0x1234, 0x0001);
    // Same name and same ids as the first pad: two equal controllers plugged in together must
    // still get a set each.
    VirtualJoystick twin("Pad", 0x1234, 0x0001);
    VirtualJoystick longName("Controller (XBOX 360 For Windows)", 0x045e, 0x028e);
    VirtualJoystick exact("Fourteen chars", 0x1234, 0x0003);
    plugIn(first);
    plugIn(twin);
    plugIn(longName);
    plugIn(exact);
    manager.detectJoypads();

    ASSERT_EQ(manager.getNumAvailable(), FIRST_PAD + 4);
    EXPECT_EQ(manager.get(FIRST_PAD).getDescription(), "J0: Pad");
    EXPECT_EQ(manager.get(FIRST_PAD + 1).getDescription(), "J1: Pad");
    // "J2: " takes 4 of the 18 characters, which leaves 14 for the name: "Controller (XB". The
    // next name has exactly 14 and must come through whole.
    EXPECT_EQ(manager.get(FIRST_PAD + 2).getDescription(), "J2: Controller (XB");
    EXPECT_EQ(manager.get(FIRST_PAD + 3).getDescription(), "J3: Fourteen chars");
    EXPECT_EQ(manager.get(FIRST_PAD + 3).getDescription().size(), 18u);

    // Scanning again adds nothing.
    manager.detectJoypads();
    EXPECT_EQ(manager.getNumAvailable(), FIRST_PAD + 4);
}

TEST_F(PlayerControlsTest, ReplugKeepsTheSetNewGuidAddsOne)
{
    VirtualJoystick device("Pad", 0x1234, 0x0001);
    plugIn(device);
    manager.detectJoypads();
    // Kept as a pointer so that the test can tell the same set object from an equal new one after
    // the replug.
    const PlayerControls* set = &manager.get(FIRST_PAD);

    const SDL_JoystickID id = device.getInstanceId();
    device.unplug();
    input.joyDetached(id);
    manager.detectJoypads();
    // The scan without the pad must not drop its set, or the set numbers behind it would shift.
    ASSERT_EQ(manager.getNumAvailable(), FIRST_PAD + 1);

    VirtualJoystick again("Pad", 0x1234, 0x0001);
    SDL_Joystick* joystick = plugIn(again);
    manager.detectJoypads();
    ASSERT_EQ(manager.getNumAvailable(), FIRST_PAD + 1);
    EXPECT_EQ(&manager.get(FIRST_PAD), set);
    // Pressed through the new handle but read through the old pointer, which proves that the old
    // set now follows the new device.
    VirtualJoystick::setButton(joystick, 1, true);
    EXPECT_TRUE(set->getShoot().isPressed());

    VirtualJoystick other("Other Pad", 0x1234, 0x0009);
    plugIn(other);
    manager.detectJoypads();
    ASSERT_EQ(manager.getNumAvailable(), FIRST_PAD + 2);
    EXPECT_EQ(manager.get(FIRST_PAD + 1).getDescription(), "J1: Other Pad");
}

} // namespace

namespace {

// Which of a set's seven controls are pressed, one bit each in the order of
// the fighter's controller bits.
unsigned pressedBits(const PlayerControls& set)
{
    unsigned bits = 0;
    const std::vector<const Control*> controls = controlsOf(set);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        // Bit i belongs to entry i of controlsOf, so left and shoot held together give 1 + 16 =
        // 17.
        bits |= controls[i]->isPressed() ? 1u << i : 0u;
    }
    return bits;
}

// Each value is 1 shifted by the control's place in controlsOf: shoot is entry 4, hence 16. A
// change of order there has to be made here too.
enum Bit : unsigned
{
    LEFT = 1,
    RIGHT = 2,
    UP = 4,
    DOWN = 8,
    SHOOT = 16,
    PICK = 32,
    STATUS = 64
};

// One raw input of the device: a button held, or an axis pushed.
struct RawInput
{
    // Decides what index counts, axes or buttons; for a button the value is ignored.
    bool axis;
    int index;
    Sint16 value;
    // The complete mask, not a minimum: 0 means that this input must press none of the seven
    // controls.
    unsigned expected;
};

// Applies the inputs one by one and puts each back to rest before the next, so a row never sees
// what an earlier one held. Comparing the whole mask also fails on a control that is pressed in
// addition to the right one.
void expectLayout(SDL_Joystick* joystick, const PlayerControls& set, std::initializer_list<RawInput> cases)
{
    for (const RawInput& c : cases) {
        if (c.axis) {
            VirtualJoystick::setAxis(joystick, c.index, c.value);
        } else {
            VirtualJoystick::setButton(joystick, c.index, true);
        }
        EXPECT_EQ(pressedBits(set), c.expected)
            << (c.axis ? "axis " : "button ") << c.index << " " << c.value;
        if (c.axis) {
            VirtualJoystick::setAxis(joystick, c.index, 0);
        } else {
            VirtualJoystick::setButton(joystick, c.index, false);
        }
    }
}

// Four axes and eight buttons, enough for the highest numbers used below, axis 3 and button 7.
const VirtualJoystick::Layout ODD_LAYOUT{SDL_JOYSTICK_TYPE_UNKNOWN, 4, 8};

} // namespace

TEST_F(PlayerControlsTest, APadTheDatabaseKnowsIsReadInItsLayout)
{
    // A pad whose own numbers are nothing like the usual: the d-pad on buttons
    // 0-3, A B X Y on 5 6 7 4, the left stick on axes 2 and 3.
    VirtualJoystick device("Odd Pad", 0x4321, 0x0007, ODD_LAYOUT);
    // SDL returns 1 for a newly added mapping and 0 for an update of an existing one. The mapping
    // is stored under the GUID and added before the pad is opened, so it is there when the layout
    // is looked up.
    ASSERT_EQ(
        SDL_GameControllerAddMapping((device.guidString() + ",Odd Pad,a:b5,b:b6,x:b7,y:b4,leftx:a2,lefty:a3,"
                                                            "dpleft:b0,dpright:b1,dpdown:b2,dpup:b3,")
                                         .c_str()),
        1);
    SDL_Joystick* joystick = plugIn(device);
    manager.detectJoypads();
    const PlayerControls& set = manager.get(FIRST_PAD);
    ASSERT_TRUE(input.getJoypads().front().hasKnownLayout());

    // Up comes from A alone: neither the d-pad's up on button 3 nor the stick pushed up on axis 3
    // presses anything. Left and right work from both d-pad and stick. Axes 0 and 1, which steer
    // an unmapped pad, must be dead here, and 1000 is still within the threshold.
    const auto layout = {
        RawInput{false, 5, 0, UP},       RawInput{false, 6, 0, SHOOT},   RawInput{false, 7, 0, PICK},
        RawInput{false, 4, 0, STATUS},   RawInput{false, 0, 0, LEFT},    RawInput{false, 1, 0, RIGHT},
        RawInput{false, 2, 0, DOWN},     RawInput{false, 3, 0, 0},       RawInput{true, 2, -20000, LEFT},
        RawInput{true, 2, 20000, RIGHT}, RawInput{true, 3, 20000, DOWN}, RawInput{true, 3, -20000, 0},
        RawInput{true, 2, 1000, 0},      RawInput{true, 0, -20000, 0},   RawInput{true, 1, 20000, 0},
    };
    expectLayout(joystick, set, layout);
    EXPECT_EQ(set.getUp().getName(), "A");
    EXPECT_EQ(set.getStatus().getName(), "Y");
    EXPECT_EQ(set.getLeft().getName(), "stick left");

    // Plugged in again, the same entry reads the layout again.
    const SDL_JoystickID id = device.getInstanceId();
    device.unplug();
    input.joyDetached(id);
    // The entry stays in the list while the pad is away, but its layout goes with the device and
    // has to be found again at the next attach.
    EXPECT_FALSE(input.getJoypads().front().hasKnownLayout());
    VirtualJoystick again("Odd Pad", 0x4321, 0x0007, ODD_LAYOUT);
    joystick = plugIn(again);
    manager.detectJoypads();
    ASSERT_EQ(manager.getNumAvailable(), FIRST_PAD + 1);
    EXPECT_TRUE(input.getJoypads().front().hasKnownLayout());
    expectLayout(joystick, set, {RawInput{false, 5, 0, UP}, RawInput{true, 2, -20000, LEFT}});
}

TEST_F(PlayerControlsTest, APadTheDatabaseDoesNotKnowKeepsItsOwnNumbers)
{
    VirtualJoystick device("Unmapped Pad", 0x4321, 0x0008, ODD_LAYOUT);
    SDL_Joystick* joystick = plugIn(device);
    manager.detectJoypads();
    const PlayerControls& set = manager.get(FIRST_PAD);
    EXPECT_FALSE(input.getJoypads().front().hasKnownLayout());

    // The same hardware layout as the mapped pad, read by raw numbers: buttons 0 to 3 and axes 0
    // and 1 count, while button 5 and axis 2, which worked there, press nothing.
    expectLayout(joystick, set,
                 {RawInput{false, 0, 0, UP}, RawInput{false, 1, 0, SHOOT}, RawInput{false, 2, 0, PICK},
                  RawInput{false, 3, 0, STATUS}, RawInput{false, 5, 0, 0}, RawInput{true, 0, -20000, LEFT},
                  RawInput{true, 0, 20000, RIGHT}, RawInput{true, 1, 20000, DOWN},
                  RawInput{true, 2, -20000, 0}});
    // Without a mapping the names show the raw numbers too, with the axis direction as a sign,
    // where the mapped pad says "A" and "stick left".
    EXPECT_EQ(set.getUp().getName(), "button 0");
    EXPECT_EQ(set.getLeft().getName(), "axis 0 -");
    EXPECT_EQ(set.getDown().getName(), "axis 1 +");
}
