/*
 * Checks a spinner, a field that shows one item of a list between two arrow buttons. The tests
 * press the arrows through the desktop and then advance time with update(), because a held arrow
 * repeats only there, while the first step happens on the press itself. A change listener records
 * every index it is told, and the tests compare that record with the current item. The drawing
 * test compares the field, its text and the arrow heads with exact pixels, once at rest and once
 * with an arrow held.
 */
#include "gui/Spinner.h"
#include "gui/Desktop.h"
#include "support/DrawingFixture.h"

#include "GuiTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Korvo;
using namespace Korvo::Testing;

namespace {

// A controller spinner of the menu: the left arrow covers x 330..347, the
// right one x 504..521, both y 521..538.
class SpinnerTest : public ::testing::Test
{
protected:
    SpinnerTest()
    {
        // The arrows are 18 pixels square and one pixel below the given top. The right one ends
        // where the width does: 330 + 192 - 18 = 504.
        spinner.setPosition(330, 539, 192);
        spinner.addChangeListener([this](int index) { changes.push_back(index); });
    }

    void fill(int count)
    {
        for (int i = 0; i < count; ++i) {
            // The texts are A, B, C and so on with values 0, 10, 20, so an index cannot be
            // mistaken for a value. The last argument, false, lets equal texts in.
            spinner.addItem(std::string(1, char('A' + i)), 10 * i, false);
        }
        // Adding to an empty spinner reports index 0; that notice is dropped so that a test sees
        // only what it causes itself.
        changes.clear();
    }

    void holdLeft() { desktop.mouseButtonEvent(press(335, 530)); }
    void holdRight() { desktop.mouseButtonEvent(press(510, 530)); }
    void letGo()
    {
        // Releases over both arrows, so a test need not tell which one it held.
        desktop.mouseButtonEvent(release(510, 530));
        desktop.mouseButtonEvent(release(335, 530));
    }

    // After how many update steps the current item changed.
    std::vector<int> stepsOfChange(int steps, float elapsed)
    {
        std::vector<int> result;
        for (int i = 1; i <= steps; ++i) {
            const int before = spinner.currentItem();
            desktop.update(elapsed);
            if (spinner.currentItem() != before) {
                result.push_back(i);
            }
        }
        return result;
    }

    // Must stay declared before the spinner, whose initialiser calls it.
    Gui::Desktop desktop;
    Gui::Spinner& spinner = desktop.add<Gui::Spinner>();
    std::vector<int> changes;
};

} // namespace

TEST_F(SpinnerTest, HeldArrowStepsAtOnceThenEveryThreeTenthsOfASecond)
{
    struct Case
    {
        float elapsed;
        int steps;
        std::vector<int> changes;
    };
    // The steps are those that complete 0.3 seconds: 27/90, 18/60 or three times 0.1. At 0.7
    // seconds per step each update moves one item, although two intervals have passed.
    const Case cases[] = {
        {1.0f / 90, 100, {27, 54, 81}},
        {1.0f / 60, 40, {18, 36}},
        {0.1f, 7, {3, 6}},
        // A long step is one step, not a burst to catch up.
        {0.7f, 3, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        // Clearing sets the current item to -1, so the first item added by fill() becomes current
        // again and each case starts at 0.
        spinner.clear();
        fill(10);
        holdRight();
        EXPECT_EQ(spinner.currentItem(), 1) << c.elapsed;
        EXPECT_EQ(stepsOfChange(c.steps, c.elapsed), c.changes) << c.elapsed;
        letGo();
    }
}

TEST_F(SpinnerTest, StopsAtBothEndsAndStepsOnEveryPressHoweverShort)
{
    fill(3);
    holdLeft();
    // At the first item neither the press nor the repeat wraps round to the last one, and no
    // notice is sent, as the record at the end shows.
    EXPECT_TRUE(stepsOfChange(60, 1.0f / 90).empty());
    letGo();
    EXPECT_EQ(spinner.currentItem(), 0);

    // Two clicks between two update steps are two steps.
    holdRight();
    letGo();
    holdRight();
    letGo();
    EXPECT_EQ(spinner.currentItem(), 2);
    holdRight();
    EXPECT_TRUE(stepsOfChange(100, 1.0f / 90).empty());
    letGo();

    holdLeft();
    EXPECT_EQ(spinner.currentItem(), 1);
    // Only real moves are recorded: the presses at either end left no entry.
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 1}));
}

TEST_F(SpinnerTest, SlidingOffAHeldArrowStopsTheRepeat)
{
    fill(5);
    holdRight();
    // The point is above the arrow, which ends at y 538. No release is sent, so leaving the arrow
    // alone has to end the repeat.
    desktop.mouseMotionEvent(move(510, 600));
    EXPECT_TRUE(stepsOfChange(100, 1.0f / 90).empty());
    EXPECT_EQ(spinner.currentItem(), 1);
}

TEST_F(SpinnerTest, FirstItemBecomesCurrentAndUniqueTextsAreNotRepeated)
{
    spinner.addItem("Keyboard 1", 0, true);
    spinner.addItem("Keyboard 2", 1, true);
    // With true, a text already in the list is dropped along with its value, so 7 never gets in.
    // With false it is added again, which makes value 9 the third item.
    spinner.addItem("Keyboard 1", 7, true);
    spinner.addItem("Keyboard 2", 9, false);
    // Only the first item changes the current index; later ones are added without a notice.
    EXPECT_EQ(changes, (std::vector<int>{0}));
    ASSERT_EQ(spinner.size(), 3);
    EXPECT_EQ(spinner.getItems()[2].value, 9);
    EXPECT_EQ(spinner.currentValue().text, "Keyboard 1");
    EXPECT_EQ(spinner.currentValue().value, 0);
}

// A taken index is reported even if it is already current: after fill() the current item is 0, and
// setting 0 still gives one notice. A refused index leaves the current item alone and sends none.
// The index -1 is taken only by an empty spinner.
TEST_F(SpinnerTest, SetCurrentTakesItemsOrMinusOneWhenEmpty)
{
    struct Case
    {
        int items;
        int index;
        bool taken;
    };
    const Case cases[] = {{3, 0, true},  {3, 2, true},  {3, 3, false}, {3, -1, false},
                          {0, -1, true}, {0, 0, false}, {1, -2, false}};
    for (const Case& c : cases) {
        spinner.clear();
        fill(c.items);
        spinner.setCurrent(c.index);
        EXPECT_EQ(changes, c.taken ? std::vector<int>{c.index} : std::vector<int>{})
            << c.items << " " << c.index;
        EXPECT_EQ(spinner.currentItem(), c.taken ? c.index : (c.items > 0 ? 0 : -1));
    }
}

TEST_F(SpinnerTest, RemovingPastTheCurrentOrClearingMovesItBack)
{
    fill(3);
    spinner.setCurrent(2);
    spinner.removeItem(5);
    // Removing an item before the current one does not shift the index along with its item. Index
    // 2 is merely past the end of the two items left and is pulled back to 1, which is C.
    spinner.removeItem(0);
    EXPECT_EQ(spinner.currentItem(), 1);
    EXPECT_EQ(spinner.currentValue().text, "C");
    spinner.removeItem(1);
    EXPECT_EQ(spinner.currentValue().text, "B");
    spinner.removeItem(0);
    EXPECT_EQ(spinner.currentItem(), -1);
    // An empty spinner still answers, with value -1 and an empty text.
    EXPECT_EQ(spinner.currentValue().value, -1);
    EXPECT_EQ(spinner.currentValue().text, "");
    EXPECT_EQ(changes, (std::vector<int>{2, 1, 0, -1}));

    fill(2);
    spinner.clear();
    EXPECT_EQ(changes, (std::vector<int>{-1}));
    EXPECT_EQ(spinner.size(), 0);
}

TEST(SpinnerDrawing, SunkenFieldWithTextBetweenTwoArrowButtons)
{
    DrawingFixture fixture;
    Gui::Desktop desktop;
    Gui::Spinner& spinner = desktop.add<Gui::Spinner>();
    spinner.setPosition(10, 100, 200);
    spinner.addItem("Death match", 0, true);

    for (const bool held : {false, true}) {
        if (held) {
            // The left arrow is used because the only item is also the first, so the press changes
            // the look and not the text.
            desktop.mouseButtonEvent(press(15, 90));
        }
        fixture.renderer().clear();
        spinner.draw(fixture.font);

        // The field leaves 20 pixels on either side, an arrow of 18 and a gap of 2: x 10 + 20 = 30
        // and width 200 - 40 = 160. A held button's bevel is sunken.
        EXPECT_EQ(
            bevels(fixture.renderer()),
            (std::vector<Bevel>{{30, 100, 160, 18, true}, {10, 99, 18, 18, held}, {192, 99, 18, 18, false}}));
        EXPECT_EQ(boxes(fixture.flatQuads()), (std::vector<Box>{{32, 84, 156, 15, Color::WHITE}}));
        const auto texts = fixture.printed();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, "Death match");
        EXPECT_EQ(texts[0].position, Vector(35, 85, 0));
        EXPECT_EQ(texts[0].color, Color::BLACK);

        // One black head on each arrow, 4 wide and 7 high, pointing outwards;
        // the held one moves a pixel right and down.
        const auto triangles = flatTriangles(fixture.renderer());
        ASSERT_EQ(triangles.size(), 2u);
        const float shift = held ? 1.0f : 0.0f;
        // Each head sits in the middle of its button: 10 + 9 = 19 and 192 + 9 = 201. Only the left
        // one can be held here, so only its centre shifts.
        const float centres[] = {19 + shift, 201};
        for (std::size_t i = 0; i < 2; ++i) {
            const auto& v = triangles[i].vectors;
            EXPECT_EQ(triangles[i].color, Color::BLACK);
            const auto [minX, maxX] = std::minmax({v[0].x, v[1].x, v[2].x});
            const auto [minY, maxY] = std::minmax({v[0].y, v[1].y, v[2].y});
            EXPECT_FLOAT_EQ(maxX - minX, 4.0f);
            EXPECT_FLOAT_EQ(maxY - minY, 7.0f);
            EXPECT_FLOAT_EQ((minX + maxX) / 2, centres[i]) << i;
            EXPECT_FLOAT_EQ((minY + maxY) / 2, (i == 0 ? 90 - shift : 90)) << i;
            // The tip is the one corner on the pointing side.
            const float tipX = i == 0 ? minX : maxX;
            // Two corners at this x would mean that the head points inwards.
            EXPECT_EQ(std::count_if(v.begin(), v.begin() + 3, [&](const Vector& p) { return p.x == tipX; }),
                      1);
        }
    }
}
