#pragma once

#include <string>

namespace Korvo::Assets {

// One picture of every texture folder of a game directory: a labelled row per
// folder, frames in the order the game numbers them, transparency shown as a
// checkerboard, large pictures scaled down and small ones up.
void writeContactSheet(const std::string& gameFolder, const std::string& outputPath);

} // namespace Korvo::Assets
