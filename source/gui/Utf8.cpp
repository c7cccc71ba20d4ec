#include "gui/Utf8.h"

namespace Korvo::Gui::Utf8 {

namespace {

bool continuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The code point starting at text[i] and its length in bytes; 0 bytes when
// none starts there.
std::size_t next(const std::string& text, std::size_t i, char32_t& codePoint)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t size = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        size = 2;
        value = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        size = 3;
        value = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        size = 4;
        value = lead & 0x07;
        smallest = 0x10000;
    } else {
        return 0;
    }
    if (i + size > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < size; ++k) {
        const auto byte = static_cast<unsigned char>(text[i + k]);
        if (!continuation(byte)) {
            return 0;
        }
        value = (value << 6) | (byte & 0x3F);
    }
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return 0;
    }
    codePoint = value;
    return size;
}

} // namespace

std::vector<char32_t> decode(const std::string& text)
{
    std::vector<char32_t> result;
    for (std::size_t i = 0; i < text.size();) {
        char32_t codePoint = 0;
        const std::size_t size = next(text, i, codePoint);
        if (size == 0) {
            ++i;
            continue;
        }
        result.push_back(codePoint);
        i += size;
    }
    return result;
}

void append(std::string& text, char32_t c)
{
    if (c < 0x80) {
        text += char(c);
    } else if (c < 0x800) {
        text += char(0xC0 | (c >> 6));
        text += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += char(0xE0 | (c >> 12));
        text += char(0x80 | ((c >> 6) & 0x3F));
        text += char(0x80 | (c & 0x3F));
    } else {
        text += char(0xF0 | (c >> 18));
        text += char(0x80 | ((c >> 12) & 0x3F));
        text += char(0x80 | ((c >> 6) & 0x3F));
        text += char(0x80 | (c & 0x3F));
    }
}

std::size_t length(const std::string& text)
{
    return decode(text).size();
}

std::string prefix(const std::string& text, std::size_t count)
{
    std::string result;
    std::size_t taken = 0;
    for (std::size_t i = 0; i < text.size() && taken < count;) {
        char32_t codePoint = 0;
        const std::size_t size = next(text, i, codePoint);
        if (size == 0) {
            ++i;
            continue;
        }
        result.append(text, i, size);
        ++taken;
        i += size;
    }
    return result;
}

void popBack(std::string& text)
{
    if (text.empty()) {
        return;
    }
    std::size_t start = text.size() - 1;
    while (start > 0 && text.size() - start < 4 && continuation(static_cast<unsigned char>(text[start]))) {
        --start;
    }
    char32_t codePoint = 0;
    // A lone stray byte at the end goes on its own.
    if (next(text, start, codePoint) != text.size() - start) {
        start = text.size() - 1;
    }
    text.erase(start);
}

std::string pad(const std::string& text, std::size_t width, bool alignLeft)
{
    const std::size_t size = length(text);
    if (size >= width) {
        return text;
    }
    const std::string spaces(width - size, ' ');
    return alignLeft ? text + spaces : spaces + text;
}

} // namespace Korvo::Gui::Utf8
