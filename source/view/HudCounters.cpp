/*
 * Draws the frame rate, the round count and a line of help as white text on black boxes, in window
 * pixels. The box methods work out each place from the window size, the scale and the text, and
 * the drawing methods use the same ones, so a box asked for beforehand is the box that gets drawn.
 * Each drawing method puts down its box first and prints over it.
 */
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
    : renderer(target), font(textFont), width(screenWidth), height(screenHeight),
      scale(ViewTuning::hudScale(screenWidth, screenHeight))
{
}

std::string HudCounters::fpsText(float fps)
{
    // The fraction is cut off, not rounded: 59.9 shows as 59.
    return Format("FPS - {0}") << static_cast<std::int64_t>(std::trunc(fps));
}

ScreenBox HudCounters::fpsBox(float fps) const
{
    // The text is plain ASCII, so its bytes count its characters.
    const int length = static_cast<int>(fpsText(fps).size());
    return {width - (ViewTuning::TEXT_CELL_WIDTH * length + 3) * scale, height - 21 * scale,
            (ViewTuning::TEXT_CELL_WIDTH * length + 4) * scale, 18 * scale};
}

ScreenBox HudCounters::roundsBox() const
{
    // 68 is half of 136: the width is fixed, so the box stays put as the numbers grow.
    return {width / 2 - 68 * scale, height - 21 * scale, 136 * scale, 18 * scale};
}

ScreenBox HudCounters::hintBox(const std::string& text) const
{
    // The 8 units beyond the text leave 4 on either side, which is where hint() starts printing.
    const int boxWidth =
        (ViewTuning::TEXT_CELL_WIDTH * static_cast<int>(Font::printedLength(text)) + 8) * scale;
    return {width / 2 - boxWidth / 2, 8 * scale, boxWidth, 18 * scale};
}

void HudCounters::hint(const std::string& text) const
{
    const ScreenBox box = hintBox(text);
    blackBox(renderer, box);
    print(box.x + 4 * scale, box.y + scale, text);
}

void HudCounters::fpsCounter(float fps) const
{
    const std::string text = fpsText(fps);
    const ScreenBox box = fpsBox(fps);
    blackBox(renderer, box);
    print(box.x + scale, box.y + scale, text);
}

void HudCounters::roundsPlayed(std::int32_t played, std::int32_t rounds) const
{
    const ScreenBox box = roundsBox();
    blackBox(renderer, box);
    print(box.x + 9 * scale, box.y + scale, Format("Rounds: {0,3}|{1,3}") << played << rounds);
}

void HudCounters::print(int x, int y, const std::string& text) const
{
    // The fixed cells of the font, made larger by the scale.
    font.print(static_cast<float>(x), static_cast<float>(y), 0.0f, Color::WHITE, text,
               static_cast<float>(ViewTuning::MESSAGE_LINE_HEIGHT * scale));
}

} // namespace Korvo
