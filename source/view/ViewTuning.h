#pragma once

#include <algorithm>

// The measures of the heads-up display, in window pixels, each in one place.
namespace Korvo::ViewTuning {

// The room the HUD gives one character of its texts.
constexpr int TEXT_CELL_WIDTH = 8;
// The distance between two lines of the round's messages.
constexpr int MESSAGE_LINE_HEIGHT = 16;

// The window every measure of the HUD is made for. A larger window draws the
// whole HUD at the largest whole multiple of it that fits, so the texts still
// read from the sofa on a big screen: twice the size on a 1920 x 1080 desktop.
constexpr int HUD_UNIT_WIDTH = 960;
constexpr int HUD_UNIT_HEIGHT = 540;

// Whole multiples only: the texts are drawn in cells of exact pixels.
inline int hudScale(int screenWidth, int screenHeight)
{
    return std::max(1, std::min(screenWidth / HUD_UNIT_WIDTH, screenHeight / HUD_UNIT_HEIGHT));
}

} // namespace Korvo::ViewTuning
