#pragma once

#include "base/Rectangle.h"

namespace Korvo {
namespace Collision {

// True when the rectangles overlap with positive area in x and y. Touching
// edges do not count; z is ignored.
bool rectangles(const Rectangle& a, const Rectangle& b);

} // namespace Collision
} // namespace Korvo
