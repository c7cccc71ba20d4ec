/*
 * Checks how a CheckBox reacts to mouse events sent through the Desktop, and what it draws in both
 * states. The toggle test keeps one box for all its cases, so each expected state builds on the
 * one before. The drawing tests set the state directly and read the recorded calls back as bevels,
 * texts and flat boxes.
 */
#include "gui/CheckBox.h"
#include "gui/Desktop.h"
#include "support/DrawingFixture.h"

#include "GuiTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

using namespace Korvo;
using namespace Korvo::Testing;

TEST(CheckBox, LeftPressesOnItsAreaToggleIt)
{
    Gui::Desktop desktop;
    Gui::CheckBox& box = desktop.add<Gui::CheckBox>();
    // Covers x 11..140 and y -40..-21.
    box.setLabel("Assistance").setPosition(11, -21, 130, 20);
    EXPECT_FALSE(box.isChecked());

    struct Case
    {
        MouseButtonEvent event;
        bool checked;
    };
    // The order matters, as the state carries over. The two corner presses switch it on and off
    // again, the right button and the three near misses leave it off, and a double click's press
    // toggles like a plain one.
    const Case cases[] = {
        {press(11, -21), true},   {release(11, -21), true},
        {press(140, -40), false}, {MouseButtonEvent(50, -30, MouseButton::RIGHT, false, false), false},
        {press(141, -30), false}, {press(50, -20), false},
        {press(50, -41), false},  {press(100, -30, true), true},
    };
    for (const Case& c : cases) {
        desktop.mouseButtonEvent(c.event);
        EXPECT_EQ(box.isChecked(), c.checked) << c.event.x << "," << c.event.y;
    }
    box.setChecked(false);
    EXPECT_FALSE(box.isChecked());
}

TEST(CheckBoxDrawing, SquareSinksWhenCheckedLabelBesideIt)
{
    DrawingFixture fixture;
    Gui::Desktop desktop;
    Gui::CheckBox& box = desktop.add<Gui::CheckBox>();
    box.setLabel("Quick Liquid").setPosition(151, -21, 150, 20);
    for (const bool checked : {false, true}) {
        box.setChecked(checked);
        fixture.renderer().clear();
        box.draw(fixture.font);
        // The frame is a 16 pixel square at the area's upper left, not the whole 150 x 20 area
        // that takes the clicks.
        EXPECT_EQ(bevels(fixture.renderer()), (std::vector<Bevel>{{151, -21, 16, 16, checked}}));
        const auto texts = fixture.printed();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, "Quick Liquid");
        EXPECT_EQ(texts[0].position, Vector(183, -38, 0));
        EXPECT_EQ(texts[0].color, Color::BLACK);
    }
}

TEST(CheckBoxDrawing, ACheckedBoxShowsATickInsideItsSquare)
{
    DrawingFixture fixture;
    Gui::Desktop desktop;
    Gui::CheckBox& box = desktop.add<Gui::CheckBox>();
    box.setLabel("Assistance").setPosition(11, -21, 130, 20);
    for (const bool checked : {false, true}) {
        box.setChecked(checked);
        fixture.renderer().clear();
        box.draw(fixture.font);
        // The bevel is recorded as lines, so an unchecked box leaves no flat quads at all.
        const std::vector<Box> tick = boxes(fixture.flatQuads());
        if (!checked) {
            EXPECT_TRUE(tick.empty());
            continue;
        }
        // Black, inside the bevel (x 13..24, y -34..-23), and reaching from
        // the lower-left stroke up to the right.
        ASSERT_GE(tick.size(), 5u);
        // Zero works as a start for both: the tick's y values are all negative and its x values
        // are at least 13.
        float lowest = 0;
        float rightmost = 0;
        for (const Box& b : tick) {
            EXPECT_EQ(b.color, Color::BLACK);
            EXPECT_GE(b.x, 13.0f);
            // Far edges are exclusive here: a box ending with pixel column 24 has x + width = 25,
            // and one ending with row -23 has y + height = -22.
            EXPECT_LE(b.x + b.width, 25.0f);
            EXPECT_GE(b.y, -34.0f);
            EXPECT_LE(b.y + b.height, -22.0f);
            lowest = std::min(lowest, b.y);
            rightmost = std::max(rightmost, b.x + b.width);
        }
        EXPECT_EQ(tick.front().y, -30.0f) << "starts on the left, half-way down";
        EXPECT_LE(lowest, -33.0f);
        EXPECT_GE(rightmost, 23.0f);
    }
}
