#pragma once

#include "gui/Control.h"

#include <functional>
#include <string>
#include <vector>

namespace Korvo::Gui {

// A push button: pressed while the left mouse button is held on it, clicked
// when that button is released still on it.
class Button : public Control
{
public:
    using ClickListener = std::function<void(Button&)>;
    // The flag is true when the button goes down, false when it comes up.
    using PressListener = std::function<void(Button&, bool)>;

    explicit Button(Desktop& owner) : Control(owner) {}

    Type getType() const override { return Type::Button; }
    void draw(const Font& font) const override;
    void mouseMotionEvent(const MouseMotionEvent& event) override;
    void mouseButtonEvent(const MouseButtonEvent& event) override;
    bool isOver(int px, int py) const override { return contains(x, y, width, height, px, py); }

    Button& setCaption(const std::string& text);
    Button& setPosition(int posX, int posY, int w, int h);
    Button& addClickListener(ClickListener listener);
    Button& addPressListener(PressListener listener);
    void fireClickListeners();
    void firePressListeners(bool isPressed);

    const std::string& getCaption() const { return caption; }
    bool isPressed() const { return pressed; }
    int getX() const { return x; }
    int getY() const { return y; }
    int getWidth() const { return width; }
    int getHeight() const { return height; }

private:
    void release(bool click);

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string caption;
    bool pressed = false;
    std::vector<ClickListener> clickListeners;
    std::vector<PressListener> pressListeners;
};

} // namespace Korvo::Gui
