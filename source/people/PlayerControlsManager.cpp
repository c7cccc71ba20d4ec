/*
 * Builds the list of control sets and the texts that name them. The constructor puts the keyboard
 * sets first and the set of no keys behind them; detectJoypads() then appends controllers and may
 * be called again, as it knows a set by its description.
 */
#include "people/PlayerControlsManager.h"

#include "base/Format.h"
#include "platform/Input.h"
#include "platform/Key.h"
#include "platform/KeyName.h"

#include <algorithm>
#include <string>

namespace Korvo {

namespace {

struct KeyboardSet
{
    int left, right, up, down, shoot, pick, status;
};

// The row gives a set its index and, one higher, its K number. A row too many does not compile; a
// row too few would leave a set of zero key codes.
const KeyboardSet KEYBOARD_KEYS[PlayerControlsManager::KEYBOARD_SETS] = {
    {Key::LEFT, Key::RIGHT, Key::UP, Key::DOWN, Key::RCTRL, Key::RSHIFT, Key::RETURN},
    {'a', 'd', 'w', 's', 'q', '1', '2'},
    {'j', 'l', 'i', 'k', 'u', '7', '8'},
    {Key::KP_1, Key::KP_3, Key::KP_5, Key::KP_2, Key::KP_PERIOD, Key::KP_0, Key::KP_ENTER},
    {'f', 'h', 't', 'g', 'r', '4', '5'},
    {Key::KP_7, Key::KP_9, Key::KP_DIVIDE, Key::KP_8, Key::PAGE_DOWN, Key::PAGE_UP, Key::END},
};

// Keys that sit together on the keyboard, so that a shoot key of the same
// block as the movement keys goes without saying.
enum class Block
{
    Characters,
    Keypad,
    Other
};

Block blockOf(int code)
{
    if (isKeypadKey(code)) {
        return Block::Keypad;
    }
    return code > ' ' && code < Key::DELETE ? Block::Characters : Block::Other;
}

} // namespace

std::string PlayerControlsManager::keyboardDescription(int number, int left, int right, int up, int down,
                                                       int shoot)
{
    const int movement[] = {up, left, down, right};
    std::string keys;
    Block block = blockOf(up);
    for (const int key : movement) {
        if (blockOf(key) != block) {
            // Once the keys differ the block ends as Other, whatever keys follow.
            block = Block::Other;
        }
    }
    if (up == Key::UP && left == Key::LEFT && down == Key::DOWN && right == Key::RIGHT) {
        keys = "arrows";
    } else if (block == Block::Keypad) {
        keys = "keypad";
        for (const int key : movement) {
            // Cuts the 7 characters of "keypad ", so "keypad 5" adds " 5"; substr throws if a name
            // is shorter than that.
            keys += " " + keyName(key).substr(std::string("keypad ").size());
        }
    } else {
        for (const int key : movement) {
            keys += (keys.empty() ? "" : " ") + keyName(key);
        }
    }
    // Other is no single place, so the shoot key is named even if it counts as Other too.
    if (block == Block::Other || blockOf(shoot) != block) {
        keys += " + " + keyName(shoot);
    }
    return Format("K{0}: {1}") << number << keys;
}

PlayerControlsManager::PlayerControlsManager(const Input& devices) : input(devices)
{
    int number = 1;
    for (const KeyboardSet& set : KEYBOARD_KEYS) {
        controls.push_back(PlayerControls::keyboardControls(
            keyboardDescription(number++, set.left, set.right, set.up, set.down, set.shoot), input, set.left,
            set.right, set.up, set.down, set.shoot, set.pick, set.status));
    }
    // Must directly follow the loop: six sets take indices 0 to 5, which makes this one NO_KEYS,
    // 6.
    controls.push_back(PlayerControls::noControls("no keys"));
}

void PlayerControlsManager::detectJoypads()
{
    int index = 0;
    for (const GameController& controller : input.getJoypads()) {
        std::string description = Format("J{0}: {1}") << index << controller.getName();
        // Cut before the comparison: the stored text is cut as well, and a full one would never
        // match it, adding the set again on each call. "J0: " leaves 14 of the 18 characters for
        // the name.
        if (description.size() > MAX_DESCRIPTION) {
            description.resize(MAX_DESCRIPTION);
        }
        const bool known = std::any_of(controls.begin(), controls.end(),
                                       [&](const auto& set) { return set->getDescription() == description; });
        if (!known) {
            controls.push_back(PlayerControls::joypadControls(description, controller));
        }
        // Counts known controllers too, so the number remains the position in the input's list.
        ++index;
    }
}

} // namespace Korvo
