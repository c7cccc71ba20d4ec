#include "gui/Control.h"

#include "renderer/Renderer.h"

namespace Korvo::Gui {

void Control::update(float) {}
void Control::keyEvent(const KeyPressEvent&) {}
void Control::textInputEvent(const TextInputEvent&) {}
void Control::mouseMotionEvent(const MouseMotionEvent&) {}
void Control::mouseButtonEvent(const MouseButtonEvent&) {}
void Control::mouseWheelEvent(const MouseWheelEvent&) {}

namespace {

void line(int x1, int y1, int x2, int y2, const Color& color)
{
    globRenderer->line(Vector(float(x1), float(y1), 0), Vector(float(x2), float(y2), 0), 1.0f, color);
}

} // namespace

void Control::drawFrame(int x, int y, int width, int height, bool pressed)
{
    const Color& a = pressed ? FRAME_DARK_COLOR : FRAME_LIGHT_COLOR;
    const Color& b = pressed ? FRAME_LIGHT_COLOR : FRAME_DARK_COLOR;
    const int bottom = y - height + 1;
    const int right = x + width - 1;

    line(x, bottom, x, y, a);
    line(x + 1, bottom + 1, x + 1, y, a);
    line(right, y, x, y, a);
    line(right - 1, y - 1, x, y - 1, a);

    line(right, y, right, bottom, b);
    line(right - 1, y - 1, right - 1, bottom, b);
    line(x, bottom, right, bottom, b);
    line(x + 1, bottom + 1, right, bottom + 1, b);
}

void Control::drawBox(int x, int y, int width, int height, const Color& color)
{
    globRenderer->quadXY(Vector(float(x), float(y), 0), Vector(float(width), float(height), 0), color);
}

void Control::drawArrow(float centerX, float centerY, Arrow direction)
{
    constexpr float HALF_BASE = 3.5f;
    constexpr float HALF_DEPTH = 2.0f;
    const float cx = centerX;
    const float cy = centerY;
    // Corners listed clockwise (seen with y up), the winding of the quads.
    switch (direction) {
    case Arrow::Left:
        globRenderer->triangle(Vector(cx - HALF_DEPTH, cy, 0), Vector(cx + HALF_DEPTH, cy + HALF_BASE, 0),
                               Vector(cx + HALF_DEPTH, cy - HALF_BASE, 0), Color::BLACK);
        break;
    case Arrow::Right:
        globRenderer->triangle(Vector(cx + HALF_DEPTH, cy, 0), Vector(cx - HALF_DEPTH, cy - HALF_BASE, 0),
                               Vector(cx - HALF_DEPTH, cy + HALF_BASE, 0), Color::BLACK);
        break;
    case Arrow::Up:
        globRenderer->triangle(Vector(cx, cy + HALF_DEPTH, 0), Vector(cx + HALF_BASE, cy - HALF_DEPTH, 0),
                               Vector(cx - HALF_BASE, cy - HALF_DEPTH, 0), Color::BLACK);
        break;
    case Arrow::Down:
        globRenderer->triangle(Vector(cx, cy - HALF_DEPTH, 0), Vector(cx - HALF_BASE, cy + HALF_DEPTH, 0),
                               Vector(cx + HALF_BASE, cy + HALF_DEPTH, 0), Color::BLACK);
        break;
    }
}

} // namespace Korvo::Gui
