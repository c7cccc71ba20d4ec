/*
 * Pins down the bevel that Control::drawFrame draws, once as lines at the normal scale and once as
 * boxes at scale 2. Both tests compare the recorded calls by index, so the order of the edges
 * counts as well as their place and colour. The bevels helper in GuiTesting.h depends on the same
 * eight lines.
 */
#include "gui/Control.h"
#include "support/DrawingFixture.h"
#include "support/RecordingRenderer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Korvo;
using namespace Korvo::Testing;

namespace {

// One expected line; the ends are compared in drawing order, so a line drawn backwards does not
// match.
struct Line
{
    Vector from;
    Vector to;
    Color color;
};

} // namespace

TEST(ControlFrame, TwoPixelBevelLightOnTopLeftUnlessPressed)
{
    const Color light = Gui::Control::FRAME_LIGHT_COLOR;
    const Color dark = Gui::Control::FRAME_DARK_COLOR;
    EXPECT_EQ(light, Color(235, 235, 235, 255));
    EXPECT_EQ(dark, Color(0, 0, 0, 255));

    for (const bool pressed : {false, true}) {
        RendererScope scope;
        Gui::Control::drawFrame(10, 100, 30, 20, pressed);
        // Pressing only swaps the two colours; the geometry stays the same. The left and top pairs
        // take the first colour, the right and bottom pairs the second.
        const Color a = pressed ? dark : light;
        const Color b = pressed ? light : dark;
        // The frame covers x 10..39 and y 81..100.
        const std::vector<Line> expected = {
            {{10, 81, 0}, {10, 100, 0}, a}, {{11, 82, 0}, {11, 100, 0}, a}, {{39, 100, 0}, {10, 100, 0}, a},
            {{38, 99, 0}, {10, 99, 0}, a},  {{39, 100, 0}, {39, 81, 0}, b}, {{38, 99, 0}, {38, 81, 0}, b},
            {{10, 81, 0}, {39, 81, 0}, b},  {{11, 82, 0}, {39, 82, 0}, b},
        };
        const auto lines = scope.renderer.calls("line");
        ASSERT_EQ(lines.size(), expected.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].vectors[0], expected[i].from) << "line " << i << " pressed " << pressed;
            EXPECT_EQ(lines[i].vectors[1], expected[i].to) << "line " << i << " pressed " << pressed;
            EXPECT_EQ(lines[i].color, expected[i].color) << "line " << i << " pressed " << pressed;
            EXPECT_EQ(lines[i].numbers, std::vector<float>{1.0f});
        }
    }
}

TEST(ControlFrame, ScaledTheBevelIsBoxesOfTheSamePixels)
{
    // Lines stay one window pixel wide at any scale; boxes grow with the view.
    RendererScope scope;
    Gui::Control::drawFrame(10, 100, 30, 20, false, 2.0f);
    EXPECT_EQ(scope.renderer.count("line"), 0u);
    std::vector<RecordingRenderer::Call> edges;
    for (const auto& call : scope.renderer.calls("quadXY")) {
        // Depth 0 keeps the quads drawn directly and drops those recorded as parts of other calls.
        if (call.depth == 0) {
            edges.push_back(call);
        }
    }
    ASSERT_EQ(edges.size(), 8u);
    // The light left edge, two pixels of it, and the dark bottom row.
    EXPECT_EQ(edges[0].vectors[0], Vector(10, 81, 0));
    // For a quad the second vector is a size, not an end point: 1 x 20 from y 81 covers rows
    // 81..100.
    EXPECT_EQ(edges[0].vectors[1], Vector(1, 20, 0));
    EXPECT_EQ(edges[0].color, Gui::Control::FRAME_LIGHT_COLOR);
    EXPECT_EQ(edges[1].vectors[0], Vector(11, 82, 0));
    // Index 6 is the outer bottom row, the same place it has among the eight lines.
    EXPECT_EQ(edges[6].vectors[0], Vector(10, 81, 0));
    EXPECT_EQ(edges[6].vectors[1], Vector(30, 1, 0));
    EXPECT_EQ(edges[6].color, Gui::Control::FRAME_DARK_COLOR);
}
