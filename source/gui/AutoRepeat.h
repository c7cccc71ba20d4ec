#pragma once

namespace Korvo::Gui {

// The repeat of a held arrow button. The owner takes the first step itself
// when the button goes down (so that even a click shorter than one update
// step counts) and calls start(); update, called every step with the step's
// length, then says when the next steps are due while the button stays down.
class AutoRepeat
{
public:
    explicit AutoRepeat(float intervalSeconds) : interval(intervalSeconds) {}

    void start() { timer = interval; }
    // Whether to take a step now.
    bool update(bool held, float elapsed);

    // Seconds until the next step while held; 0 when released.
    float getTimer() const { return timer; }

private:
    float interval;
    float timer = 0.0f;
};

} // namespace Korvo::Gui
