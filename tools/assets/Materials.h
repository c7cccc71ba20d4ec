#pragma once

#include "ArtLibrary.h"

#include <string>

namespace Korvo::Assets {

// Tiling wall materials from short recipes: a pattern (bricks, blocks, cobble,
// earth, planks, metal, tiles), a five-step colour ramp from the palette and a
// seed; optionally a grass (or moss, ash ...) cap on the top rows.
void buildMaterials(const std::string& recipePath, const Palette& palette, ArtLibrary& library);

} // namespace Korvo::Assets
