#pragma once

#include <vector>

namespace Korvo {

// A box of the window in pixels, origin at the bottom left, as the HUD draws it.
struct ScreenBox
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int top() const { return y + height; }
    // Overlapping with some area; boxes that only touch do not.
    bool overlaps(const ScreenBox& other) const;
};

// The boxes the HUD has given away in this frame. What is placed later moves
// down until it keeps clear of them, so no text of the HUD covers another.
class HudLayout
{
public:
    void take(const ScreenBox& box) { taken.push_back(box); }
    const std::vector<ScreenBox>& getTaken() const { return taken; }

    // The highest base, at or below base, at which none of the rows overlaps
    // a taken box. Each row's y is counted from the base.
    int clearBase(int base, const std::vector<ScreenBox>& rows) const;

private:
    std::vector<ScreenBox> taken;
};

} // namespace Korvo
