#include "gui/TextBox.h"

#include "gui/Utf8.h"
#include "platform/Key.h"

#include <utility>

namespace Korvo::Gui {

void TextBox::draw(const Font& font) const
{
    drawFrame(x - 2, y + 2, 8 * width + 12, 22, true, viewScale());
    drawBox(x, y - 17, 8 * width + 8, 17, Color::WHITE);
    drawText(font, x, y - 16, Color::BLACK, text + "_");
}

bool TextBox::isOver(int px, int py) const
{
    return contains(x - 2, y + 2, 8 * width + 12, 22, px, py);
}

void TextBox::keyEvent(const KeyPressEvent& event)
{
    if (!event.released && event.code == Key::BACKSPACE && !text.empty()) {
        Utf8::popBack(text);
    }
}

// One event is what the user typed or pasted at once: it goes in whole or, when
// it does not fit, not at all, so a pasted name is never silently cut.
void TextBox::textInputEvent(const TextInputEvent& event)
{
    std::string typed;
    std::size_t count = 0;
    for (const char32_t c : Utf8::decode(event.text)) {
        if (accepts(c)) {
            Utf8::append(typed, c);
            ++count;
        }
    }
    if (count == 0) {
        return;
    }
    if (Utf8::length(text) + count > std::size_t(maximumLength)) {
        for (const RefusalListener& listener : refusalListeners) {
            listener(typed);
        }
        return;
    }
    text += typed;
}

// ASCII from the allowed set; beyond ASCII every character but the controls
// and the invisible ones that would make two names look the same or turn the
// text around (zero-width spaces and joiners, direction marks, the byte-order
// mark).
bool TextBox::accepts(char32_t c) const
{
    if (c < 0x80) {
        return c != 0 && allowed.find(char(c)) != std::string::npos;
    }
    const bool control = c < 0xA0;
    const bool invisible = c == 0xAD || (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
                           (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF || (c >= 0xFFF0 && c <= 0xFFFF);
    return !control && !invisible;
}

TextBox& TextBox::setPosition(int posX, int posY, int widthChars, int maxLength,
                              const std::string& allowedChars)
{
    x = posX + 2;
    y = posY - 2;
    width = widthChars;
    maximumLength = maxLength;
    allowed = allowedChars;
    text.clear();
    return *this;
}

TextBox& TextBox::addRefusalListener(RefusalListener listener)
{
    refusalListeners.push_back(std::move(listener));
    return *this;
}

} // namespace Korvo::Gui
