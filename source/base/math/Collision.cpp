/*
 * Finds whether two rectangles overlap by requiring each one's right and top edges to lie beyond
 * the other's left and bottom edges.
 */
#include "base/math/Collision.h"

namespace Korvo {
namespace Collision {

bool rectangles(const Rectangle& a, const Rectangle& b)
{
    return a.rightTop.x > b.leftBottom.x && b.rightTop.x > a.leftBottom.x && a.rightTop.y > b.leftBottom.y &&
           b.rightTop.y > a.leftBottom.y;
}

} // namespace Collision
} // namespace Korvo
