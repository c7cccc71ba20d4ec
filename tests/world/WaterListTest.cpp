/*
 * Checks that a WaterList picks the moving corners out of a FaceList, and that its update writes
 * their wave heights straight back into that list's vertices.
 */
#include "world/WaterList.h"
#include "support/SceneryLevels.h"
#include "world/FaceList.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Korvo;

TEST(WaterListTest, TakesTheMovingCornersInVertexOrder)
{
    FaceList water;
    const Vector first[4] = {{0, 3, 1}, {1, 3, 1}, {1, 2, 1}, {0, 2, 1}};
    const Vector second[4] = {{4, 5, 0}, {5, 5, 0}, {5, 4, 0}, {4, 4, 0}};
    // Four corners per face: flag 1 of the first gives vertex 1, flags 0 and 3 of the second give
    // 4 + 0 and 4 + 3.
    water.addFace(SceneryLevels::blocks()[3], first, {0, 1, 0, 0});
    water.addFace(SceneryLevels::blocks()[3], second, {1, 0, 0, 1});

    WaterList waves;
    waves.build(water, 0.25f);
    ASSERT_EQ(waves.getEntries().size(), 3u);
    EXPECT_EQ(waves.getEntries()[0].vertex, 1u);
    EXPECT_EQ(waves.getEntries()[1].vertex, 4u);
    EXPECT_EQ(waves.getEntries()[2].vertex, 7u);
    // The base lies one wave height below the corner: 3 - 0.25 here and 4 - 0.25 for vertex 7.
    EXPECT_EQ(waves.getEntries()[0].baseY, 2.75f);
    EXPECT_EQ(waves.getEntries()[2].baseY, 3.75f);

    // At phase 0 a corner at x = 1 stands sin(60 degrees) of the height above its base.
    waves.update(0.0f);
    EXPECT_NEAR(water.getVertices()[1].y, 2.75f + 0.25f * 0.8660254f, 1e-6f);
    EXPECT_EQ(water.getVertices()[0].y, 3.0f);

    // Building again forgets the old entries.
    waves.build(water, 0.1f);
    EXPECT_EQ(waves.getEntries().size(), 3u);
}

TEST(WaterListTest, PhaseStaysInAFullTurnWithoutLoopingOnHugeSteps)
{
    WaterList waves;
    waves.update(1.0f);
    EXPECT_FLOAT_EQ(waves.getPhase(), 122.0f);
    // 122 degrees a second: 122 + 244 = 366, which wraps to 6.
    waves.update(2.0f);
    EXPECT_FLOAT_EQ(waves.getPhase(), 6.0f);
    // Taking off 360 again and again would never end here, since a float of this size does not
    // change by it.
    waves.update(1e30f);
    EXPECT_GE(waves.getPhase(), 0.0f);
    EXPECT_LT(waves.getPhase(), 360.0f);
}
