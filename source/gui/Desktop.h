#pragma once

#include "gui/Control.h"
#include "platform/Event.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Korvo {

class Font;

namespace Gui {

// Owns the menu's controls, draws the grey background with the controls on
// top and hands every event to every control in creation order. There is no
// keyboard focus: each control picks the events it cares about.
//
// Controls are created through the desktop, which keeps them until it dies:
//     Gui::Button& play = desktop.add<Gui::Button>();
//     Gui::ListBox& levels = desktop.add<Gui::ListBox>(true);
class Desktop
{
public:
    Desktop() = default;
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // The window's size and where the control area's origin lies in it; one
    // control-area pixel is scale window pixels.
    void screenSize(int screenWidth, int screenHeight, int trX, int trY, float scale = 1.0f);

    // Fits content (a rectangle of the control area: its left, bottom and
    // size) into the window at fitScale and centres it.
    void layout(int windowWidth, int windowHeight, int left, int bottom, int width, int height);
    // The factor at which content of this size fits the window, never below
    // 1. From 2 on it is a whole number, so the pixel art keeps square
    // pixels; between 1 and 2 (a 1920 x 1080 window for an 800 x 764 menu)
    // a whole factor would waste most of the screen, so it goes in eighths,
    // which still keep the 8-pixel text cells whole.
    static float fitScale(int windowWidth, int windowHeight, int width, int height);

    // A window pixel (y up) in control-area pixels: the one mapping every
    // mouse event goes through.
    int toAreaX(int windowX) const;
    int toAreaY(int windowY) const;

    // Builds a control of this desktop (the arguments after the desktop are
    // passed on) and keeps it.
    template <typename T, typename... Args> T& add(Args&&... args)
    {
        auto control = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& result = *control;
        addControl(std::move(control));
        return result;
    }
    Control& addControl(std::unique_ptr<Control> control);

    void update(float elapsed);
    void draw(const Font& font) const;

    void keyEvent(const KeyPressEvent& event);
    void textInputEvent(const TextInputEvent& event);
    // Mouse positions arrive in window pixels and reach the controls in
    // control-area pixels.
    void mouseButtonEvent(const MouseButtonEvent& event);
    void mouseMotionEvent(const MouseMotionEvent& event);
    void mouseWheelEvent(const MouseWheelEvent& event);

    int getScreenWidth() const { return screenWidth; }
    int getScreenHeight() const { return screenHeight; }
    int getTrX() const { return trX; }
    int getTrY() const { return trY; }
    float getScale() const { return scale; }

    // The explanation of the control under the mouse (the last one created
    // wins: it is drawn on top); empty when there is none.
    const std::string& getHelp() const;
    const std::vector<std::unique_ptr<Control>>& getControls() const { return controls; }

private:
    int screenWidth = 0;
    int screenHeight = 0;
    int trX = 0;
    int trY = 0;
    float scale = 1.0f;
    // Where the mouse was last seen, in control-area pixels.
    bool mouseSeen = false;
    int mouseX = 0;
    int mouseY = 0;
    std::vector<std::unique_ptr<Control>> controls;
};

} // namespace Gui
} // namespace Korvo
