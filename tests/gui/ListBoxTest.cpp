/*
 * Sends mouse events through a desktop to a list box and checks its selection, its scroll position
 * and the notices its listeners get. The fixture's two listeners append to vectors that the tests
 * compare whole, so a missing, repeated or misplaced notice fails. The list starts empty, and
 * clicks are aimed by screen row, which equals the item index only while the list is not scrolled.
 * A separate drawing test compares boxes, bevels and texts with exact pixels.
 */
#include "gui/ListBox.h"
#include "base/Exception.h"
#include "gui/Desktop.h"
#include "support/DrawingFixture.h"

#include "GuiTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Korvo;
using namespace Korvo::Testing;

namespace {

// The persons list of the menu: rows of 18 pixels from y 537 down, x 12..171.
class ListBoxTest : public ::testing::Test
{
protected:
    ListBoxTest()
    {
        // The arguments are left, top, characters per row, visible rows and row height. The rows
        // start two pixels inside the frame: 20 characters of 8 pixels cover x 12..171, and 15
        // rows of 18 cover y 537 down to 268.
        list.setPosition(10, 539, 20, 15, 18);
        list.addSelectionListener([this](int index, const std::string& item) {
            selections.push_back({index, item});
        });
        list.addDoubleClickListener([this](int index, const std::string& item) {
            doubles.push_back({index, item});
        });
    }

    void fill(int count)
    {
        for (int i = 0; i < count; ++i) {
            list.addItem("item" + std::to_string(i));
        }
    }

    // Gives the top pixel of a screen row, as y grows upwards; the row's lowest pixel is 17 less.
    // Row 1 covers 519 down to 502.
    static int rowY(int row) { return 537 - 18 * row; }

    using Notices = std::vector<std::pair<int, std::string>>;

    // Must stay declared before the list, whose initialiser calls it.
    Gui::Desktop desktop;
    // The argument true gives the list a scroll bar; with false getScrollBar() returns null.
    Gui::ListBox& list = desktop.add<Gui::ListBox>(true);
    Notices selections;
    Notices doubles;
};

} // namespace

TEST_F(ListBoxTest, ClickSelectsTheRowOnceDoubleClickReportsItAgain)
{
    fill(3);
    // The first two presses hit opposite corners of row 1, its lowest pixel at the left edge and
    // its top pixel at the right. The second finds the row already selected and so sends no
    // notice.
    desktop.mouseButtonEvent(press(12, rowY(1) - 17));
    desktop.mouseButtonEvent(press(171, rowY(1)));
    desktop.mouseButtonEvent(press(100, rowY(1), true));
    EXPECT_EQ(list.selectedIndex(), 1);
    EXPECT_EQ(list.selectedItem(), "item1");
    EXPECT_EQ(selections, (Notices{{1, "item1"}}));
    EXPECT_EQ(doubles, (Notices{{1, "item1"}}));

    // A double click on another row selects it first.
    desktop.mouseButtonEvent(press(100, rowY(2), true));
    EXPECT_EQ(selections, (Notices{{1, "item1"}, {2, "item2"}}));
    EXPECT_EQ(doubles, (Notices{{1, "item1"}, {2, "item2"}}));
}

TEST_F(ListBoxTest, ClickBelowTheLastItemClearsTheSelectionOnce)
{
    fill(3);
    list.selectItem(2);
    // Three items fill rows 0 to 2, so row 3 is the first empty one. The click there clears the
    // selection and reports -1 with an empty text; the one on row 14 changes nothing and stays
    // silent.
    desktop.mouseButtonEvent(press(100, rowY(3)));
    desktop.mouseButtonEvent(press(100, rowY(14)));
    EXPECT_EQ(list.selectedIndex(), -1);
    EXPECT_EQ(list.selectedItem(), "");
    EXPECT_EQ(selections, (Notices{{2, "item2"}, {-1, ""}}));
}

TEST_F(ListBoxTest, IgnoresClicksOutsideReleasesOtherButtonsAndEmptyLists)
{
    // The list is still empty here, so a press on its first row has no item to select.
    desktop.mouseButtonEvent(press(100, rowY(0)));
    fill(3);
    // Each point lies one pixel outside the rows: left, right, above and below.
    for (const auto& [x, y] :
         std::vector<std::pair<int, int>>{{11, 537}, {172, 537}, {100, 538}, {100, 267}}) {
        desktop.mouseButtonEvent(press(x, y));
    }
    desktop.mouseButtonEvent(release(100, rowY(0)));
    desktop.mouseButtonEvent(MouseButtonEvent(100, rowY(0), MouseButton::RIGHT, false, false));
    EXPECT_EQ(list.selectedIndex(), -1);
    EXPECT_TRUE(selections.empty());
}

// A negative notch scrolls down, a positive one up, three rows each. The start stays between 0 and
// the item count less the 15 visible rows, and each notch is limited before the next counts: 17
// items go 0, 2, then 0, not 0, 3, 0.
TEST_F(ListBoxTest, WheelScrollsThreeRowsANotchWithinTheList)
{
    struct Case
    {
        int items;
        std::vector<int> notches;
        int start;
    };
    const Case cases[] = {
        {17, {-1}, 2},      // limited to 17 - 15
        {17, {-1, 1}, 0},   // from 2 up by 3 stops at the top
        {30, {-1, -1}, 6},  //
        {30, {-4, -4}, 15}, // limited to the last page
        {30, {-4, 2}, 6},   //
        {10, {-1}, 0},      // everything in view: nothing to scroll
        {30, {1}, 0},       //
    };
    for (const Case& c : cases) {
        list.clear();
        fill(c.items);
        for (const int notch : c.notches) {
            desktop.mouseWheelEvent(wheel(100, 400, notch));
        }
        EXPECT_EQ(list.getPosition().start, c.start)
            << c.items << " items, " << c.notches.size() << " notches";
        // Ten notches up are 30 rows, more than the largest start of 15, so the list is back at
        // its top before the next case.
        desktop.mouseWheelEvent(wheel(100, 400, 10));
    }
}

TEST_F(ListBoxTest, WheelCountsOverTheScrollBarButNotElsewhere)
{
    fill(30);
    // These two points lie to the right of the scroll bar and above the list; x 180 below is on
    // the bar, which begins at x 174.
    desktop.mouseWheelEvent(wheel(300, 400, -1));
    desktop.mouseWheelEvent(wheel(100, 600, -1));
    EXPECT_EQ(list.getPosition().start, 0);
    desktop.mouseWheelEvent(wheel(180, 300, -1));
    EXPECT_EQ(list.getPosition().start, 3);
}

TEST_F(ListBoxTest, ClicksCountRowsFromTheFirstVisibleItem)
{
    fill(30);
    desktop.mouseWheelEvent(wheel(100, 400, -1));
    // One notch made item 3 the first visible one, so row 2 shows item 3 + 2 = 5.
    desktop.mouseButtonEvent(press(100, rowY(2)));
    EXPECT_EQ(selections, (Notices{{5, "item5"}}));
}

TEST_F(ListBoxTest, ScrollBarSitsRightOfTheFrameAndShowsTheVisibleRows)
{
    const Gui::Slider* bar = list.getScrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getUpButton().getX(), 174);
    EXPECT_EQ(bar->getUpButton().getY(), 539);
    // The frame is 15 * 18 + 4 = 274 pixels high and the bar is just as high. Its down button
    // takes the lowest 16 pixels, so that button's top is 539 - 274 + 16 = 281, and the two
    // buttons leave 274 - 32 = 242 for the track.
    EXPECT_EQ(bar->getDownButton().getY(), 539 - 274 + 16);
    EXPECT_EQ(bar->getTrackTop(), 522);
    EXPECT_EQ(bar->getTrackHeight(), 242);

    fill(30);
    EXPECT_EQ(bar->getSliderHeight(), 242 * 15 / 30);
    // Dragging the thumb to the track's bottom shows the last page.
    desktop.mouseButtonEvent(press(180, 285));
    // The press asks for 30 * (522 - 60 - 285) / 242 = 21, with 60 as half the thumb's 121 pixels,
    // and is limited to 30 - 15 = 15.
    EXPECT_EQ(list.getPosition().start, 15);
    EXPECT_EQ(bar->getSliderOffset(), 242 - 121);
    desktop.mouseMotionEvent(move(180, 521));
    EXPECT_EQ(list.getPosition().start, 0);
    desktop.mouseButtonEvent(release(180, 521));

    // Its down arrow steps at once and repeats through the list's updates.
    desktop.mouseButtonEvent(press(180, 270));
    EXPECT_EQ(list.getPosition().start, 1);
    // Nine steps of 1/90 second make the tenth of a second after which a held arrow steps again.
    for (int i = 0; i < 9; ++i) {
        desktop.update(1.0f / 90);
    }
    EXPECT_EQ(list.getPosition().start, 2);

    Gui::Desktop other;
    EXPECT_EQ(other.add<Gui::ListBox>(false).getScrollBar(), nullptr);
}

TEST_F(ListBoxTest, SelectItemTellsTheListenersOnlyOfChanges)
{
    fill(3);
    list.selectItem(1);
    list.selectItem(1);
    // With three items, 3 and -2 are neither an item nor the -1 that clears, so both are ignored
    // and item 1 stays selected until the last call.
    list.selectItem(3);
    list.selectItem(-2);
    list.selectItem(-1);
    EXPECT_EQ(selections, (Notices{{1, "item1"}, {-1, ""}}));
}

TEST_F(ListBoxTest, RemovingKeepsTheSelectionInsideTheListSilently)
{
    fill(4);
    list.selectItem(3);
    selections.clear();

    list.removeItem(3);
    // The selected last item is gone, so the selection moves to the new last one, 3 to 2.
    EXPECT_EQ(list.selectedIndex(), 2);
    // Indexes outside the list and an unknown text remove nothing and raise no error.
    list.removeItem(7);
    list.removeItem(-1);
    list.removeItem("missing");
    EXPECT_EQ(list.size(), 3);
    list.removeItem("item0");
    EXPECT_EQ(list.getItems(), (std::vector<std::string>{"item1", "item2"}));
    EXPECT_EQ(list.selectedIndex(), 1);
    list.removeItem(0);
    list.removeItem(0);
    EXPECT_EQ(list.selectedIndex(), -1);
    EXPECT_EQ(list.getPosition().items, 0);

    fill(2);
    list.selectItem(0);
    selections.clear();
    // Clearing drops the selection to -1 without telling the selection listeners, unlike
    // selectItem(-1).
    list.clear();
    EXPECT_EQ(list.size(), 0);
    EXPECT_EQ(list.selectedIndex(), -1);
    EXPECT_TRUE(selections.empty());
}

TEST_F(ListBoxTest, RemovingFromTheLastPageKeepsItFull)
{
    fill(20);
    desktop.mouseWheelEvent(wheel(100, 400, -2));
    ASSERT_EQ(list.getPosition().start, 5);
    list.removeItem(0);
    list.removeItem(0);
    // Two notches were limited to 20 - 15 = 5. With 18 items left the start has to fall to 3, or
    // the page would end in empty rows.
    EXPECT_EQ(list.getPosition().start, 3);
}

TEST_F(ListBoxTest, GetItemOutOfRangeIsAnError)
{
    fill(2);
    EXPECT_EQ(list.getItem(1), "item1");
    EXPECT_THROW(list.getItem(2), GameException);
    EXPECT_THROW(list.getItem(-1), GameException);
}

TEST(ListBoxDrawing, SunkenWhiteAreaWithColouredRowsFromTheFirstVisible)
{
    DrawingFixture fixture;
    Gui::Desktop desktop;
    Gui::ListBox& list = desktop.add<Gui::ListBox>(false);
    // Rows of 18 pixels from y 98, 32 pixels (4 characters) wide at x 12.
    list.setPosition(10, 100, 4, 3, 18);
    for (const char* item : {"A", "Bravo123", "C", "D"}) {
        list.addItem(item);
    }
    // Four items in three rows can scroll by only one, so Bravo123, C and D are visible.
    desktop.mouseWheelEvent(wheel(20, 90, -1));
    list.selectItem(2);
    const Color red = Color::RED;
    const Color yellow = Color::YELLOW;
    // The colorizer gets the index in the whole list and not the screen row, which the check
    // against getItem proves while the list is scrolled.
    list.setColorizer([&](int index, const std::string& item) {
        EXPECT_EQ(item, list.getItem(index));
        return index % 2 == 1 ? Gui::ListBox::ItemColor{red, yellow}
                              : Gui::ListBox::defaultColorize(index, item);
    });
    fixture.renderer().clear();
    list.draw(fixture.font);

    EXPECT_EQ(bevels(fixture.renderer()), (std::vector<Bevel>{{10, 100, 36, 58, true}}));
    const Color blue(0, 0, 200, 255);
    // The white area comes first and the rows are painted over it. A row's box is a pixel smaller
    // each way: the first starts at 98 - 17 = 81 and is 31 by 17.
    EXPECT_EQ(boxes(fixture.flatQuads()), (std::vector<Box>{{12, 45, 32, 53, Color::WHITE},
                                                            {12, 81, 31, 17, yellow},
                                                            {12, 63, 31, 17, blue},
                                                            {12, 45, 31, 17, yellow}}));
    const auto texts = fixture.printed();
    ASSERT_EQ(texts.size(), 3u);
    // Bravo123 is cut to the four characters that fit. C is selected and shows white on blue; the
    // odd indexes 1 and 3 take the colorizer's red on yellow.
    const std::vector<std::pair<std::string, Color>> rows = {{"Brav", red}, {"C", Color::WHITE}, {"D", red}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(texts[i].text, rows[i].first);
        EXPECT_EQ(texts[i].color, rows[i].second) << i;
        EXPECT_EQ(texts[i].position, Vector(12, float(82 - 18 * int(i)), 0)) << i;
    }

    // Rows of 16 pixels put the text one pixel higher in its row.
    list.setPosition(10, 100, 4, 3, 16);
    // A null colorizer is allowed and brings the default colours back, here black text.
    list.setColorizer(nullptr);
    fixture.renderer().clear();
    list.draw(fixture.font);
    ASSERT_FALSE(fixture.printed().empty());
    EXPECT_EQ(fixture.printed()[0].position, Vector(12, 83, 0));
    EXPECT_EQ(fixture.printed()[0].color, Color::BLACK);
}
