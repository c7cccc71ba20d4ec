#pragma once

#include "ArtLibrary.h"

#include <string>

namespace Korvo::Assets {

// Animated water and waterfalls of the three kinds and the splash frames, from
// the recipe file: the game draws water with colour blending, so bright texels
// are the visible ones and black lets everything behind show through.
void buildWater(const std::string& recipePath, ArtLibrary& library);

} // namespace Korvo::Assets
