#include "world/Indicator.h"

#include <algorithm>

namespace Korvo {

float Indicator::getFadeValue() const
{
    float value = FADE_DURATION;
    // At or past the start of the fade-out. Counting the very start keeps a
    // fully opaque indicator opaque in the step it is hidden, instead of
    // blinking out for one frame.
    if (elapsed >= duration - FADE_DURATION) {
        value = duration - elapsed;
    } else if (elapsed < FADE_DURATION) {
        value = elapsed;
    }
    // Once the indicator has run out its duration lies below zero; without the
    // clamp showing it again would start from a negative opacity.
    return std::clamp(value, 0.0f, FADE_DURATION);
}

void Indicator::show(float newDuration)
{
    const float value = getFadeValue();
    duration = newDuration + value;
    elapsed = newDuration < FADE_DURATION ? 0.0f : value;
}

void Indicator::hide()
{
    show(0.0f);
}

void Indicator::update(float elapsedTime)
{
    if (duration > 0.0f) {
        elapsed += elapsedTime;
        if (elapsed > duration) {
            duration -= elapsed;
            elapsed = 0.0f;
        }
    }
}

void Indicator::set(float newDuration, float newElapsed)
{
    duration = newDuration;
    elapsed = newElapsed;
}

} // namespace Korvo
