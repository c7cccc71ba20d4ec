/*
 * Lets the user step through a list of items, each a text with a number. The current index is
 * assigned only in setCurrent, which refuses invalid indices and tells the listeners, so the
 * arrows, held-arrow repeats and changes to the list all pass through the same check. An arrow
 * steps once on its press through arrowPressed, then again from update whenever the repeat timer
 * says so.
 */
#include "gui/Spinner.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace Korvo::Gui {

Spinner::Spinner(Desktop& owner) : Control(owner), leftButton(owner), rightButton(owner)
{
    leftButton.addPressListener([this](Button&, bool down) { arrowPressed(down, -1); });
    rightButton.addPressListener([this](Button&, bool down) { arrowPressed(down, 1); });
}

void Spinner::arrowPressed(bool down, int direction)
{
    if (down) {
        repeat.start();
        // No bounds test is needed here: at the last of 3 items a step right asks for index 3,
        // which setCurrent ignores, so the choice stops at the ends and does not wrap around.
        setCurrent(current + direction);
    }
}

Spinner& Spinner::setPosition(int posX, int posY, int w)
{
    x = posX;
    y = posY;
    width = w;
    leftButton.setPosition(posX, posY - 1, BUTTON_SIZE, BUTTON_SIZE);
    // The right arrow ends flush with the control: posX 10 and width 100 put it at 92.
    rightButton.setPosition(posX + w - BUTTON_SIZE, posY - 1, BUTTON_SIZE, BUTTON_SIZE);
    return *this;
}

void Spinner::addItem(const std::string& text, int value, bool unique)
{
    // Only the text is compared, so a duplicate text with a different value is dropped too.
    if (unique &&
        std::any_of(items.begin(), items.end(), [&](const Item& item) { return item.text == text; })) {
        return;
    }
    items.push_back({value, text});
    if (items.size() == 1) {
        setCurrent(0);
    }
}

void Spinner::removeItem(int index)
{
    if (index < 0 || index >= size()) {
        return;
    }
    items.erase(items.begin() + index);
    if (current >= size()) {
        // Removing the last remaining item asks for -1, which setCurrent accepts only because the
        // item has already been erased. The same order matters in clear.
        setCurrent(size() - 1);
    }
}

void Spinner::clear()
{
    items.clear();
    setCurrent(-1);
}

void Spinner::setCurrent(int index)
{
    // There is no test for an unchanged index: setting the current one again still calls the
    // listeners, so a listener must not call setCurrent unconditionally.
    const bool valid = (index >= 0 && index < size()) || (index == -1 && items.empty());
    if (!valid) {
        return;
    }
    current = index;
    fireChange();
}

Spinner::Item Spinner::currentValue() const
{
    if (current < 0 || current >= size()) {
        // An item may itself carry the value -1; currentItem tells the two cases apart.
        return {-1, std::string()};
    }
    return items[std::size_t(current)];
}

void Spinner::addChangeListener(ChangeListener listener)
{
    changeListeners.push_back(std::move(listener));
}

// By index and by copy: a listener may add listeners.
void Spinner::fireChange()
{
    for (std::size_t i = 0; i < changeListeners.size(); ++i) {
        ChangeListener listener = changeListeners[i];
        // Passes the index as it is now: if a listener changes it, the nested round runs first and
        // the remaining listeners here get the new index.
        listener(current);
    }
}

void Spinner::update(float elapsed)
{
    const bool left = leftButton.isPressed();
    const bool held = left || rightButton.isPressed();
    if (repeat.update(held, elapsed)) {
        // The left arrow wins when both count as pressed.
        setCurrent(current + (left ? -1 : 1));
    }
}

void Spinner::draw(const Font& font) const
{
    // Each side leaves 20 pixels: an 18-pixel arrow button and a gap of 2.
    drawFrame(x + 20, y, width - 40, 18, true, viewScale());
    drawBox(x + 22, y - 16, width - 44, 15, Color::WHITE);

    const float half = BUTTON_SIZE / 2.0f;
    const int shiftLeft = leftButton.isPressed() ? 1 : 0;
    const int shiftRight = rightButton.isPressed() ? 1 : 0;
    drawArrow(float(leftButton.getX() + shiftLeft) + half, float(leftButton.getY() - shiftLeft) - half,
              Arrow::Left);
    drawArrow(float(rightButton.getX() + shiftRight) + half, float(rightButton.getY() - shiftRight) - half,
              Arrow::Right);

    if (current >= 0 && current < size()) {
        drawText(font, x + 25, y - 15, Color::BLACK, items[std::size_t(current)].text);
    }

    leftButton.draw(font);
    rightButton.draw(font);
}

void Spinner::mouseMotionEvent(const MouseMotionEvent& event)
{
    leftButton.mouseMotionEvent(event);
    rightButton.mouseMotionEvent(event);
}

void Spinner::mouseButtonEvent(const MouseButtonEvent& event)
{
    leftButton.mouseButtonEvent(event);
    rightButton.mouseButtonEvent(event);
}

} // namespace Korvo::Gui
