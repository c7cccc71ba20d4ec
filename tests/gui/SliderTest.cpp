/*
 * Checks how a slider turns a list position into a thumb and turns mouse input back into a list
 * position. Both sides share one Position struct by pointer: a test writes items, start and
 * visible count into it, the slider reads them on each query and writes a new start when it is
 * pointed at or an arrow steps. Presses, moves and time reach the slider through the desktop, and
 * a held arrow repeats only as update() is called.
 */
#include "gui/Slider.h"
#include "gui/Desktop.h"
#include "support/DrawingFixture.h"

#include "GuiTesting.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Korvo;
using namespace Korvo::Testing;

namespace {

// A slider at x 100 with its up button at the top (y 300); the track runs
// from y 283 down 200 pixels and the down button's top is at y 84.
class SliderTest : public ::testing::Test
{
protected:
    SliderTest()
    {
        // The height of 232 includes two buttons of 16 pixels, which leaves 200 for the track. The
        // down button's top is 300 - 232 + 16 = 84.
        slider.setPosition(100, 300, 232);
        slider.connect(&position);
    }

    Gui::Desktop desktop;
    Gui::Slider& slider = desktop.add<Gui::Slider>();
    // Holds the item count, the first visible item and the number of visible items, in that order.
    // The slider keeps a pointer to it, so assigning a new value here takes effect without another
    // connect().
    Gui::Slider::Position position{100, 0, 10};
};

} // namespace

TEST_F(SliderTest, ThumbShowsTheVisibleShareOfTheTrackButAtLeastFivePixels)
{
    struct Case
    {
        int items;
        int showCount;
        int thumb;
    };
    // The height is 200 * showCount / items, rounded down and kept within 5..200: 400 items
    // showing 399 give 199, while 100 showing 1 would give 2 and are raised to 5. With no items,
    // or a negative count, the thumb fills the track.
    const Case cases[] = {{100, 10, 20}, {100, 3, 6},  {100, 1, 5},   {100, 0, 5},
                          {5, 10, 200},  {0, 10, 200}, {-1, 10, 200}, {400, 399, 199}};
    for (const Case& c : cases) {
        position = {c.items, 0, c.showCount};
        EXPECT_EQ(slider.getSliderHeight(), c.thumb) << c.items << " " << c.showCount;
    }
    // Without a position the slider acts like one whose list fits: a full thumb at offset 0.
    slider.connect(nullptr);
    EXPECT_EQ(slider.getSliderHeight(), 200);
    EXPECT_EQ(slider.getSliderOffset(), 0);
}

TEST_F(SliderTest, ThumbOffsetFollowsTheStartAndStaysInTheTrack)
{
    struct Case
    {
        int items;
        int start;
        int offset;
    };
    // The offset is 200 * start / items, limited to the track less the thumb: start 95 would give
    // 190 but stops at 200 - 20 = 180. Zero items give 0 and must not be divided by.
    const Case cases[] = {{100, 0, 0}, {100, 50, 100}, {100, 90, 180}, {100, 95, 180}, {0, 3, 0}};
    for (const Case& c : cases) {
        position = {c.items, c.start, 10};
        EXPECT_EQ(slider.getSliderOffset(), c.offset) << c.items << " " << c.start;
    }
}

TEST_F(SliderTest, PointingIntoTheTrackPutsTheThumbsMiddleThere)
{
    struct Case
    {
        int mouseY;
        int start;
    };
    // start = 100 * (283 - 20 / 2 - y) / 200, kept within 0..90.
    const Case cases[] = {{273, 0}, {283, 0}, {173, 50}, {172, 50}, {171, 51}, {93, 90}, {85, 90}};
    for (const Case& c : cases) {
        // No case expects 7, so a press or move that fails to write the start cannot pass
        // unnoticed.
        position.start = 7;
        desktop.mouseButtonEvent(press(100, c.mouseY));
        EXPECT_EQ(position.start, c.start) << c.mouseY;
        position.start = 7;
        desktop.mouseMotionEvent(move(115, c.mouseY));
        EXPECT_EQ(position.start, c.start) << c.mouseY;
    }

    // Outside the track, or moving without the button held, leaves it.
    position.start = 7;
    // The slider covers x 100..115, so 116 and 99 just miss it. Row 284 lies between the up
    // button, which ends at 285, and the track, which begins at 283.
    desktop.mouseButtonEvent(press(116, 173));
    desktop.mouseButtonEvent(press(99, 173));
    desktop.mouseButtonEvent(press(100, 284));
    desktop.mouseMotionEvent(move(100, 173, false));
    desktop.mouseMotionEvent(move(100, 284));
    desktop.mouseButtonEvent(release(100, 173));
    EXPECT_EQ(position.start, 7);

    // The row the track shares with the down button is the button's.
    desktop.mouseButtonEvent(press(100, 84));
    // The track would have set the start to 90 here; one step from 7 to 8 shows that the button
    // took the press.
    EXPECT_EQ(position.start, 8);
    desktop.mouseButtonEvent(release(100, 84));

    // A list shorter than its rows has nowhere to scroll to.
    position = {5, 0, 10};
    // Called directly, because a click at this height would go to the button. Pointing here works
    // out as 5 * (283 - 100 - 84) / 200 = 2, yet the largest start is 0 and not 5 - 10.
    slider.scroll(84);
    EXPECT_EQ(position.start, 0);
}

TEST_F(SliderTest, ArrowsStepAtOnceThenEveryTenthOfASecondWithinTheList)
{
    position = {12, 0, 10};
    desktop.mouseButtonEvent(press(105, 80));
    EXPECT_EQ(position.start, 1);
    std::vector<int> changes;
    for (int i = 1; i <= 30; ++i) {
        const int before = position.start;
        desktop.update(1.0f / 90);
        if (position.start != before) {
            changes.push_back(i);
        }
    }
    // The repeat comes at step 9, as 9/90 is a tenth of a second. It reaches 12 - 10 = 2, the
    // largest start, so the remaining steps change nothing.
    EXPECT_EQ(changes, std::vector<int>{9});
    EXPECT_EQ(position.start, 2);
    desktop.mouseButtonEvent(release(105, 80));

    desktop.mouseButtonEvent(press(105, 295));
    EXPECT_EQ(position.start, 1);
    for (int i = 0; i < 30; ++i) {
        desktop.update(1.0f / 90);
    }
    EXPECT_EQ(position.start, 0);
    desktop.mouseButtonEvent(release(105, 295));
    desktop.update(1.0f / 90);
    EXPECT_EQ(slider.getUpButton().isPressed(), false);
}

TEST(SliderDrawing, ArrowsTrackThumbAndItsRaisedFrame)
{
    DrawingFixture fixture;
    Gui::Desktop desktop;
    Gui::Slider& slider = desktop.add<Gui::Slider>();
    slider.setPosition(100, 300, 232);
    Gui::Slider::Position position{100, 50, 10};
    slider.connect(&position);
    fixture.renderer().clear();
    slider.draw(fixture.font);

    // Boxes are placed by their lower edge and bevels by their top. The thumb's top is 283 - 100 =
    // 183, so its box starts at 183 - 19 = 164 and its bevel at 183.
    EXPECT_EQ(boxes(fixture.flatQuads()), (std::vector<Box>{{100, 84, 15, 199, Color(230, 230, 230, 255)},
                                                            {100, 164, 15, 19, Color(192, 192, 192, 255)}}));
    EXPECT_EQ(
        bevels(fixture.renderer()),
        (std::vector<Bevel>{{100, 183, 16, 20, false}, {100, 300, 16, 16, false}, {100, 84, 16, 16, false}}));

    const auto triangles = flatTriangles(fixture.renderer());
    ASSERT_EQ(triangles.size(), 2u);
    // Up: the tip is the highest corner, over the button's middle.
    const auto& up = triangles[0].vectors;
    EXPECT_EQ(up[0], Vector(108, 294, 0));
    EXPECT_EQ(up[1].y, 290.0f);
    EXPECT_EQ(up[2].y, 290.0f);
    const auto& down = triangles[1].vectors;
    EXPECT_EQ(down[0], Vector(108, 74, 0));
    EXPECT_EQ(down[1].y, 78.0f);
    EXPECT_EQ(triangles[1].color, Color::BLACK);
    EXPECT_TRUE(fixture.printed().empty());
}
