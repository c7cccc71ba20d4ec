/*
 * A caption control that is built first and placed afterwards: its rectangle is zero-sized until
 * setPosition is called, and that same stored rectangle serves both the drawing and the isOver
 * test.
 */
#pragma once

#include "gui/Control.h"

#include <string>

namespace Korvo::Gui {

// A caption on a darker grey box.
class Label : public Control
{
public:
    explicit Label(Desktop& owner) : Control(owner) {}

    Type getType() const override { return Type::Label; }
    void draw(const Font& font) const override;
    bool isOver(int px, int py) const override { return contains(x, y, width, height, px, py); }

    Label& setCaption(const std::string& text);
    Label& setPosition(int posX, int posY, int w, int h);

    const std::string& getCaption() const { return caption; }

private:
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string caption;
};

} // namespace Korvo::Gui
