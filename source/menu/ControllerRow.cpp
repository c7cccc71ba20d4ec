/*
 * Joins a spinner and a small button into one control that passes time, drawing and mouse events
 * on to both, and does so only while the row is shown. A new row starts hidden.
 */
#include "menu/ControllerRow.h"

namespace Korvo {

ControllerRow::ControllerRow(Gui::Desktop& owner) : Control(owner), spinner(owner), detect(owner)
{
    detect.setCaption("D");
}

ControllerRow& ControllerRow::setPosition(int posX, int posY)
{
    spinner.setPosition(posX, posY, SPINNER_WIDTH);
    // With posX 330 the spinner ends at 620 and the button starts at 624.
    detect.setPosition(posX + SPINNER_WIDTH + GAP, posY - 2, DETECT_SIZE, DETECT_SIZE);
    return *this;
}

bool ControllerRow::isOver(int x, int y) const
{
    // A hidden row is never under the mouse.
    return shown && (spinner.isOver(x, y) || detect.isOver(x, y));
}

void ControllerRow::update(float elapsed)
{
    if (shown) {
        spinner.update(elapsed);
        detect.update(elapsed);
    }
}

void ControllerRow::draw(const Font& font) const
{
    if (shown) {
        spinner.draw(font);
        detect.draw(font);
    }
}

void ControllerRow::mouseMotionEvent(const MouseMotionEvent& event)
{
    if (shown) {
        spinner.mouseMotionEvent(event);
        detect.mouseMotionEvent(event);
    }
}

void ControllerRow::mouseButtonEvent(const MouseButtonEvent& event)
{
    if (shown) {
        spinner.mouseButtonEvent(event);
        detect.mouseButtonEvent(event);
    }
}

} // namespace Korvo
