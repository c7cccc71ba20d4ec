#include "view/HudCounters.h"

#include "base/Color.h"
#include "base/Format.h"
#include "platform/Font.h"
#include "renderer/Renderer.h"

#include <cmath>
#include <string>

namespace Korvo {

namespace {

const int CELL_WIDTH = 8;

void blackBox(Renderer& renderer, int x, int y, int boxWidth, int boxHeight)
{
    renderer.quadXY(Vector(static_cast<float>(x), static_cast<float>(y), 0.0f),
                    Vector(static_cast<float>(boxWidth), static_cast<float>(boxHeight), 0.0f), Color::BLACK);
}

} // namespace

HudCounters::HudCounters(Renderer& target, const Font& textFont, int screenWidth, int screenHeight)
    : renderer(target), font(textFont), width(screenWidth), height(screenHeight)
{
}

void HudCounters::fpsCounter(float fps) const
{
    const std::string text = Format("FPS - {0}") << static_cast<std::int64_t>(std::trunc(fps));
    const int length = static_cast<int>(text.size());
    blackBox(renderer, width - CELL_WIDTH * length - 3, height - 21, CELL_WIDTH * length + 4, 18);
    font.print(width - CELL_WIDTH * length - 2, height - 20, Color::WHITE, text);
}

void HudCounters::roundsPlayed(std::int32_t played, std::int32_t rounds) const
{
    blackBox(renderer, width / 2 - 68, height - 21, 136, 18);
    font.print(width / 2 - 59, height - 20, Color::WHITE, Format("Rounds: {0,3}|{1,3}") << played << rounds);
}

} // namespace Korvo
