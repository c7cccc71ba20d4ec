/*
 * Pins the pixel layout of the frame rate and round counters in an 801 x 601 window, where the HUD
 * is drawn at its base size. Each test draws one counter through a DrawingFixture, then compares
 * the untextured quad behind it and the printed text. The frame rate's box follows the length of
 * its text, while the rounds text pads its numbers.
 */
#include "view/HudCounters.h"
#include "support/DrawingFixture.h"

#include <gtest/gtest.h>

using namespace Korvo;
using namespace Korvo::Testing;

namespace {

// The rate is cut, not rounded: 59.9 shows 59. At 144.5 the text has nine characters, so it is 72
// wide, the box 72 + 4 = 76, and its left edge 801 - 75 = 726.
TEST(HudCountersTest, FrameRateSitsInABoxAtTheTopRight)
{
    struct Case
    {
        float fps;
        const char* text;
        float boxLeft, boxWidth, textWidth;
    };
    // 8 pixels a character, 2 of margin and 1 from the window's edge: the
    // eight characters at 60 frames a second take 64 and the box starts at 801 - 67.
    const Case cases[] = {{60.0f, "FPS - 60", 734, 68, 64},
                          {59.9f, "FPS - 59", 734, 68, 64},
                          {144.5f, "FPS - 144", 726, 76, 72},
                          {0.0f, "FPS - 0", 742, 60, 56}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new fixture per case keeps the counts of boxes and texts at one.
        DrawingFixture drawing;
        HudCounters(drawing.renderer(), drawing.font, 801, 601).fpsCounter(c.fps);
        ASSERT_EQ(drawing.flatQuads().size(), 1u);
        const RecordingRenderer::Call box = drawing.flatQuads().front();
        EXPECT_EQ(box.vectors[0], Vector(c.boxLeft, 580, 0));
        EXPECT_EQ(box.vectors[1], Vector(c.boxWidth, 18, 0));
        EXPECT_EQ(box.color, Color::BLACK);
        ASSERT_EQ(drawing.printed().size(), 1u);
        const PrintedText text = drawing.printed().front();
        EXPECT_EQ(text.text, c.text);
        EXPECT_EQ(text.position, Vector(c.boxLeft + 1, 581, 0));
        EXPECT_EQ(text.size, Vector(c.textWidth, 16, 0));
        EXPECT_EQ(text.color, Color::WHITE);
    }
}

TEST(HudCountersTest, RoundsCounterIsCentredAtTheTop)
{
    DrawingFixture drawing;
    HudCounters(drawing.renderer(), drawing.font, 801, 601).roundsPlayed(3, 10);
    ASSERT_EQ(drawing.flatQuads().size(), 1u);
    // The box is centred with integer division: 801 / 2 = 400, minus half of 136, gives 332.
    EXPECT_EQ(drawing.flatQuads()[0].vectors[0], Vector(332, 580, 0));
    EXPECT_EQ(drawing.flatQuads()[0].vectors[1], Vector(136, 18, 0));
    EXPECT_EQ(drawing.flatQuads()[0].color, Color::BLACK);
    ASSERT_EQ(drawing.printed().size(), 1u);
    // Both numbers are padded to three places, so the text stays 15 characters, or 120 pixels,
    // wide up to 999 rounds.
    EXPECT_EQ(drawing.printed()[0].text, "Rounds:   3| 10");
    EXPECT_EQ(drawing.printed()[0].position, Vector(341, 581, 0));
    EXPECT_EQ(drawing.printed()[0].size, Vector(120, 16, 0));
    EXPECT_EQ(drawing.printed()[0].color, Color::WHITE);
}

} // namespace
