/*
 * Shows a window of text rows and turns mouse events into scrolling and selection. The window
 * lives in position, which the optional scroll bar changes directly through a pointer, so drawing
 * and hit testing just read position.start afresh. Methods that add or remove rows must also keep
 * position.items equal to the row count, because the scroll bar sees nothing else of the list.
 * Clicks and selectItem store the new selection before calling the listeners, synchronously.
 */
#include "gui/ListBox.h"

#include "base/Exception.h"
#include "base/Format.h"
#include "gui/Utf8.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace Korvo::Gui {

ListBox::ListBox(Desktop& owner, bool withScrollBar) : Control(owner)
{
    if (withScrollBar) {
        scrollBar = std::make_unique<Slider>(owner);
        // The slider keeps this address, so the list must stay where it was built. scrollBar is
        // declared after position and is therefore destroyed first, which keeps the pointer valid
        // to the end.
        scrollBar->connect(&position);
    }
}

ListBox& ListBox::setPosition(int posX, int posY, int widthChars, int rows, int rowHeight)
{
    // The 2 pixels are the frame's border. With posX 10, posY 200, 20 characters and 5 rows of 18,
    // the rows start at (12, 198) and measure 160 x 90; the scroll bar starts at x 174, right
    // where the 164-pixel frame ends, and is 94 high like the frame.
    x = posX + 2;
    y = posY - 2;
    width = 8 * widthChars;
    itemHeight = rowHeight;
    position.showCount = rows;
    height = rows * rowHeight;
    if (scrollBar) {
        scrollBar->setPosition(posX + 8 * widthChars + 4, posY, rows * rowHeight + 4);
    }
    return *this;
}

void ListBox::update(float elapsed)
{
    if (scrollBar) {
        scrollBar->update(elapsed);
    }
}

void ListBox::draw(const Font& font) const
{
    drawFrame(x - 2, y + 2, width + 4, height + 4, true, viewScale());
    drawBox(x, y - height + 1, width, height - 1, Color::WHITE);

    const int count = size();
    // Clamped before the cast: a negative width would turn into a huge unsigned count.
    const std::size_t characters = std::size_t(std::max(0, width / 8));
    int rowTop = y;
    // Both limits are needed: a short list ends before the window does.
    for (int i = position.start; i < position.start + position.showCount && i < count; ++i) {
        const std::string& item = items[std::size_t(i)];
        const ItemColor colors =
            i == selected ? ItemColor{Color::WHITE, LIST_HIGHLIGHT_COLOR} : colorizer(i, item);
        drawBox(x, rowTop - itemHeight + 1, width - 1, itemHeight - 1, colors.backgroundColor);
        // Centres a 16-pixel line in the row: for a row height of 18 the text goes 1 + 15 = 16
        // pixels below the row's top.
        drawText(font, x, rowTop - ((itemHeight - 16) / 2 + 15), colors.fontColor,
                 Utf8::prefix(item, characters));
        rowTop -= itemHeight;
    }

    if (scrollBar) {
        scrollBar->draw(font);
    }
}

void ListBox::mouseMotionEvent(const MouseMotionEvent& event)
{
    if (scrollBar) {
        scrollBar->mouseMotionEvent(event);
    }
}

void ListBox::mouseButtonEvent(const MouseButtonEvent& event)
{
    if (scrollBar) {
        scrollBar->mouseButtonEvent(event);
    }
    // The itemHeight test also protects the division below, since the height is 0 until
    // setPosition is called.
    if (event.button != MouseButton::LEFT || event.released || items.empty() || itemHeight <= 0 ||
        !contains(x, y, width, height, event.x, event.y)) {
        return;
    }
    // y grows upwards, so the distance below the top gives the visible row. With y 198, a click at
    // 160, rows of 18 and start 3, that is 38 / 18 = 2, plus 3, so row 5. A click below the last
    // item yields a row past the end and clears the selection.
    const int row = std::max(0, (y - event.y) / itemHeight + position.start);
    if (row < size()) {
        // Copied: a listener may change the list.
        const std::string item = items[std::size_t(row)];
        if (row != selected) {
            selected = row;
            fireSelection(row, item);
        }
        // Outside the test above, so a double click on the row already selected is still reported;
        // otherwise the selection listeners run first.
        if (event.doubleClick) {
            fireDoubleClick(row, item);
        }
    } else if (selected != -1) {
        selected = -1;
        fireSelection(-1, std::string());
    }
}

bool ListBox::isOver(int px, int py) const
{
    return contains(x, y, width, height, px, py) || (scrollBar && scrollBar->isOver(px, py));
}

void ListBox::mouseWheelEvent(const MouseWheelEvent& event)
{
    // The scroll bar belongs to the list: a wheel over it scrolls too.
    if (items.empty() || !isOver(event.x, event.y)) {
        return;
    }
    const int start = position.start - WHEEL_ROWS * event.amountY;
    // The outer max matters for short lists: 4 items in a window of 6 give an upper limit of -2,
    // which must become 0.
    position.start = std::max(0, std::min(start, position.items - position.showCount));
}

void ListBox::addItem(const std::string& text)
{
    items.push_back(text);
    position.items = size();
}

void ListBox::removeItem(int index)
{
    if (index < 0 || index >= size()) {
        return;
    }
    items.erase(items.begin() + index);
    position.items = size();
    // Removing the only, selected item gives 0 - 1 = -1, which is just the value for no selection.
    if (selected >= size()) {
        selected = size() - 1;
    }
    // Keep the last rows in view instead of scrolling past the end.
    position.start = std::max(0, std::min(position.start, position.items - position.showCount));
}

void ListBox::removeItem(const std::string& text)
{
    const auto found = std::find(items.begin(), items.end(), text);
    if (found != items.end()) {
        removeItem(int(found - items.begin()));
    }
}

void ListBox::clear()
{
    items.clear();
    position.items = 0;
    selected = -1;
}

void ListBox::selectItem(int index)
{
    if (index < -1 || index >= size() || index == selected) {
        return;
    }
    // Stored before the call, so a listener that selects the same index again returns early
    // instead of recursing. The text passed on is a temporary copy and survives changes to the
    // list.
    selected = index;
    fireSelection(index, index == -1 ? std::string() : items[std::size_t(index)]);
}

std::string ListBox::selectedItem() const
{
    // Relies on selected being -1 or a valid index, which the methods that shrink the list must
    // preserve.
    return selected == -1 ? std::string() : items[std::size_t(selected)];
}

const std::string& ListBox::getItem(int index) const
{
    if (index < 0 || index >= size()) {
        KORVO_THROW(GameException, Format("List item {0} out of range (the list has {1})")
                                       << index << size());
    }
    return items[std::size_t(index)];
}

ListBox::ItemColor ListBox::defaultColorize(int, const std::string&)
{
    return {Color::BLACK, Color::WHITE};
}

void ListBox::setColorizer(Colorizer colorize)
{
    // An empty function would throw when draw calls it, so it stands for the default colours.
    colorizer = colorize ? std::move(colorize) : Colorizer(defaultColorize);
}

void ListBox::addSelectionListener(SelectionListener listener)
{
    selectionListeners.push_back(std::move(listener));
}

void ListBox::addDoubleClickListener(DoubleClickListener listener)
{
    doubleClickListeners.push_back(std::move(listener));
}

// By index and by copy: a listener may add listeners.
void ListBox::fireSelection(int index, const std::string& item)
{
    // The size is read again on each pass, so a listener added during the loop is called for this
    // same event.
    for (std::size_t i = 0; i < selectionListeners.size(); ++i) {
        SelectionListener listener = selectionListeners[i];
        listener(index, item);
    }
}

void ListBox::fireDoubleClick(int index, const std::string& item)
{
    for (std::size_t i = 0; i < doubleClickListeners.size(); ++i) {
        DoubleClickListener listener = doubleClickListeners[i];
        listener(index, item);
    }
}

} // namespace Korvo::Gui
