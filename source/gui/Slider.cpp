/*
 * Draws a scroll bar and turns arrow presses, held arrows and clicks or drags on the track into
 * changes of the connected Position's start. The slider stores no scroll state of its own: thumb
 * size and offset are computed from the Position whenever needed, so changes made by its owner
 * show up at the next draw. An arrow's first step comes from its press listener, later ones from
 * update while it is held. Without a Position, scrolling does nothing and the thumb fills the
 * track.
 */
#include "gui/Slider.h"

#include <algorithm>
#include <cstdint>

namespace Korvo::Gui {

namespace {

// Button size and the gap between the up button and the track.
constexpr int BUTTON = Slider::WIDTH;
constexpr int TRACK_GAP = 1;

} // namespace

Slider::Slider(Desktop& owner) : Control(owner), upButton(owner), downButton(owner)
{
    // The listeners capture this, so the slider must not move in memory after construction.
    upButton.addPressListener([this](Button&, bool down) { arrowPressed(down, -1); });
    downButton.addPressListener([this](Button&, bool down) { arrowPressed(down, 1); });
}

void Slider::arrowPressed(bool down, int direction)
{
    if (down) {
        repeat.start();
        step(direction);
    }
}

Slider& Slider::setPosition(int posX, int posY, int height)
{
    x = posX;
    upButton.setPosition(posX, posY, BUTTON, BUTTON);
    downButton.setPosition(posX, posY - height + BUTTON, BUTTON, BUTTON);
    // With posY 200 and height 94 the up button starts at 200, the down button at 122 and the
    // track at 183. The track is 94 - 32 = 62 high, so its rows run from 183 down to 122.
    top = posY - BUTTON - TRACK_GAP;
    trackHeight = std::max(0, height - 2 * BUTTON);
    return *this;
}

int Slider::getSliderHeight() const
{
    if (position == nullptr || position->items <= 0) {
        return trackHeight;
    }
    // The thumb takes the visible share of the track: 62 * 5 / 20 = 15 for 5 rows of 20. For 5 of
    // 200 the share is 1, raised to 5 so that it can still be seen and hit.
    return std::max(5, std::min(trackHeight, trackHeight * position->showCount / position->items));
}

int Slider::getSliderOffset() const
{
    if (position == nullptr || position->items < 1) {
        return 0;
    }
    // The limit matters when the thumb was enlarged: at start 195 of 200 the share is 60, but a
    // 5-pixel thumb in a track of 62 may go no lower than 57.
    const int offset =
        std::min(trackHeight - getSliderHeight(), trackHeight * position->start / position->items);
    // A track shorter than the minimum thumb makes the limit negative.
    return std::max(0, offset);
}

void Slider::scroll(int mouseY)
{
    if (position == nullptr || trackHeight <= 0) {
        return;
    }
    // The inverse of getSliderOffset, aimed at the thumb's middle. With top 183, a thumb of 15, 20
    // items and mouseY 140 it is 20 * 36 / 62 = 11. Multiplying first keeps the integer division
    // from losing the fraction.
    const int start = position->items * (top - getSliderHeight() / 2 - mouseY) / trackHeight;
    position->start = std::max(0, std::min(start, position->items - position->showCount));
}

void Slider::step(int delta)
{
    if (position == nullptr) {
        return;
    }
    if (delta < 0) {
        position->start = std::max(0, position->start - 1);
    } else if (position->start < position->items - position->showCount) {
        ++position->start;
    }
}

void Slider::update(float elapsed)
{
    const bool up = upButton.isPressed();
    const bool held = up || downButton.isPressed();
    if (repeat.update(held, elapsed)) {
        // The up button wins when both count as pressed.
        step(up ? -1 : 1);
    }
}

void Slider::draw(const Font& font) const
{
    const int shiftUp = upButton.isPressed() ? 1 : 0;
    const int shiftDown = downButton.isPressed() ? 1 : 0;
    const float middle = float(x) + BUTTON / 2.0f;
    drawArrow(middle + float(shiftUp), float(upButton.getY()) - BUTTON / 2.0f - float(shiftUp), Arrow::Up);
    drawArrow(middle + float(shiftDown), float(downButton.getY()) - BUTTON / 2.0f - float(shiftDown),
              Arrow::Down);

    if (trackHeight > 0) {
        drawBox(x, top - trackHeight + 1, WIDTH - 1, trackHeight - 1, SLIDER_TRACK_COLOR);
        const int thumb = getSliderHeight();
        const int offset = getSliderOffset();
        drawBox(x, top - offset - thumb + 1, WIDTH - 1, thumb - 1, SLIDER_THUMB_COLOR);
        drawFrame(x, top - offset, WIDTH, thumb, false, viewScale());
    }

    upButton.draw(font);
    downButton.draw(font);
}

// The track's lowest row is also the down button's top row; that pixel belongs
// to the button.
bool Slider::inTrack(int px, int py) const
{
    return contains(x, top, WIDTH, trackHeight, px, py) && py > downButton.getY();
}

bool Slider::isOver(int px, int py) const
{
    // Recovers the full height given to setPosition: 200 - (122 - 16) = 94.
    const int height = upButton.getY() - (downButton.getY() - BUTTON);
    return contains(x, upButton.getY(), WIDTH, height, px, py);
}

void Slider::mouseMotionEvent(const MouseMotionEvent& event)
{
    upButton.mouseMotionEvent(event);
    downButton.mouseMotionEvent(event);
    // No drag is remembered: the thumb follows the mouse only while the left button is down and
    // the pointer is on the track.
    if ((event.buttonState & std::uint32_t(MouseButton::LEFT)) != 0 && inTrack(event.x, event.y)) {
        scroll(event.y);
    }
}

void Slider::mouseButtonEvent(const MouseButtonEvent& event)
{
    upButton.mouseButtonEvent(event);
    downButton.mouseButtonEvent(event);
    if (event.button == MouseButton::LEFT && !event.released && inTrack(event.x, event.y)) {
        scroll(event.y);
    }
}

} // namespace Korvo::Gui
