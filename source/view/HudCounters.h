#pragma once

#include "view/HudLayout.h"

#include <cstdint>
#include <string>

namespace Korvo {

class Font;
class Renderer;

// The two counters at the top of the window: the frame rate at the right
// and the rounds of the match in the middle, white on black boxes, at the
// HUD's scale for the window (ViewTuning::hudScale).
class HudCounters
{
public:
    HudCounters(Renderer& renderer, const Font& font, int screenWidth, int screenHeight);

    void fpsCounter(float fps) const;
    void roundsPlayed(std::int32_t played, std::int32_t rounds) const;

    // A line of help in the middle of the window's bottom edge.
    void hint(const std::string& text) const;

    // The black boxes the two counters and the hint draw.
    ScreenBox fpsBox(float fps) const;
    ScreenBox roundsBox() const;
    ScreenBox hintBox(const std::string& text) const;

private:
    static std::string fpsText(float fps);
    void print(int x, int y, const std::string& text) const;

    Renderer& renderer;
    const Font& font;
    int width;
    int height;
    int scale;
};

} // namespace Korvo
