#pragma once

#include "base/Color.h"
#include "platform/Event.h"

#include <string>

namespace Korvo {

class Font;

namespace Gui {

class Desktop;

// Base of the menu's flat, grey, bevelled widgets. Positions are pixels of the
// control area with y growing upwards; a control's (x, y) is its top-left
// corner, so it reaches down to y - height. Every handler does nothing by
// default; the desktop hands every event to every control.
class Control
{
public:
    enum class Type
    {
        Button = 0,
        CheckBox = 1,
        Label = 2,
        Textbox = 3,
        ListBox = 4,
        Spinner = 5,
        Slider = 6
    };

    static constexpr Color FRAME_LIGHT_COLOR{235, 235, 235, 255};
    static constexpr Color FRAME_DARK_COLOR{0, 0, 0, 255};
    static constexpr Color DESKTOP_COLOR{192, 192, 192, 255};
    static constexpr Color SLIDER_THUMB_COLOR{192, 192, 192, 255};
    static constexpr Color LIST_HIGHLIGHT_COLOR{0, 0, 200, 255};
    static constexpr Color LABEL_COLOR{170, 170, 170, 255};
    static constexpr Color SLIDER_TRACK_COLOR{230, 230, 230, 255};

    // Controls are made and owned by Desktop::add; a control built directly
    // (the parts of a spinner, slider or list) belongs to its maker.
    explicit Control(Desktop& owner) : desktop(owner) {}
    virtual ~Control() = default;

    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    virtual Type getType() const = 0;
    virtual void update(float elapsed);
    virtual void draw(const Font& font) const = 0;
    virtual void keyEvent(const KeyPressEvent& event);
    virtual void textInputEvent(const TextInputEvent& event);
    virtual void mouseMotionEvent(const MouseMotionEvent& event);
    virtual void mouseButtonEvent(const MouseButtonEvent& event);
    virtual void mouseWheelEvent(const MouseWheelEvent& event);
    // Whether the control-area point (px, py) lies on the control; what the
    // help line asks. Controls that explain nothing need not say.
    virtual bool isOver(int px, int py) const;

    // The one line the menu shows while the mouse is over the control.
    void setHelp(const std::string& text) { help = text; }
    const std::string& getHelp() const { return help; }

    // A two-pixel bevel: raised (light upper-left, dark lower-right) or
    // pressed (the colours swapped). Lines are one window pixel wide
    // whatever the view's scale, so a scaled frame is drawn as boxes instead:
    // the same pixels of the control area, each scale window pixels wide.
    static void drawFrame(int x, int y, int width, int height, bool pressed, float scale = 1.0f);

    // Text in the fixed 8 x 16 cells, one cell a character (not a byte, so
    // a UTF-8 name is as wide as it is long); (x, y) is the bottom-left corner.
    static void drawText(const Font& font, int x, int y, const Color& color, const std::string& text);

protected:
    // Whether (px, py) lies in the area whose top-left corner is (x, y).
    static bool contains(int x, int y, int width, int height, int px, int py)
    {
        return x <= px && px < x + width && y - height < py && py <= y;
    }
    // A filled box with its bottom-left corner at (x, y).
    static void drawBox(int x, int y, int width, int height, const Color& color);

    enum class Arrow
    {
        Left,
        Right,
        Up,
        Down
    };
    // A small black arrow head centred on (centerX, centerY), 7 pixels across
    // its base and 4 pixels from base to tip.
    static void drawArrow(float centerX, float centerY, Arrow direction);

    // The desktop's scale, for the frames.
    float viewScale() const;

    Desktop& desktop;

private:
    std::string help;
};

} // namespace Gui
} // namespace Korvo
