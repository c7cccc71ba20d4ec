#pragma once

#include "base/Color.h"

#include <cstdint>
#include <vector>

namespace Korvo {

// A picture in memory: width × height pixels, row after row.
struct Image
{
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    std::vector<Color> data;
};

} // namespace Korvo
