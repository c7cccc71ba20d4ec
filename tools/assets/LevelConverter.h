#pragma once

#include "BlockTable.h"

#include <set>
#include <string>

namespace Korvo::Assets {

// Level sources are a small header and a grid of block characters; the digits
// 0-9 in the grid are empty cells that mark elevator control points:
//
//   background dusk.tga
//   elevator loop 1 2 3@500 4        (circular, waits in milliseconds)
//   elevator shuttle 5@1000 6@1000   (back and forth)
//   grid
//   ####....####
//
// Writes levels/<name>.json in the game's level format.
void convertLevel(const std::string& sourcePath, const BlockTable& blocks,
                  const std::set<std::string>& backgrounds, const std::string& targetPath);

} // namespace Korvo::Assets
