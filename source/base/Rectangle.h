#pragma once

#include "base/math/Vector.h"

namespace Korvo {

// An axis-aligned box in the x-y plane; z of the corners plays no part in collisions.
struct Rectangle
{
    Vector leftBottom;
    Vector rightTop;
};

} // namespace Korvo
