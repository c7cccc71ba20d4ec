#pragma once

namespace Korvo::Gui {

// The repeat of a held arrow button, driven by the update steps: it fires at
// once when the button goes down and then once every interval while it stays
// down. Whoever owns it asks every step.
class AutoRepeat
{
public:
    explicit AutoRepeat(float intervalSeconds) : interval(intervalSeconds) {}

    // Whether to take a step now. elapsed is the length of this update step.
    bool update(bool held, float elapsed);

    // Seconds until the next step while held; 0 when released.
    float getTimer() const { return timer; }

private:
    float interval;
    float timer = 0.0f;
};

} // namespace Korvo::Gui
