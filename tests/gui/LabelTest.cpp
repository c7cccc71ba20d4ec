/*
 * Draws one label through the drawing fixture and checks that it yields a grey box, no lines and
 * its caption in black.
 */
#include "gui/Label.h"
#include "gui/Desktop.h"
#include "support/DrawingFixture.h"

#include "GuiTesting.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Korvo;
using namespace Korvo::Testing;

TEST(LabelDrawing, GreyBoxWithTheCaptionAtItsTop)
{
    DrawingFixture fixture;
    Gui::Desktop desktop;
    Gui::Label& label = desktop.add<Gui::Label>();
    label.setCaption("Level").setPosition(654, 494, 155, 18);
    fixture.renderer().clear();
    label.draw(fixture.font);

    // A box is given by its lower left corner and the label by its top, so the bottom is 494 - 17
    // = 477.
    EXPECT_EQ(boxes(fixture.flatQuads()), (std::vector<Box>{{654, 477, 154, 17, Color(170, 170, 170, 255)}}));
    EXPECT_TRUE(fixture.renderer().calls("line").empty());
    const auto texts = fixture.printed();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Level");
    EXPECT_EQ(texts[0].position, Vector(654, 479, 0));
    EXPECT_EQ(texts[0].color, Color::BLACK);
}
