#pragma once

#include "gui/Control.h"

#include <string>

namespace Korvo::Gui {

// A square that a left click sinks in (checked) or raises again, with a label
// to its right.
class CheckBox : public Control
{
public:
    explicit CheckBox(Desktop& owner) : Control(owner) {}

    Type getType() const override { return Type::CheckBox; }
    void draw(const Font& font) const override;
    void mouseButtonEvent(const MouseButtonEvent& event) override;
    bool isOver(int px, int py) const override { return contains(x, y, width, height, px, py); }

    CheckBox& setLabel(const std::string& text);
    // The area that takes the clicks: the square and its label.
    CheckBox& setPosition(int posX, int posY, int w, int h);

    bool isChecked() const { return checked; }
    void setChecked(bool value) { checked = value; }
    const std::string& getLabel() const { return label; }

private:
    static constexpr int BOX_SIZE = 16;

    void drawTick() const;

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string label;
    bool checked = false;
};

} // namespace Korvo::Gui
