#pragma once

// The measures of the heads-up display, in window pixels, each in one place.
namespace Korvo::ViewTuning {

// The room the HUD gives one character of its texts.
constexpr int TEXT_CELL_WIDTH = 8;
// The distance between two lines of the round's messages.
constexpr int MESSAGE_LINE_HEIGHT = 16;

} // namespace Korvo::ViewTuning
