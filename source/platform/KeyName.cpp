/*
 * Turns key codes into the words shown to a player. A code is tried against the table of special
 * names first, then as a function key, then as a printable character, and what is left gets its
 * number, so every code yields a non-empty name.
 */
#include "platform/KeyName.h"

#include "platform/Key.h"

#include <array>
#include <utility>

namespace Korvo {

namespace {

// The size must match the rows: a missing row would leave a pair of code 0 and a null name at the
// end, and keyName(0) would build a string from null.
const std::array<std::pair<std::int32_t, const char*>, 37> NAMES = {{
    {Key::BACKSPACE, "Backspace"},
    {Key::TAB, "Tab"},
    {Key::RETURN, "Return"},
    {Key::ESCAPE, "Escape"},
    {Key::SPACE, "Space"},
    {Key::DELETE, "Delete"},
    {Key::INSERT, "Insert"},
    {Key::HOME, "Home"},
    {Key::PAGE_UP, "Page Up"},
    {Key::END, "End"},
    {Key::PAGE_DOWN, "Page Down"},
    {Key::RIGHT, "right"},
    {Key::LEFT, "left"},
    {Key::DOWN, "down"},
    {Key::UP, "up"},
    {Key::KP_DIVIDE, "keypad /"},
    {Key::KP_MULTIPLY, "keypad *"},
    {Key::KP_MINUS, "keypad -"},
    {Key::KP_PLUS, "keypad +"},
    {Key::KP_ENTER, "keypad Enter"},
    {Key::KP_1, "keypad 1"},
    {Key::KP_2, "keypad 2"},
    {Key::KP_3, "keypad 3"},
    {Key::KP_4, "keypad 4"},
    {Key::KP_5, "keypad 5"},
    {Key::KP_6, "keypad 6"},
    {Key::KP_7, "keypad 7"},
    {Key::KP_8, "keypad 8"},
    {Key::KP_9, "keypad 9"},
    {Key::KP_0, "keypad 0"},
    {Key::KP_PERIOD, "keypad ."},
    {Key::LCTRL, "left Ctrl"},
    {Key::LSHIFT, "left Shift"},
    {Key::LALT, "left Alt"},
    {Key::RCTRL, "right Ctrl"},
    {Key::RSHIFT, "right Shift"},
    {Key::RALT, "right Alt"},
}};

} // namespace

std::string keyName(std::int32_t code)
{
    for (const auto& [key, name] : NAMES) {
        if (key == code) {
            return name;
        }
    }
    if (code >= Key::F1 && code <= Key::F12) {
        // F5 has scan code 62 and F1 has 58, so 62 - 58 + 1 gives "F5".
        return "F" + std::to_string(code - Key::F1 + 1);
    }
    // Printable keys are their lower-case characters; the keycaps are capitals.
    if (code > ' ' && code < Key::DELETE) {
        const char character = char(code);
        // Only a to z are shifted, 'a' as 97 - 97 + 65; digits and punctuation stay as they are.
        return std::string(1, character >= 'a' && character <= 'z' ? char(character - 'a' + 'A') : character);
    }
    return "key " + std::to_string(code);
}

bool isKeypadKey(std::int32_t code)
{
    return code >= Key::KP_DIVIDE && code <= Key::KP_PERIOD;
}

} // namespace Korvo
