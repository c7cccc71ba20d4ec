#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Korvo::Utf8 {

// Names and messages are UTF-8, but they come from files, scripts and the
// keyboard, so nothing guarantees they are well formed. A character here is
// one well-formed sequence, or one byte of a broken one: every character
// takes one cell on screen, and cutting never splits a sequence.

constexpr char32_t REPLACEMENT = 0xFFFD;

// The number of characters of text.
std::size_t length(const std::string& text);
// The first count characters of text (all of it when it has fewer).
std::string prefix(const std::string& text, std::size_t count);
// Where the character with this index starts in text, in bytes (the size of
// text for an index at or past its end).
std::size_t offset(const std::string& text, std::size_t index);
// The bytes of the character that starts at text[at]: 1 for a broken byte.
std::size_t characterSize(const std::string& text, std::size_t at);
// Whether the character at text[at] is a well-formed sequence, not a broken byte.
bool wellFormed(const std::string& text, std::size_t at);
// The code points of text; a byte of a broken sequence becomes REPLACEMENT.
std::vector<char32_t> decode(const std::string& text);
// Appends the UTF-8 form of a code point (REPLACEMENT for one that has none).
void append(std::string& text, char32_t codePoint);

} // namespace Korvo::Utf8
