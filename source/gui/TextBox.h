#pragma once

#include "gui/Control.h"

#include <string>

namespace Korvo::Gui {

// A one-line text field that takes typed characters from a fixed set up to a
// maximum length; Backspace removes the last one.
class TextBox : public Control
{
public:
    explicit TextBox(Desktop& owner) : Control(owner) {}

    Type getType() const override { return Type::Textbox; }
    void draw(const Font& font) const override;
    void keyEvent(const KeyPressEvent& event) override;
    void textInputEvent(const TextInputEvent& event) override;

    // Places the field (its frame's top-left corner at (posX, posY), room for
    // widthChars characters) and empties it.
    TextBox& setPosition(int posX, int posY, int widthChars, int maxLength, const std::string& allowedChars);
    const std::string& getText() const { return text; }
    void flush() { text.clear(); }

private:
    bool accepts(char c) const;

    int x = 0;
    int y = 0;
    int width = 0;
    int maximumLength = 0;
    std::string allowed;
    std::string text;
};

// The menu's spelling.
using Textbox = TextBox;

} // namespace Korvo::Gui
