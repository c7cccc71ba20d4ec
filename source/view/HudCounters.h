#pragma once

#include <cstdint>

namespace Korvo {

class Font;
class Renderer;

// The two counters at the top of the window: the frame rate at the right
// and the rounds of the match in the middle, white on black boxes.
class HudCounters
{
public:
    HudCounters(Renderer& renderer, const Font& font, int screenWidth, int screenHeight);

    void fpsCounter(float fps) const;
    void roundsPlayed(std::int32_t played, std::int32_t rounds) const;

private:
    Renderer& renderer;
    const Font& font;
    int width;
    int height;
};

} // namespace Korvo
