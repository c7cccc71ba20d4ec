/*
 * Renders the screen at 1920 by 1080 against a recording renderer to check the order and place of
 * what is drawn, then feeds it key presses to see which one closes it.
 */
#include "platform/PlainScreen.h"
#include "platform/Event.h"
#include "platform/Key.h"
#include "platform/Video.h"
#include "support/DrawingFixture.h"

#include <gtest/gtest.h>

using namespace Korvo;

namespace {

class PlainScreenTest : public ::testing::Test, public Testing::DrawingFixture
{
protected:
    static ScreenParameters fullHd()
    {
        ScreenParameters screen;
        screen.clientWidth = 1920;
        screen.clientHeight = 1080;
        return screen;
    }

    Video video{fullHd()};
    // Built last, since it needs both the video above and the font from the DrawingFixture base.
    PlainScreen screen{video, font};
};

} // namespace

TEST_F(PlainScreenTest, ClearsAndCoversTheWholeScreenBeforeItsTexts)
{
    screen.render();
    const auto& calls = renderer().calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().operation, "clearBuffers");
    const auto quads = flatQuads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].vectors[0], Vector(0, 0, 0));
    // The second recorded vector is the corner opposite the origin, so the quad spans the full
    // client size.
    EXPECT_EQ(quads[0].vectors[1].x, 1920.0f);
    EXPECT_EQ(quads[0].vectors[1].y, 1080.0f);

    const auto texts = printed();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "Korvo");
    for (const auto& text : texts) {
        // Centred on the screen.
        EXPECT_FLOAT_EQ(text.position.x + text.size.x / 2, 960.0f) << text.text;
    }
}

TEST_F(PlainScreenTest, EscapeClosesTheScreenOtherKeysDoNot)
{
    screen.keyEvent(KeyPressEvent(Key::RETURN, false, 0));
    screen.keyEvent(KeyPressEvent('q', false, 0));
    EXPECT_FALSE(screen.isClosed());
    screen.keyEvent(KeyPressEvent(Key::ESCAPE, false, 0));
    EXPECT_TRUE(screen.isClosed());
}
