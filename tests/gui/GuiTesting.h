/*
 * Helpers for the GUI tests: short makers for mouse events on the way in, and readers that turn
 * recorded renderer calls into plain values on the way out. Tests send the events to a Desktop or
 * control, draw, and compare the resulting Bevel and Box lists with expected ones. The PrintTo
 * overloads let GoogleTest show those values readably when a comparison fails.
 */
#pragma once

#include "base/Color.h"
#include "gui/Control.h"
#include "platform/Event.h"
#include "support/RecordingRenderer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

namespace Korvo::Testing {

inline MouseButtonEvent press(int x, int y, bool doubleClick = false)
{
    return MouseButtonEvent(x, y, MouseButton::LEFT, false, doubleClick);
}

inline MouseButtonEvent release(int x, int y)
{
    return MouseButtonEvent(x, y, MouseButton::LEFT, true, false);
}

// The left button counts as held unless told otherwise, which suits drags; pass false for plain
// hovering. The relative movement is always zero.
inline MouseMotionEvent move(int x, int y, bool leftHeld = true)
{
    return MouseMotionEvent(x, y, 0, 0, leftHeld ? std::uint32_t(MouseButton::LEFT) : 0u);
}

inline MouseWheelEvent wheel(int x, int y, int amount)
{
    return MouseWheelEvent(x, y, 0, amount);
}

// A bevelled frame as the eight lines of drawFrame show it: the outer
// rectangle and whether the dark colour is on the upper-left (sunken).
struct Bevel
{
    int x = 0;
    // The top row, since y grows upwards; a Box has its bottom edge in y instead.
    int y = 0;
    int width = 0;
    int height = 0;
    bool sunken = false;

    bool operator==(const Bevel& o) const
    {
        return x == o.x && y == o.y && width == o.width && height == o.height && sunken == o.sunken;
    }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Bevel.
inline void PrintTo(const Bevel& b, std::ostream* out)
{
    *out << "{" << b.x << ", " << b.y << ", " << b.width << " x " << b.height
         << (b.sunken ? ", sunken}" : "}");
}

// The recorded lines taken eight at a time as bevels, in drawing order.
inline std::vector<Bevel> bevels(const RecordingRenderer& renderer)
{
    // Assumes that frames are the only lines recorded. A stray line would shift the groups of
    // eight, and an incomplete last group is dropped.
    const std::vector<RecordingRenderer::Call> lines = renderer.calls("line");
    std::vector<Bevel> result;
    for (std::size_t first = 0; first + 8 <= lines.size(); first += 8) {
        // Starts from a real end point, not from zero, because frames may lie entirely at negative
        // coordinates.
        float left = lines[first].vectors[0].x;
        float right = left;
        float bottom = lines[first].vectors[0].y;
        float top = bottom;
        for (std::size_t i = first; i < first + 8; ++i) {
            for (const Vector& end : lines[i].vectors) {
                left = std::min(left, end.x);
                right = std::max(right, end.x);
                bottom = std::min(bottom, end.y);
                top = std::max(top, end.y);
            }
        }
        Bevel bevel;
        bevel.x = int(left);
        bevel.y = int(top);
        // Line ends are inclusive pixels, so ends at 10 and 39 mean a width of 30.
        bevel.width = int(right - left) + 1;
        bevel.height = int(top - bottom) + 1;
        // The first line of a frame is its left edge, which is dark only when pressed.
        bevel.sunken = lines[first].color == Gui::Control::FRAME_DARK_COLOR;
        result.push_back(bevel);
    }
    return result;
}

// A flat box as quadXY draws it: bottom-left corner, size, colour.
struct Box
{
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    Color color;

    bool operator==(const Box& o) const
    {
        return x == o.x && y == o.y && width == o.width && height == o.height && color == o.color;
    }
};

inline void PrintTo(const Box& b, std::ostream* out)
{
    *out << "{" << b.x << ", " << b.y << ", " << b.width << " x " << b.height << ", rgba(" << int(b.color.r)
         << ", " << int(b.color.g) << ", " << int(b.color.b) << ", " << int(b.color.a) << ")}";
}

// Expects quadXY calls, where the first vector is the corner and the second the size. The caller
// has to filter out textured or nested ones.
inline std::vector<Box> boxes(const std::vector<RecordingRenderer::Call>& flatQuads)
{
    std::vector<Box> result;
    for (const RecordingRenderer::Call& call : flatQuads) {
        result.push_back(
            {call.vectors[0].x, call.vectors[0].y, call.vectors[1].x, call.vectors[1].y, call.color});
    }
    return result;
}

// The flat triangles drawn themselves, not as parts of quads.
inline std::vector<RecordingRenderer::Call> flatTriangles(const RecordingRenderer& renderer)
{
    std::vector<RecordingRenderer::Call> result;
    for (const RecordingRenderer::Call& call : renderer.calls("triangle")) {
        // Depth 0 leaves out triangles recorded inside another call, such as the halves of a quad.
        if (call.depth == 0 && !call.textured) {
            result.push_back(call);
        }
    }
    return result;
}

} // namespace Korvo::Testing
