#pragma once

#include <cstdint>
#include <string>

namespace Korvo {

// What a player calls a key, as the menu shows it: "A", "7", "left",
// "right Ctrl", "keypad 5", "Page Down". A key without a name of its own is
// "key" and its code.
std::string keyName(std::int32_t code);

// The keypad's own keys, whose names begin with "keypad ".
bool isKeypadKey(std::int32_t code);

} // namespace Korvo
