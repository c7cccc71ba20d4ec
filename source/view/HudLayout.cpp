#include "view/HudLayout.h"

namespace Korvo {

bool ScreenBox::overlaps(const ScreenBox& other) const
{
    return x < other.x + other.width && other.x < x + width && y < other.top() && other.y < top() &&
           width > 0 && height > 0 && other.width > 0 && other.height > 0;
}

int HudLayout::clearBase(int base, const std::vector<ScreenBox>& rows) const
{
    // Every move puts one row below one taken box, and rows only ever go
    // down, so no pair is met twice and the loop ends.
    bool moved = true;
    while (moved) {
        moved = false;
        for (const ScreenBox& row : rows) {
            for (const ScreenBox& box : taken) {
                const ScreenBox placed{row.x, base + row.y, row.width, row.height};
                if (placed.overlaps(box)) {
                    base = box.y - row.y - row.height;
                    moved = true;
                }
            }
        }
    }
    return base;
}

} // namespace Korvo
