/*
 * Holds the menu's controls and stands between them and the window. Layout picks a scale and an
 * offset; drawing applies them through the view matrix, and mouse events go through the inverse
 * before they reach the controls. Controls therefore work in unscaled area pixels throughout. List
 * order is drawing order, so later controls lie on top, and the help lookup searches from that
 * end.
 */
#include "gui/Desktop.h"

#include "base/Exception.h"
#include "base/math/Matrix.h"
#include "renderer/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Korvo::Gui {

void Desktop::screenSize(int width, int height, int translateX, int translateY, float factor)
{
    screenWidth = width;
    screenHeight = height;
    trX = translateX;
    trY = translateY;
    // The mouse conversion divides by the scale, so zero and negative factors become 1.
    scale = factor > 0.0f ? factor : 1.0f;
}

// Whole factors from 2 up, eighths between 1 and 2, and never below 1, even if the area then
// overflows the window. A 640 x 480 area gets 1.5 in 1024 x 768 (1.6 rounded down) and 2 in 1920 x
// 1080 (from 2.25).
float Desktop::fitScale(int windowWidth, int windowHeight, int width, int height)
{
    if (width <= 0 || height <= 0) {
        return 1.0f;
    }
    const double fit = std::min(double(windowWidth) / width, double(windowHeight) / height);
    if (fit >= 2.0) {
        return float(std::floor(fit));
    }
    return float(std::max(1.0, std::floor(fit * 8.0) / 8.0));
}

// Centres the area, whose lower-left corner is (left, bottom). With a factor of 1.5, a 640-wide
// area in a 1024-wide window leaves 32 pixels each side; a left of 10 moves the offset to 17, so
// area x 10 still lands on 32.
void Desktop::layout(int windowWidth, int windowHeight, int left, int bottom, int width, int height)
{
    const float factor = fitScale(windowWidth, windowHeight, width, height);
    const int x = int(std::floor((windowWidth - factor * width) / 2.0f - factor * left));
    const int y = int(std::floor((windowHeight - factor * height) / 2.0f - factor * bottom));
    screenSize(windowWidth, windowHeight, x, y, factor);
}

// A window pixel is taken at its centre, so that it lands in the one area
// pixel that covers it at any factor.
int Desktop::toAreaX(int windowX) const
{
    // With offset 32 and scale 1.5, window pixels 33 and 34 both give 1. Flooring matters left of
    // the area: pixel 31 gives -1, where a plain cast would give 0.
    return int(std::floor((double(windowX) + 0.5 - trX) / scale));
}

int Desktop::toAreaY(int windowY) const
{
    return int(std::floor((double(windowY) + 0.5 - trY) / scale));
}

const std::string& Desktop::getHelp() const
{
    // Static because a reference to it is returned.
    static const std::string none;
    // Until the first motion event the stored position means nothing.
    if (!mouseSeen) {
        return none;
    }
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        if (!(*it)->getHelp().empty() && (*it)->isOver(mouseX, mouseY)) {
            return (*it)->getHelp();
        }
    }
    return none;
}

Control& Desktop::addControl(std::unique_ptr<Control> control)
{
    if (!control) {
        KORVO_THROW(GameException, "The desktop was handed no control");
    }
    controls.push_back(std::move(control));
    // The reference survives later additions, since growing the vector moves the pointers and not
    // the controls.
    return *controls.back();
}

void Desktop::update(float elapsed)
{
    // By index: a listener may add controls while the desktop walks the list.
    for (std::size_t i = 0; i < controls.size(); ++i) {
        controls[i]->update(elapsed);
    }
}

void Desktop::draw(const Font& font) const
{
    // Drawn before the view matrix is set, so it covers the whole window and not just the scaled
    // area.
    globRenderer->quadXY(Vector::ZERO, Vector(float(screenWidth), float(screenHeight), 0),
                         Control::DESKTOP_COLOR);
    // Scales first, then translates; toAreaX and toAreaY undo exactly this and must change along
    // with it.
    globRenderer->setViewMatrix(Matrix::translate(float(trX), float(trY), 0) *
                                Matrix::scale(scale, scale, 1.0f));
    for (const auto& control : controls) {
        control->draw(font);
    }
    globRenderer->setViewMatrix(Matrix::IDENTITY);
}

void Desktop::keyEvent(const KeyPressEvent& event)
{
    for (std::size_t i = 0; i < controls.size(); ++i) {
        controls[i]->keyEvent(event);
    }
}

void Desktop::textInputEvent(const TextInputEvent& event)
{
    for (std::size_t i = 0; i < controls.size(); ++i) {
        controls[i]->textInputEvent(event);
    }
}

void Desktop::mouseButtonEvent(const MouseButtonEvent& event)
{
    const MouseButtonEvent local(toAreaX(event.x), toAreaY(event.y), event.button, event.released,
                                 event.doubleClick);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        controls[i]->mouseButtonEvent(local);
    }
}

void Desktop::mouseMotionEvent(const MouseMotionEvent& event)
{
    // Only the position is converted; the relative movement stays in window pixels.
    const MouseMotionEvent local(toAreaX(event.x), toAreaY(event.y), event.xrel, event.yrel,
                                 event.buttonState);
    mouseSeen = true;
    mouseX = local.x;
    mouseY = local.y;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        controls[i]->mouseMotionEvent(local);
    }
}

void Desktop::mouseWheelEvent(const MouseWheelEvent& event)
{
    const MouseWheelEvent local(toAreaX(event.x), toAreaY(event.y), event.amountX, event.amountY);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        controls[i]->mouseWheelEvent(local);
    }
}

} // namespace Korvo::Gui
