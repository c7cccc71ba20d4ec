#pragma once

#include "gui/Control.h"

#include <functional>
#include <string>
#include <vector>

namespace Korvo::Gui {

// A one-line text field that takes typed characters up to a maximum length
// (in characters; the text is UTF-8): ASCII from a fixed set and any visible
// character beyond ASCII. Backspace removes the last character.
class TextBox : public Control
{
public:
    explicit TextBox(Desktop& owner) : Control(owner) {}

    Type getType() const override { return Type::Textbox; }
    void draw(const Font& font) const override;
    void keyEvent(const KeyPressEvent& event) override;
    void textInputEvent(const TextInputEvent& event) override;
    bool isOver(int px, int py) const override;

    // Called with what was typed when it would make the text too long.
    using RefusalListener = std::function<void(const std::string&)>;
    TextBox& addRefusalListener(RefusalListener listener);
    int getMaximumLength() const { return maximumLength; }

    // Places the field (its frame's top-left corner at (posX, posY), room for
    // widthChars characters) and empties it.
    TextBox& setPosition(int posX, int posY, int widthChars, int maxLength, const std::string& allowedChars);
    const std::string& getText() const { return text; }
    void flush() { text.clear(); }

private:
    bool accepts(char32_t c) const;

    int x = 0;
    int y = 0;
    int width = 0;
    int maximumLength = 0;
    std::string allowed;
    std::string text;
    std::vector<RefusalListener> refusalListeners;
};

// The menu's spelling.
using Textbox = TextBox;

} // namespace Korvo::Gui
