/*
 * Checks that Collision::rectangles reports a hit only where two rectangles overlap strictly in
 * both x and y. Touching edges or corners do not count, and z is ignored. Each pair is also tested
 * swapped, since the order of the arguments must not matter.
 */
#include "base/math/Collision.h"

#include <gtest/gtest.h>

#include <string>

using namespace Korvo;

TEST(CollisionTest, RectanglesOverlapStrictlyInXAndY)
{
    struct Case
    {
        std::string name;
        Rectangle a, b;
        bool collide;
    };
    const Rectangle unit{{0, 0, 0}, {1, 1, 0}};
    // The crossing bars overlap although neither has a corner inside the other, so a test that
    // only looked for contained corners would miss them.
    const Case cases[] = {
        {"overlapping corners", unit, {{0.5f, 0.5f, 0}, {1.5f, 1.5f, 0}}, true},
        {"one inside the other", unit, {{0.25f, 0.25f, 0}, {0.75f, 0.75f, 0}}, true},
        {"identical", unit, unit, true},
        {"touching on the right", unit, {{1, 0, 0}, {2, 1, 0}}, false},
        {"touching on top", unit, {{0, 1, 0}, {1, 2, 0}}, false},
        {"touching at a corner", unit, {{1, 1, 0}, {2, 2, 0}}, false},
        {"barely overlapping", unit, {{0.999f, 0.999f, 0}, {2, 2, 0}}, true},
        {"apart in x only", unit, {{2, 0, 0}, {3, 1, 0}}, false},
        {"apart in y only", unit, {{0, -3, 0}, {1, -2, 0}}, false},
        {"crossing bars", {{-1, 0.4f, 0}, {2, 0.6f, 0}}, {{0.4f, -1, 0}, {0.6f, 2, 0}}, true},
        {"different depths", unit, {{0.5f, 0.5f, 100}, {1.5f, 1.5f, -100}}, true},
        // Only the edge comparisons count: a flat rectangle inside still collides.
        {"zero width inside", unit, {{0.5f, 0, 0}, {0.5f, 1, 0}}, true},
        {"zero width on the edge", unit, {{1, 0, 0}, {1, 1, 0}}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Collision::rectangles(c.a, c.b), c.collide) << c.name;
        EXPECT_EQ(Collision::rectangles(c.b, c.a), c.collide) << c.name << " (swapped)";
    }
}
