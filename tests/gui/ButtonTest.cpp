/*
 * Sends mouse events through a Desktop to a Button and checks which notifications come out and in
 * what order. The fixture's click and press listeners write into one shared log, which keeps
 * growing within a test, so a comparison covers every gesture made so far. The drawing test reads
 * frame and caption back from the recorded renderer calls instead.
 */
#include "gui/Button.h"
#include "GuiTesting.h"
#include "gui/Desktop.h"
#include "support/DrawingFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Korvo;
using namespace Korvo::Testing;

namespace {

// A 80 x 25 button at (200, 253): it covers x 200..279 and y 229..253.
class ButtonTest : public ::testing::Test
{
protected:
    ButtonTest()
    {
        button.setCaption(">>").setPosition(200, 253, 80, 25);
        button.addClickListener([this](Gui::Button& clicked) {
            EXPECT_EQ(&clicked, &button);
            log.push_back("click");
        });
        button.addPressListener([this](Gui::Button&, bool down) { log.push_back(down ? "down" : "up"); });
    }

    // Declared before the button, whose reference is initialised by adding to this desktop.
    Gui::Desktop desktop;
    Gui::Button& button = desktop.add<Gui::Button>();
    std::vector<std::string> log;
};

} // namespace

TEST_F(ButtonTest, PressAndReleaseInsideClicksBetweenTheTwoPressNotifications)
{
    // Opposite corners of the area, both inclusive: 200 + 80 - 1 = 279 and 253 - 25 + 1 = 229.
    desktop.mouseButtonEvent(press(200, 253));
    EXPECT_TRUE(button.isPressed());
    desktop.mouseMotionEvent(move(279, 229));
    desktop.mouseButtonEvent(release(279, 229));
    EXPECT_FALSE(button.isPressed());
    EXPECT_EQ(log, (std::vector<std::string>{"down", "click", "up"}));
}

TEST_F(ButtonTest, LeavingWhilePressedLetsGoWithoutAClick)
{
    desktop.mouseButtonEvent(press(240, 240));
    // 280 is the first column right of the button. The motion already brings the "up"; the release
    // after it must not add another.
    desktop.mouseMotionEvent(move(280, 240));
    desktop.mouseButtonEvent(release(280, 240));
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));

    // Nor does coming back and releasing there click: the press was lost.
    desktop.mouseButtonEvent(press(240, 240));
    desktop.mouseMotionEvent(move(240, 228));
    desktop.mouseMotionEvent(move(240, 240));
    desktop.mouseButtonEvent(release(240, 240));
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "down", "up"}));
}

TEST_F(ButtonTest, AReleaseElsewhereWithoutMotionDoesNotLeaveItStuck)
{
    desktop.mouseButtonEvent(press(240, 240));
    // No motion came in between, so the release itself has to end the press, and being outside it
    // must not click.
    desktop.mouseButtonEvent(release(500, 500));
    EXPECT_FALSE(button.isPressed());
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
}

TEST_F(ButtonTest, IgnoresOtherButtonsPointsOutsideAndStrayReleases)
{
    desktop.mouseButtonEvent(MouseButtonEvent(240, 240, MouseButton::RIGHT, false, false));
    desktop.mouseButtonEvent(MouseButtonEvent(240, 240, MouseButton::MIDDLE, false, false));
    // One point just beyond each edge: left, right, above, below.
    for (const auto& [x, y] :
         std::vector<std::pair<int, int>>{{199, 240}, {280, 240}, {240, 254}, {240, 228}}) {
        desktop.mouseButtonEvent(press(x, y));
    }
    desktop.mouseButtonEvent(release(240, 240));
    desktop.mouseMotionEvent(move(0, 0));
    EXPECT_FALSE(button.isPressed());
    EXPECT_TRUE(log.empty());
}

TEST_F(ButtonTest, ListenersCanBeFiredDirectlyAndAddedWhileFiring)
{
    int late = 0;
    // The listener registers another one during the round. A single firing must already reach the
    // newcomer, hence late is 1.
    button.addClickListener([&](Gui::Button& b) { b.addClickListener([&](Gui::Button&) { ++late; }); });
    button.fireClickListeners();
    button.firePressListeners(true);
    EXPECT_EQ(log, (std::vector<std::string>{"click", "down"}));
    EXPECT_EQ(late, 1);
}

TEST(ButtonDrawing, RaisedFrameAndCentredCaptionThatSinksWhenPressed)
{
    DrawingFixture fixture;
    Gui::Desktop desktop;
    Gui::Button& button = desktop.add<Gui::Button>();
    button.setCaption("Play").setPosition(350, 50, 151, 50);

    struct Case
    {
        bool pressed;
        Vector caption;
    };
    // Centre 350 + 151 / 2 = 425, less half of 4 characters of 8 pixels.
    for (const Case& c : {Case{false, Vector(409, 18, 0)}, Case{true, Vector(410, 17, 0)}}) {
        // Nothing releases the button afterwards, so the pressed case has to come last.
        if (c.pressed) {
            desktop.mouseButtonEvent(press(360, 40));
        }
        // Drops the previous round's calls; otherwise two bevels and two texts would be found.
        fixture.renderer().clear();
        button.draw(fixture.font);
        EXPECT_EQ(bevels(fixture.renderer()), (std::vector<Bevel>{{350, 50, 151, 50, c.pressed}}));
        const auto texts = fixture.printed();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, "Play");
        EXPECT_EQ(texts[0].position, c.caption) << c.pressed;
        EXPECT_EQ(texts[0].color, Color::BLACK);
    }
}
