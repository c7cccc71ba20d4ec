#pragma once

#include "gui/AutoRepeat.h"
#include "gui/Button.h"
#include "gui/Control.h"

namespace Korvo::Gui {

// A vertical scroll bar: an up button, a track with a thumb and a down button.
// It shows and changes a Position it does not own, normally a list's.
class Slider : public Control
{
public:
    // A window of showCount rows over items rows, starting at row start.
    struct Position
    {
        int items = 0;
        int start = 0;
        int showCount = 0;
    };

    static constexpr int WIDTH = 16;
    static constexpr float REPEAT_INTERVAL = 0.1f;

    explicit Slider(Desktop& owner);

    Type getType() const override { return Type::Slider; }
    void update(float elapsed) override;
    void draw(const Font& font) const override;
    void mouseMotionEvent(const MouseMotionEvent& event) override;
    void mouseButtonEvent(const MouseButtonEvent& event) override;

    // (posX, posY) is the top-left corner of the up button; height covers
    // both buttons and the track.
    Slider& setPosition(int posX, int posY, int height);
    // The position must outlive the slider or be disconnected (null).
    void connect(Position* target) { position = target; }
    // Moves the start so that the thumb's middle comes to mouseY.
    void scroll(int mouseY);
    int getSliderHeight() const;
    // The thumb's distance below the track's top.
    int getSliderOffset() const;

    // Whether (px, py) lies on the slider, buttons included.
    bool isOver(int px, int py) const override;
    int getTrackTop() const { return top; }
    int getTrackHeight() const { return trackHeight; }
    const Button& getUpButton() const { return upButton; }
    const Button& getDownButton() const { return downButton; }

private:
    void arrowPressed(bool down, int direction);
    bool inTrack(int px, int py) const;
    void step(int delta);

    int x = 0;
    int top = 0;
    int trackHeight = 0;
    Button upButton;
    Button downButton;
    Position* position = nullptr;
    AutoRepeat repeat{REPEAT_INTERVAL};
};

} // namespace Korvo::Gui
