#pragma once

#include "base/Color.h"
#include "gui/Control.h"
#include "gui/Slider.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Korvo::Gui {

// A sunken list of text rows, one of which may be selected, with an optional
// scroll bar on its right. The mouse wheel scrolls three rows a notch.
class ListBox : public Control
{
public:
    struct ItemColor
    {
        Color fontColor;
        Color backgroundColor;
    };

    using Colorizer = std::function<ItemColor(int index, const std::string& item)>;
    // Selection listeners get -1 and an empty text when the selection is cleared.
    using SelectionListener = std::function<void(int index, const std::string& item)>;
    using DoubleClickListener = std::function<void(int index, const std::string& item)>;

    static constexpr int WHEEL_ROWS = 3;

    explicit ListBox(Desktop& owner, bool scrollBar = false);

    Type getType() const override { return Type::ListBox; }
    void update(float elapsed) override;
    void draw(const Font& font) const override;
    void mouseMotionEvent(const MouseMotionEvent& event) override;
    void mouseButtonEvent(const MouseButtonEvent& event) override;
    void mouseWheelEvent(const MouseWheelEvent& event) override;
    // The rows and the scroll bar.
    bool isOver(int px, int py) const override;

    // (posX, posY) is the top-left corner of the frame; rows of itemHeight
    // pixels, widthChars characters wide.
    ListBox& setPosition(int posX, int posY, int widthChars, int rows, int itemHeight);

    void addItem(const std::string& text);
    // Out of range is ignored. The selection stays on its index unless that
    // fell off the end; no listener is told.
    void removeItem(int index);
    // Removes the first item equal to text, if any.
    void removeItem(const std::string& text);
    // Empties the list and the selection without telling the listeners.
    void clear();

    // Selects index (-1 for none) and tells the listeners when that changes
    // the selection; an index out of range is ignored.
    void selectItem(int index);
    int selectedIndex() const { return selected; }
    // The selected item's text, empty when nothing is selected.
    std::string selectedItem() const;
    // Throws a GameException for an index out of range.
    const std::string& getItem(int index) const;
    int size() const { return int(items.size()); }
    const std::vector<std::string>& getItems() const { return items; }

    // Black text on white, for every row.
    static ItemColor defaultColorize(int index, const std::string& item);
    void setColorizer(Colorizer colorize);
    void addSelectionListener(SelectionListener listener);
    void addDoubleClickListener(DoubleClickListener listener);

    // The rows shown: position.start is the first.
    const Slider::Position& getPosition() const { return position; }
    // The scroll bar, null when the list has none.
    const Slider* getScrollBar() const { return scrollBar.get(); }

private:
    void fireSelection(int index, const std::string& item);
    void fireDoubleClick(int index, const std::string& item);

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int itemHeight = 0;
    std::vector<std::string> items;
    Slider::Position position;
    int selected = -1;
    Colorizer colorizer = defaultColorize;
    std::vector<SelectionListener> selectionListeners;
    std::vector<DoubleClickListener> doubleClickListeners;
    std::unique_ptr<Slider> scrollBar;
};

} // namespace Korvo::Gui
