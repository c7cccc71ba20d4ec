/*
 * Gives the rest of the program plain integers to compare with event codes and modifier fields; it
 * holds no state and has no functions. Character keys stay below bit 30 and the others have it
 * set, so the two groups can never collide. The order of the numbers matters too: KeyName.cpp does
 * arithmetic and range tests on the function keys and the keypad, so a value moved within those
 * runs changes the names it gives.
 */
#pragma once

#include <cstdint>

namespace Korvo {

// Key codes and modifier bits of the platform's virtual keys, spelled out so
// that screens and the console can name keys without the platform headers.
// Printable keys are their lower-case character codes ('a', '1', '`'); the
// others carry bit 30 over the key's scan code. Input.cpp checks every value
// against the platform's own definitions.
struct Key
{
    // Bit 30 is the highest bit below the sign of an int32, so every code stays positive. Scan
    // codes are far smaller, so the OR acts as an addition: 1073741824 | 58 is 1073741882.
    static constexpr std::int32_t SCANCODE_MASK = 1 << 30;

    static constexpr std::int32_t BACKSPACE = 8;
    static constexpr std::int32_t TAB = 9;
    static constexpr std::int32_t RETURN = 13;
    static constexpr std::int32_t ESCAPE = 27;
    static constexpr std::int32_t SPACE = 32;
    static constexpr std::int32_t BACKQUOTE = 96;
    // Has a character code but is not printable; keyName uses it as the excluded upper end of the
    // printable range.
    static constexpr std::int32_t DELETE = 127;

    // F1 to F12 must stay consecutive, because keyName gets the number in the name by subtracting
    // F1.
    static constexpr std::int32_t F1 = SCANCODE_MASK | 58;
    static constexpr std::int32_t F2 = SCANCODE_MASK | 59;
    static constexpr std::int32_t F3 = SCANCODE_MASK | 60;
    static constexpr std::int32_t F4 = SCANCODE_MASK | 61;
    static constexpr std::int32_t F5 = SCANCODE_MASK | 62;
    static constexpr std::int32_t F6 = SCANCODE_MASK | 63;
    static constexpr std::int32_t F7 = SCANCODE_MASK | 64;
    static constexpr std::int32_t F8 = SCANCODE_MASK | 65;
    static constexpr std::int32_t F9 = SCANCODE_MASK | 66;
    static constexpr std::int32_t F10 = SCANCODE_MASK | 67;
    static constexpr std::int32_t F11 = SCANCODE_MASK | 68;
    static constexpr std::int32_t F12 = SCANCODE_MASK | 69;

    // Scan code 76 is left out of this run because it belongs to the delete key, which has the
    // character code 127 above.
    static constexpr std::int32_t INSERT = SCANCODE_MASK | 73;
    static constexpr std::int32_t HOME = SCANCODE_MASK | 74;
    static constexpr std::int32_t PAGE_UP = SCANCODE_MASK | 75;
    static constexpr std::int32_t END = SCANCODE_MASK | 77;
    static constexpr std::int32_t PAGE_DOWN = SCANCODE_MASK | 78;
    static constexpr std::int32_t RIGHT = SCANCODE_MASK | 79;
    static constexpr std::int32_t LEFT = SCANCODE_MASK | 80;
    static constexpr std::int32_t DOWN = SCANCODE_MASK | 81;
    static constexpr std::int32_t UP = SCANCODE_MASK | 82;

    // The keypad runs without a gap from 84 to 99, and isKeypadKey tests only the two ends. The
    // digit 0 follows 9 here, so a digit cannot be had by subtracting KP_0.
    static constexpr std::int32_t KP_DIVIDE = SCANCODE_MASK | 84;
    static constexpr std::int32_t KP_MULTIPLY = SCANCODE_MASK | 85;
    static constexpr std::int32_t KP_MINUS = SCANCODE_MASK | 86;
    static constexpr std::int32_t KP_PLUS = SCANCODE_MASK | 87;
    static constexpr std::int32_t KP_ENTER = SCANCODE_MASK | 88;
    static constexpr std::int32_t KP_1 = SCANCODE_MASK | 89;
    static constexpr std::int32_t KP_2 = SCANCODE_MASK | 90;
    static constexpr std::int32_t KP_3 = SCANCODE_MASK | 91;
    static constexpr std::int32_t KP_4 = SCANCODE_MASK | 92;
    static constexpr std::int32_t KP_5 = SCANCODE_MASK | 93;
    static constexpr std::int32_t KP_6 = SCANCODE_MASK | 94;
    static constexpr std::int32_t KP_7 = SCANCODE_MASK | 95;
    static constexpr std::int32_t KP_8 = SCANCODE_MASK | 96;
    static constexpr std::int32_t KP_9 = SCANCODE_MASK | 97;
    static constexpr std::int32_t KP_0 = SCANCODE_MASK | 98;
    static constexpr std::int32_t KP_PERIOD = SCANCODE_MASK | 99;

    static constexpr std::int32_t LCTRL = SCANCODE_MASK | 224;
    static constexpr std::int32_t LSHIFT = SCANCODE_MASK | 225;
    static constexpr std::int32_t LALT = SCANCODE_MASK | 226;
    static constexpr std::int32_t RCTRL = SCANCODE_MASK | 228;
    static constexpr std::int32_t RSHIFT = SCANCODE_MASK | 229;
    static constexpr std::int32_t RALT = SCANCODE_MASK | 230;

    // Modifier bits of KeyPressEvent::modifiers.
    static constexpr std::uint16_t MOD_LSHIFT = 0x0001;
    static constexpr std::uint16_t MOD_RSHIFT = 0x0002;
    static constexpr std::uint16_t MOD_LCTRL = 0x0040;
    static constexpr std::uint16_t MOD_RCTRL = 0x0080;
    static constexpr std::uint16_t MOD_LALT = 0x0100;
    static constexpr std::uint16_t MOD_RALT = 0x0200;
    // Either side counts, so test these masks for a non-zero AND, not for equality: left Shift
    // alone gives 0x0001, which is not 0x0003.
    static constexpr std::uint16_t MOD_SHIFT = MOD_LSHIFT | MOD_RSHIFT;
    static constexpr std::uint16_t MOD_CTRL = MOD_LCTRL | MOD_RCTRL;
    static constexpr std::uint16_t MOD_ALT = MOD_LALT | MOD_RALT;
};

} // namespace Korvo
