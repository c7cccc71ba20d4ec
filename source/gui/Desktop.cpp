#include "gui/Desktop.h"

#include "base/Exception.h"
#include "base/math/Matrix.h"
#include "renderer/Renderer.h"

#include <cstddef>

namespace Korvo::Gui {

void Desktop::screenSize(int width, int height, int translateX, int translateY)
{
    screenWidth = width;
    screenHeight = height;
    trX = translateX;
    trY = translateY;
}

Control& Desktop::addControl(std::unique_ptr<Control> control)
{
    if (!control) {
        KORVO_THROW(GameException, "The desktop was handed no control");
    }
    controls.push_back(std::move(control));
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
    globRenderer->quadXY(Vector::ZERO, Vector(float(screenWidth), float(screenHeight), 0),
                         Control::DESKTOP_COLOR);
    globRenderer->setViewMatrix(Matrix::translate(float(trX), float(trY), 0));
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
    const MouseButtonEvent local(event.x - trX, event.y - trY, event.button, event.released,
                                 event.doubleClick);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        controls[i]->mouseButtonEvent(local);
    }
}

void Desktop::mouseMotionEvent(const MouseMotionEvent& event)
{
    const MouseMotionEvent local(event.x - trX, event.y - trY, event.xrel, event.yrel, event.buttonState);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        controls[i]->mouseMotionEvent(local);
    }
}

void Desktop::mouseWheelEvent(const MouseWheelEvent& event)
{
    const MouseWheelEvent local(event.x - trX, event.y - trY, event.amountX, event.amountY);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        controls[i]->mouseWheelEvent(local);
    }
}

} // namespace Korvo::Gui
