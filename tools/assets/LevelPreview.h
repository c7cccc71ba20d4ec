#pragma once

#include "ArtLibrary.h"
#include "BlockTable.h"

#include <string>

namespace Korvo::Assets {

// A picture of a level source as the game roughly shows it (first animation
// frame, water half transparent, elevator stops marked), for reviewing levels.
void writeLevelPreview(const std::string& sourcePath, const BlockTable& blocks, const ArtLibrary& library,
                       const std::string& outputPath);

} // namespace Korvo::Assets
