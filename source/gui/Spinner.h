#pragma once

#include "gui/AutoRepeat.h"
#include "gui/Button.h"
#include "gui/Control.h"

#include <functional>
#include <string>
#include <vector>

namespace Korvo::Gui {

// A choice of one item from a list, stepped with a left and a right arrow
// button; a held arrow repeats.
class Spinner : public Control
{
public:
    struct Item
    {
        int value = 0;
        std::string text;
    };

    // Gets the new current index (-1 when the spinner is empty).
    using ChangeListener = std::function<void(int index)>;

    static constexpr int BUTTON_SIZE = 18;
    static constexpr float REPEAT_INTERVAL = 0.3f;

    explicit Spinner(Desktop& owner);

    Type getType() const override { return Type::Spinner; }
    void update(float elapsed) override;
    void draw(const Font& font) const override;
    void mouseMotionEvent(const MouseMotionEvent& event) override;
    void mouseButtonEvent(const MouseButtonEvent& event) override;
    // The field and its two arrows.
    bool isOver(int px, int py) const override { return contains(x, y, width, BUTTON_SIZE + 1, px, py); }

    // (posX, posY) is the top-left corner; the arrows sit at both ends.
    Spinner& setPosition(int posX, int posY, int w);

    // With unique set, a text already present is not added again. The first
    // item of an empty spinner becomes current.
    void addItem(const std::string& text, int value, bool unique = false);
    // Out of range is ignored; a current item past the new end moves to the last.
    void removeItem(int index);
    // Empties the spinner; the current index becomes -1.
    void clear();

    // Takes an index of an item, or -1 when there are none, and tells the
    // listeners; anything else is ignored.
    void setCurrent(int index);
    int currentItem() const { return current; }
    // The current item; value -1 and an empty text when there is none.
    Item currentValue() const;
    int size() const { return int(items.size()); }
    const std::vector<Item>& getItems() const { return items; }

    void addChangeListener(ChangeListener listener);

    const Button& getLeftButton() const { return leftButton; }
    const Button& getRightButton() const { return rightButton; }

private:
    void arrowPressed(bool down, int direction);
    void fireChange();

    int x = 0;
    int y = 0;
    int width = 0;
    std::vector<Item> items;
    int current = -1;
    std::vector<ChangeListener> changeListeners;
    Button leftButton;
    Button rightButton;
    AutoRepeat repeat{REPEAT_INTERVAL};
};

} // namespace Korvo::Gui
