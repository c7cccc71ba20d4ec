/*
 * Draws two small text counters, each on a black box that has to be drawn before its text so as to
 * lie behind it.
 */
#include "HudCounters.h"

#include "Color.h"
#include "Font.h"
#include "Format.h"
#include "renderer/Renderer.h"

#include <cmath>
#include <string>

namespace Korvo {

namespace {

const int CELL_WIDTH = 8;

void blackBox(int x, int y, int boxWidth, int boxHeight)
{
    globRenderer->quadXY(Vector(static_cast<float>(x), static_cast<float>(y), 0.0f),
                         Vector(static_cast<float>(boxWidth), static_cast<float>(boxHeight), 0.0f),
                         Color::BLACK);
}

} // namespace

HudCounters::HudCounters(const Font& textFont, int screenWidth, int screenHeight)
    : font(textFont), width(screenWidth), height(screenHeight)
{
}

void HudCounters::fpsCounter(float fps) const
{
    const std::string text = Format("FPS - {0}") << static_cast<std::int64_t>(std::trunc(fps));
    const int length = static_cast<int>(text.size());
    // The box follows the text length: "FPS - 60" has 8 characters, 64 pixels, so on a width of
    // 800 the box starts at 733 and the text at 734.
    blackBox(width - CELL_WIDTH * length - 3, height - 21, CELL_WIDTH * length + 4, 18);
    font.print(width - CELL_WIDTH * length - 2, height - 20, Color::WHITE, text);
}

void HudCounters::roundsPlayed(std::int32_t played, std::int32_t rounds) const
{
    // Centred on the window: at width 800 the box runs from 332 to 468.
    blackBox(width / 2 - 68, height - 21, 136, 18);
    font.print(width / 2 - 59, height - 20, Color::WHITE, Format("Rounds: {0,3}|{1,3}") << played << rounds);
}

} // namespace Korvo
