#include "gui/CheckBox.h"

#include "platform/Font.h"

namespace Korvo::Gui {

void CheckBox::draw(const Font& font) const
{
    drawFrame(x, y, BOX_SIZE, BOX_SIZE, checked);
    font.print(x + 2 * BOX_SIZE, y - height / 2 - 7, Color::BLACK, label);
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
