/*
 * Checks that update grows an explosion by speed times step and removes it once its size passes
 * its own limit.
 */
#include "world/Explosion.h"

#include <gtest/gtest.h>

using namespace Korvo;

namespace {

const float STEP = 1.0f / 90.0f;

} // namespace

TEST(ExplosionTest, BloodOfTheWorldLastsAboutHalfASecond)
{
    ExplosionList explosions({}, 0.61f);
    explosions.add(Vector(1, 2, 0), 0.2f, 0.5f, Color::RED);
    int steps = 0;
    while (!explosions.getExplosions().empty() && steps < 1000) {
        explosions.update(STEP);
        ++steps;
    }
    // (0.5 - 0.2) / 0.61 = 0.492 s: gone in the first step past it.
    EXPECT_EQ(steps, 45);
}

TEST(ExplosionTest, GrowsEachExplosionAndDropsOnlyThoseBeyondTheirSize)
{
    ExplosionList explosions({}, 1.0f);
    explosions.add(Vector(0, 0, 0), 0.0f, 0.5f, Color::RED);
    explosions.add(Vector(0, 0, 0), 0.0f, 2.0f, Color::GREEN);
    explosions.add(Vector(0, 0, 0), 0.0f, 0.5f, Color::BLUE);

    // This brings the red and blue explosions exactly to their limit of 0.5, which still keeps
    // them. The next update takes them to 0.75 and removes them on both sides of the green one.
    explosions.update(0.5f);
    ASSERT_EQ(explosions.getExplosions().size(), 3u);
    EXPECT_EQ(explosions.getExplosions()[0].now, 0.5f);

    explosions.update(0.25f);
    ASSERT_EQ(explosions.getExplosions().size(), 1u);
    EXPECT_EQ(explosions.getExplosions()[0].colour, Color::GREEN);
    EXPECT_EQ(explosions.getExplosions()[0].now, 0.75f);
}
