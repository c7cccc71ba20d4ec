#pragma once

#include "base/Utf8.h"

#include <cstddef>
#include <string>

namespace Korvo::Gui::Utf8 {

// The menu's fixed 8-pixel cells and its column widths count characters as the
// font draws them, so the menu counts and cuts with the same rules.
using Korvo::Utf8::append;
using Korvo::Utf8::decode;
using Korvo::Utf8::length;
using Korvo::Utf8::prefix;

// text without its last character (all of its bytes).
void popBack(std::string& text);
// text padded with spaces to width characters, on the right (left aligned)
// or on the left.
std::string pad(const std::string& text, std::size_t width, bool alignLeft);

} // namespace Korvo::Gui::Utf8
