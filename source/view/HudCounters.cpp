#include "view/HudCounters.h"

#include "base/Color.h"
#include "base/Format.h"
#include "platform/Font.h"
#include "renderer/Renderer.h"
#include "view/ViewTuning.h"

#include <cmath>
#include <string>

namespace Korvo {

namespace {

void blackBox(Renderer& renderer, const ScreenBox& box)
{
    renderer.quadXY(Vector(static_cast<float>(box.x), static_cast<float>(box.y), 0.0f),
                    Vector(static_cast<float>(box.width), static_cast<float>(box.height), 0.0f),
                    Color::BLACK);
}

} // namespace

HudCounters::HudCounters(Renderer& target, const Font& textFont, int screenWidth, int screenHeight)
    : renderer(target), font(textFont), width(screenWidth), height(screenHeight)
{
}

std::string HudCounters::fpsText(float fps)
{
    return Format("FPS - {0}") << static_cast<std::int64_t>(std::trunc(fps));
}

ScreenBox HudCounters::fpsBox(float fps) const
{
    const int length = static_cast<int>(fpsText(fps).size());
    return {width - ViewTuning::TEXT_CELL_WIDTH * length - 3, height - 21,
            ViewTuning::TEXT_CELL_WIDTH * length + 4, 18};
}

ScreenBox HudCounters::roundsBox() const
{
    return {width / 2 - 68, height - 21, 136, 18};
}

void HudCounters::fpsCounter(float fps) const
{
    const std::string text = fpsText(fps);
    const ScreenBox box = fpsBox(fps);
    blackBox(renderer, box);
    font.print(box.x + 1, box.y + 1, Color::WHITE, text);
}

void HudCounters::roundsPlayed(std::int32_t played, std::int32_t rounds) const
{
    const ScreenBox box = roundsBox();
    blackBox(renderer, box);
    font.print(box.x + 9, box.y + 1, Color::WHITE, Format("Rounds: {0,3}|{1,3}") << played << rounds);
}

} // namespace Korvo
