/*
 * Supplies the do-nothing handlers a widget may override and the shared drawing of frames, text,
 * boxes and arrows. The drawing helpers turn whole control-area pixels into calls on the global
 * renderer, and the view matrix set by the desktop places and scales them. Frames alone need to be
 * told the scale, because line width does not follow it.
 */
#include "gui/Control.h"

#include "gui/Desktop.h"
#include "gui/Utf8.h"
#include "platform/Font.h"
#include "renderer/Renderer.h"

#include <algorithm>

namespace Korvo::Gui {

void Control::update(float) {}
void Control::keyEvent(const KeyPressEvent&) {}
void Control::textInputEvent(const TextInputEvent&) {}
void Control::mouseMotionEvent(const MouseMotionEvent&) {}
void Control::mouseButtonEvent(const MouseButtonEvent&) {}
void Control::mouseWheelEvent(const MouseWheelEvent&) {}
// A control that keeps this default never has its help text shown by Desktop::getHelp.
bool Control::isOver(int, int) const
{
    return false;
}

// Asked of the desktop at each call, so a frame drawn after a resize uses the new scale.
float Control::viewScale() const
{
    return desktop.getScale();
}

namespace {

void line(int x1, int y1, int x2, int y2, const Color& color)
{
    globRenderer->line(Vector(float(x1), float(y1), 0), Vector(float(x2), float(y2), 0), 1.0f, color);
}

// The pixels of an upright or level line as one box.
void pixelLine(int x1, int y1, int x2, int y2, const Color& color)
{
    const int left = std::min(x1, x2);
    const int bottom = std::min(y1, y2);
    // Both end pixels belong to the line, hence the added 1: from x 10 to 109 is 100 pixels wide,
    // and a level line is 1 high.
    globRenderer->quadXY(Vector(float(left), float(bottom), 0),
                         Vector(float(std::max(x1, x2) - left + 1), float(std::max(y1, y2) - bottom + 1), 0),
                         color);
}

} // namespace

void Control::drawFrame(int x, int y, int width, int height, bool pressed, float scale)
{
    // Both functions share one signature, so the bevel below is written once for either way of
    // drawing.
    const auto edge = scale == 1.0f ? &line : &pixelLine;
    const Color& a = pressed ? FRAME_DARK_COLOR : FRAME_LIGHT_COLOR;
    const Color& b = pressed ? FRAME_LIGHT_COLOR : FRAME_DARK_COLOR;
    // The last row and column inside the control: at (10, 50) with size 100 x 20 they are y 31 and
    // x 109.
    const int bottom = y - height + 1;
    const int right = x + width - 1;

    edge(x, bottom, x, y, a);
    edge(x + 1, bottom + 1, x + 1, y, a);
    edge(right, y, x, y, a);
    edge(right - 1, y - 1, x, y - 1, a);

    // Drawn after the first colour, so as boxes these edges win the corners the two colours share,
    // top right and bottom left.
    edge(right, y, right, bottom, b);
    edge(right - 1, y - 1, right - 1, bottom, b);
    edge(x, bottom, right, bottom, b);
    edge(x + 1, bottom + 1, right, bottom + 1, b);
}

void Control::drawText(const Font& font, int x, int y, const Color& color, const std::string& text)
{
    // Returns before a texture is requested for text that has no width.
    if (text.empty()) {
        return;
    }
    Material material;
    material.texture = font.getTexture(text);
    material.color = color;
    material.alphaTest = false;
    globRenderer->setBlendFunc(Renderer::BlendFunc::SrcAlpha);
    // The rendered text has its top row first.
    globRenderer->quadXY(Vector(float(x), float(y), 0), Vector(8.0f * float(Utf8::length(text)), 16.0f, 0),
                         Vector(0, 1, 0), Vector(1, -1, 0), material);
    // The blend mode is renderer state, so leaving it set would carry over into whatever is drawn
    // next.
    globRenderer->setBlendFunc(Renderer::BlendFunc::None);
}

void Control::drawBox(int x, int y, int width, int height, const Color& color)
{
    globRenderer->quadXY(Vector(float(x), float(y), 0), Vector(float(width), float(height), 0), color);
}

// The tip lies HALF_DEPTH from the centre and the base as far on the other side: a left arrow at
// (50, 20) has its tip at x 48 and its base at x 52, from y 16.5 to 23.5. Swapping two corners
// would reverse the winding.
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
