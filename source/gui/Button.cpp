/*
 * Turns left mouse presses and releases into click and press notifications, and draws the button
 * to match. The pressed flag ties it together: a press inside sets it, and a release or the
 * pointer leaving clears it through release. Press listeners hear both changes, while click
 * listeners hear only a release inside.
 */
#include "gui/Button.h"

#include "gui/Utf8.h"

#include <cstddef>
#include <utility>

namespace Korvo::Gui {

void Button::draw(const Font& font) const
{
    drawFrame(x, y, width, height, pressed, viewScale());
    const int shift = pressed ? 1 : 0;
    // Half of an 8-pixel cell per character centres the caption: 6 characters in a width of 100
    // start at x + 26. While pressed it moves one pixel right and down with the frame.
    drawText(font, x + width / 2 + shift - 4 * int(Utf8::length(caption)), y - height / 2 - shift - 7,
             Color::BLACK, caption);
}

void Button::mouseMotionEvent(const MouseMotionEvent& event)
{
    // Leaving ends the press for good; coming back with the mouse button still held does not
    // resume it.
    if (pressed && !contains(x, y, width, height, event.x, event.y)) {
        release(false);
    }
}

void Button::mouseButtonEvent(const MouseButtonEvent& event)
{
    if (event.button != MouseButton::LEFT) {
        return;
    }
    if (!contains(x, y, width, height, event.x, event.y)) {
        // The pointer may leave without a motion event (the window lost it);
        // a release elsewhere must not leave the button stuck down.
        if (pressed && event.released) {
            release(false);
        }
        return;
    }
    if (!pressed && !event.released) {
        pressed = true;
        firePressListeners(true);
    } else if (pressed && event.released) {
        release(true);
    }
}

void Button::release(bool click)
{
    // Cleared before the listeners run, so they already see the button as up.
    pressed = false;
    if (click) {
        fireClickListeners();
    }
    firePressListeners(false);
}

Button& Button::setCaption(const std::string& text)
{
    caption = text;
    return *this;
}

Button& Button::setPosition(int posX, int posY, int w, int h)
{
    x = posX;
    y = posY;
    width = w;
    height = h;
    return *this;
}

Button& Button::addClickListener(ClickListener listener)
{
    clickListeners.push_back(std::move(listener));
    return *this;
}

Button& Button::addPressListener(PressListener listener)
{
    pressListeners.push_back(std::move(listener));
    return *this;
}

// By index: a listener may add further listeners.
void Button::fireClickListeners()
{
    for (std::size_t i = 0; i < clickListeners.size(); ++i) {
        // Called through a copy, because adding a listener may reallocate the vector and destroy
        // the function while it runs.
        ClickListener listener = clickListeners[i];
        listener(*this);
    }
}

void Button::firePressListeners(bool isPressed)
{
    for (std::size_t i = 0; i < pressListeners.size(); ++i) {
        PressListener listener = pressListeners[i];
        listener(*this, isPressed);
    }
}

} // namespace Korvo::Gui
