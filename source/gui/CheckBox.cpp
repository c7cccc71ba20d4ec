#include "gui/CheckBox.h"

namespace Korvo::Gui {

void CheckBox::draw(const Font& font) const
{
    drawFrame(x, y, BOX_SIZE, BOX_SIZE, checked, viewScale());
    if (checked) {
        drawTick();
    }
    drawText(font, x + 2 * BOX_SIZE, y - height / 2 - 7, Color::BLACK, label);
}

// A black tick in the square, drawn as pixel art (2 x 2 blocks along a short
// and a long stroke) so that it stays crisp when the menu is scaled.
void CheckBox::drawTick() const
{
    for (int i = 0; i < 4; ++i) {
        drawBox(x + 3 + i, y - 9 - i, 2, 2, Color::BLACK);
    }
    for (int i = 1; i < 6; ++i) {
        drawBox(x + 6 + i, y - 12 + i, 2, 2, Color::BLACK);
    }
}

void CheckBox::mouseButtonEvent(const MouseButtonEvent& event)
{
    if (event.button == MouseButton::LEFT && !event.released &&
        contains(x, y, width, height, event.x, event.y)) {
        checked = !checked;
    }
}

CheckBox& CheckBox::setLabel(const std::string& text)
{
    label = text;
    return *this;
}

CheckBox& CheckBox::setPosition(int posX, int posY, int w, int h)
{
    x = posX;
    y = posY;
    width = w;
    height = h;
    return *this;
}

} // namespace Korvo::Gui
