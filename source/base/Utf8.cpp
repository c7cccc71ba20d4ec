/*
 * Splits strings that may hold broken UTF-8 into characters, and turns code points back into
 * bytes. The local sequence() judges the bytes at one position; the counting, cutting and decoding
 * functions step through the text by its result, taking one byte where it reports 0. They agree on
 * where a character starts because they share that one test.
 */
#include "base/Utf8.h"

namespace Korvo::Utf8 {

namespace {

// The length of the well-formed sequence at text[at] and its code point, or
// 0 when the byte there does not start one. Overlong forms, surrogates and
// values beyond U+10FFFF count as broken.
std::size_t sequence(const std::string& text, std::size_t at, char32_t& codePoint)
{
    // Where char is signed, bytes from 0x80 up would be negative and the range tests below would
    // misjudge them.
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    std::size_t size = 0;
    char32_t value = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        size = 2;
        value = lead & 0x1F;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        size = 3;
        value = lead & 0x0F;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        size = 4;
        value = lead & 0x07;
        least = 0x10000;
    } else {
        return 0;
    }
    // Subtracting keeps the sum from overflowing, but needs at to be no greater than the size.
    if (text.size() - at < size) {
        return 0;
    }
    for (std::size_t i = 1; i < size; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return 0;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    // The bytes C0 80 decode to 0, below the 0x80 a two-byte form must reach, so they are refused
    // as overlong.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return 0;
    }
    codePoint = value;
    return size;
}

} // namespace

// Gives 1 rather than 0 for a broken byte, since the loops in offset() and length() would
// otherwise never advance.
std::size_t characterSize(const std::string& text, std::size_t at)
{
    char32_t ignored = 0;
    const std::size_t size = sequence(text, at, ignored);
    return size == 0 ? 1 : size;
}

bool wellFormed(const std::string& text, std::size_t at)
{
    char32_t ignored = 0;
    return sequence(text, at, ignored) != 0;
}

std::size_t offset(const std::string& text, std::size_t index)
{
    std::size_t at = 0;
    for (std::size_t taken = 0; taken < index && at < text.size(); ++taken) {
        at += characterSize(text, at);
    }
    return at;
}

std::size_t length(const std::string& text)
{
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += characterSize(text, at)) {
        ++count;
    }
    return count;
}

std::string prefix(const std::string& text, std::size_t count)
{
    return text.substr(0, offset(text, count));
}

std::vector<char32_t> decode(const std::string& text)
{
    std::vector<char32_t> codePoints;
    // A character takes at least one byte, so the byte count is enough room.
    codePoints.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        char32_t codePoint = 0;
        const std::size_t size = sequence(text, at, codePoint);
        codePoints.push_back(size == 0 ? REPLACEMENT : codePoint);
        at += size == 0 ? 1 : size;
    }
    return codePoints;
}

void append(std::string& text, char32_t codePoint)
{
    // Replaced before encoding, because sequence() would reject the bytes these values produce.
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        codePoint = REPLACEMENT;
    }
    if (codePoint < 0x80) {
        text.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        text.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        text.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

} // namespace Korvo::Utf8
