#include "view/HudCounters.h"
#include "support/DrawingFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Korvo;
using namespace Korvo::Testing;

namespace {

TEST(HudCountersTest, FrameRateSitsInABoxAtTheTopRight)
{
    struct Case
    {
        float fps;
        const char* text;
        int boxLeft;
    };
    // 8 pixels a character and 3 more: at 60 frames a second the box starts 67 from the edge.
    const Case cases[] = {{60.0f, "FPS - 60", 801 - 67},
                          {59.9f, "FPS - 59", 801 - 67},
                          {144.5f, "FPS - 144", 801 - 75},
                          {0.0f, "FPS - 0", 801 - 59}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DrawingFixture drawing;
        HudCounters(drawing.renderer(), drawing.font, 801, 601).fpsCounter(c.fps);
        const int length = static_cast<int>(std::string(c.text).size());
        ASSERT_EQ(drawing.flatQuads().size(), 1u);
        const RecordingRenderer::Call box = drawing.flatQuads().front();
        EXPECT_EQ(box.vectors[0], Vector(c.boxLeft, 601 - 21, 0));
        EXPECT_EQ(box.vectors[1], Vector(8 * length + 4, 18, 0));
        EXPECT_EQ(box.color, Color::BLACK);
        ASSERT_EQ(drawing.printed().size(), 1u);
        const PrintedText text = drawing.printed().front();
        EXPECT_EQ(text.text, c.text);
        EXPECT_EQ(text.position, Vector(c.boxLeft + 1, 601 - 20, 0));
        EXPECT_EQ(text.size, Vector(8 * length, 16, 0));
        EXPECT_EQ(text.color, Color::WHITE);
    }
}

TEST(HudCountersTest, RoundsCounterIsCentredAtTheTop)
{
    DrawingFixture drawing;
    HudCounters(drawing.renderer(), drawing.font, 801, 601).roundsPlayed(3, 10);
    ASSERT_EQ(drawing.flatQuads().size(), 1u);
    EXPECT_EQ(drawing.flatQuads()[0].vectors[0], Vector(400 - 68, 601 - 21, 0));
    EXPECT_EQ(drawing.flatQuads()[0].vectors[1], Vector(136, 18, 0));
    EXPECT_EQ(drawing.flatQuads()[0].color, Color::BLACK);
    ASSERT_EQ(drawing.printed().size(), 1u);
    EXPECT_EQ(drawing.printed()[0].text, "Rounds:   3| 10");
    EXPECT_EQ(drawing.printed()[0].position, Vector(400 - 59, 601 - 20, 0));
    EXPECT_EQ(drawing.printed()[0].color, Color::WHITE);
}

} // namespace
