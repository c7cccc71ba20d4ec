#include "gui/TextBox.h"

#include "platform/Font.h"
#include "platform/Key.h"

namespace Korvo::Gui {

void TextBox::draw(const Font& font) const
{
    drawFrame(x - 2, y + 2, 8 * width + 12, 22, true);
    drawBox(x, y - 17, 8 * width + 8, 17, Color::WHITE);
    font.print(x, y - 16, Color::BLACK, text + "_");
}

void TextBox::keyEvent(const KeyPressEvent& event)
{
    if (!event.released && event.code == Key::BACKSPACE && !text.empty()) {
        text.pop_back();
    }
}

void TextBox::textInputEvent(const TextInputEvent& event)
{
    for (const char c : event.text) {
        if (int(text.size()) < maximumLength && accepts(c)) {
            text += c;
        }
    }
}

// Only single-byte characters: a byte of a longer UTF-8 sequence is never a
// character of its own, so it can't slip in even if the set holds one.
bool TextBox::accepts(char c) const
{
    return static_cast<unsigned char>(c) < 0x80 && c != '\0' && allowed.find(c) != std::string::npos;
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

} // namespace Korvo::Gui
