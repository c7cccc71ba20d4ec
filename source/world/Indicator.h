#pragma once

namespace Korvo {

// One of the small status displays above a fighter (name, life, air, reload,
// bonus, bullets). It is visible while its duration is above zero, fades in
// during the first half second and out during the last.
class Indicator
{
public:
    static constexpr float FADE_DURATION = 0.5f;

    // Keeps the indicator up for duration more seconds in all, continuing
    // from the opacity it has now, so showing it again never makes it flicker.
    void show(float duration);
    // Fades out from the present opacity.
    void hide();
    void update(float elapsedTime);

    bool isVisible() const { return duration > 0.0f; }
    // Seconds of fade: 0 (invisible) to FADE_DURATION (fully opaque).
    float getFadeValue() const;
    // 0 to 1.
    float getOpacity() const { return getFadeValue() / FADE_DURATION; }

    float getDuration() const { return duration; }
    float getElapsed() const { return elapsed; }
    // Sets both directly, without fading (a round starts with some indicators up).
    void set(float newDuration, float newElapsed);

private:
    float duration = 0.0f;
    float elapsed = 0.0f;
};

} // namespace Korvo
