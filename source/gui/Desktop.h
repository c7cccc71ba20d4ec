#pragma once

#include "gui/Control.h"
#include "platform/Event.h"

#include <memory>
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

    // The window's size and where the control area's origin lies in it.
    void screenSize(int screenWidth, int screenHeight, int trX, int trY);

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
    const std::vector<std::unique_ptr<Control>>& getControls() const { return controls; }

private:
    int screenWidth = 0;
    int screenHeight = 0;
    int trX = 0;
    int trY = 0;
    std::vector<std::unique_ptr<Control>> controls;
};

} // namespace Gui
} // namespace Korvo
