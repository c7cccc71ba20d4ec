/*
 * Trims and pads UTF-8 text by characters instead of bytes.
 */
#include "gui/Utf8.h"

namespace Korvo::Gui::Utf8 {

void popBack(std::string& text)
{
    const std::size_t count = length(text);
    if (count > 0) {
        text = prefix(text, count - 1);
    }
}

std::string pad(const std::string& text, std::size_t width, bool alignLeft)
{
    const std::size_t size = length(text);
    // Longer text is returned uncut; this also keeps the unsigned subtraction below from wrapping.
    if (size >= width) {
        return text;
    }
    const std::string spaces(width - size, ' ');
    return alignLeft ? text + spaces : spaces + text;
}

} // namespace Korvo::Gui::Utf8
