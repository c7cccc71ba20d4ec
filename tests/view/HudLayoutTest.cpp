#include "view/HudLayout.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Korvo;

namespace {

TEST(HudLayoutTest, AColumnGoesDownJustFarEnoughToClearEveryTakenBox)
{
    // Two lines of 16 pixels counted from the base: a short one on top of a long one.
    const std::vector<ScreenBox> column = {{0, 0, 40, 16}, {0, -16, 400, 16}};
    struct Case
    {
        const char* what;
        std::vector<ScreenBox> taken;
        int base;
    };
    const Case cases[] = {
        {"nothing taken", {}, 100},
        {"a box beside the column", {{410, 90, 30, 40}}, 100},
        {"a box the top line only touches", {{0, 116, 40, 10}}, 100},
        {"a box over the top line", {{30, 110, 30, 20}}, 94},
        // Clear of the first box the long line meets the second, lower one.
        {"boxes in a staircase", {{30, 110, 30, 20}, {300, 70, 20, 10}, {500, 0, 10, 200}}, 70},
        {"an empty box", {{0, 100, 0, 50}}, 100},
    };
    for (const Case& c : cases) {
        HudLayout layout;
        for (const ScreenBox& box : c.taken) {
            layout.take(box);
        }
        EXPECT_EQ(layout.clearBase(100, column), c.base) << c.what;
    }
}

} // namespace
