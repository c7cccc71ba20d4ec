#pragma once

#include "gui/Button.h"
#include "gui/Control.h"
#include "gui/Spinner.h"

namespace Korvo {

// One row of the menu's controller column: the control set of one player and
// his "D" button. A row without a player is hidden: it draws nothing and takes
// no events, so nobody picks controls for a seat that is empty.
class ControllerRow : public Gui::Control
{
public:
    static constexpr int SPINNER_WIDTH = 290;
    static constexpr int DETECT_SIZE = 17;
    static constexpr int GAP = 4;

    explicit ControllerRow(Gui::Desktop& owner);

    Type getType() const override { return Type::Spinner; }
    void update(float elapsed) override;
    void draw(const Font& font) const override;
    bool isOver(int x, int y) const override;
    void mouseMotionEvent(const MouseMotionEvent& event) override;
    void mouseButtonEvent(const MouseButtonEvent& event) override;

    // (posX, posY) is the spinner's top-left corner; the button follows it.
    ControllerRow& setPosition(int posX, int posY);

    bool isShown() const { return shown; }
    void setShown(bool show) { shown = show; }

    Gui::Spinner& getSpinner() { return spinner; }
    const Gui::Spinner& getSpinner() const { return spinner; }
    Gui::Button& getDetectButton() { return detect; }

private:
    Gui::Spinner spinner;
    Gui::Button detect;
    bool shown = false;
};

} // namespace Korvo
