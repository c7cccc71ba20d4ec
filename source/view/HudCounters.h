#pragma once

#include "view/HudLayout.h"

#include <cstdint>
#include <string>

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

    // The black boxes the two counters draw.
    ScreenBox fpsBox(float fps) const;
    ScreenBox roundsBox() const;

private:
    static std::string fpsText(float fps);

    Renderer& renderer;
    const Font& font;
    int width;
    int height;
};

} // namespace Korvo
