#include "world/Explosion.h"
#include "renderer/Renderer.h"
#include "support/RecordingRenderer.h"
#include "view/EntityRenderer.h"

#include <gtest/gtest.h>

using namespace Korvo;

namespace {

const float STEP = 1.0f / 90.0f;

class ExplosionTest : public ::testing::Test
{
protected:
    RecordingRenderer renderer;
};

} // namespace

TEST_F(ExplosionTest, BloodOfTheWorldLastsAboutHalfASecond)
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

TEST_F(ExplosionTest, GrowsEachExplosionAndDropsOnlyThoseBeyondTheirSize)
{
    ExplosionList explosions({}, 1.0f);
    explosions.add(Vector(0, 0, 0), 0.0f, 0.5f, Color::RED);
    explosions.add(Vector(0, 0, 0), 0.0f, 2.0f, Color::GREEN);
    explosions.add(Vector(0, 0, 0), 0.0f, 0.5f, Color::BLUE);

    explosions.update(0.5f);
    ASSERT_EQ(explosions.getExplosions().size(), 3u);
    EXPECT_EQ(explosions.getExplosions()[0].now, 0.5f);

    explosions.update(0.25f);
    ASSERT_EQ(explosions.getExplosions().size(), 1u);
    EXPECT_EQ(explosions.getExplosions()[0].colour, Color::GREEN);
    EXPECT_EQ(explosions.getExplosions()[0].now, 0.75f);
}

TEST_F(ExplosionTest, DrawsTintedQuadsOfTheFirstTextureWithoutDepthTest)
{
    const TextureList textures = {{5, 50}, {6, 60}};
    ExplosionList explosions(textures, 0.61f);
    explosions.add(Vector(3.0f, 4.0f, 0.9f), 0.5f, 1.2f, Color(10, 20, 30, 40));
    explosions.add(Vector(1.0f, 1.0f, 0.0f), 0.25f, 1.2f, Color::RED);
    EntityRenderer(renderer).render(explosions);

    const auto& calls = renderer.calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().operation, "enableDepthTest");
    EXPECT_FALSE(calls.front().flag);
    EXPECT_EQ(calls.back().operation, "enableDepthTest");
    EXPECT_TRUE(calls.back().flag);

    const auto quads = renderer.calls("quadXY");
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].vectors[0], Vector(2.5f, 3.5f, 0.6f));
    EXPECT_EQ(quads[0].vectors[1], Vector(1.0f, 1.0f, 0.0f));
    EXPECT_EQ(quads[0].vectors[2], Vector(0, 0, 0));
    EXPECT_EQ(quads[0].vectors[3], Vector(1, 1, 0));
    EXPECT_EQ(quads[0].material.texture, textures[0]);
    EXPECT_EQ(quads[0].material.color, Color(10, 20, 30, 40));
    EXPECT_FALSE(quads[0].material.alphaTest);
    EXPECT_EQ(quads[1].vectors[0], Vector(0.75f, 0.75f, 0.6f));
    EXPECT_EQ(quads[1].material.color, Color::RED);

    // Without pictures the discs are still drawn, untextured.
    renderer.clear();
    ExplosionList bare({}, 0.61f);
    bare.add(Vector(0, 0, 0), 0.5f, 1.0f, Color::RED);
    EntityRenderer(renderer).render(bare);
    ASSERT_EQ(renderer.count("quadXY"), 1u);
    EXPECT_EQ(renderer.calls("quadXY")[0].material.texture, Texture());
}
