/*
 * Draws the caption on a box hanging down from its top-left corner, as y grows upwards; both
 * setters return the label for chaining.
 */
#include "gui/Label.h"

namespace Korvo::Gui {

void Label::draw(const Font& font) const
{
    drawBox(x, y - height + 1, width - 1, height - 1, LABEL_COLOR);
    drawText(font, x, y - 15, Color::BLACK, caption);
}

Label& Label::setCaption(const std::string& text)
{
    caption = text;
    return *this;
}

Label& Label::setPosition(int posX, int posY, int w, int h)
{
    x = posX;
    y = posY;
    width = w;
    height = h;
    return *this;
}

} // namespace Korvo::Gui
