#pragma once

#include "ArtLibrary.h"

#include <set>
#include <string>

namespace Korvo::Assets {

// Calm background pictures painted in layers (sky gradient, sun or moon,
// stars, clouds, hills, mountains, tree lines, mist, cave teeth, panels) from
// the recipe file; returns the file names written to textures/backgrounds/.
std::set<std::string> buildBackgrounds(const std::string& recipePath, ArtLibrary& library);

} // namespace Korvo::Assets
