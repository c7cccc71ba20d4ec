#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Korvo::Gui::Utf8 {

// Names come in as UTF-8 from the text input; the menu's fixed 8-pixel cells
// and its column widths count characters, not bytes.

// The code points of text; a byte that starts no valid sequence (a stray
// continuation, an overlong form, a surrogate, a cut sequence) is skipped.
std::vector<char32_t> decode(const std::string& text);
void append(std::string& text, char32_t codePoint);
// Characters in text, counted as decode counts them.
std::size_t length(const std::string& text);
// The first count characters of text; never a piece of a character.
std::string prefix(const std::string& text, std::size_t count);
// text without its last character (all of its bytes).
void popBack(std::string& text);
// text padded with spaces to width characters, on the right (left aligned)
// or on the left.
std::string pad(const std::string& text, std::size_t width, bool alignLeft);

} // namespace Korvo::Gui::Utf8
