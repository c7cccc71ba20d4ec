#include "world/Sprite.h"
#include "base/math/Math.h"
#include "base/math/Matrix.h"
#include "renderer/Renderer.h"
#include "support/RecordingRenderer.h"
#include "view/EntityRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

using namespace Korvo;

namespace {

// Three pictures of two ticks each.
const std::int16_t threePictures[] = {0, 2, 1, 2, 2, 2, ANIMATION_END};
const std::int16_t otherAnimation[] = {1, 4, ANIMATION_END};
const std::int16_t emptyAnimation[] = {ANIMATION_END};
// Points past the end of the three-texture list used below.
const std::int16_t beyondTextures[] = {7, 2, ANIMATION_END};

const TextureList textures = {{1, 11}, {2, 12}, {3, 13}};

class SpriteTest : public ::testing::Test
{
protected:
    RecordingRenderer renderer;
};

// The texture index after each of n updates by ticks.
std::vector<int> play(Sprite& sprite, int n, float ticks)
{
    std::vector<int> shown;
    for (int i = 0; i < n; ++i) {
        sprite.update(ticks);
        shown.push_back(sprite.getTextureIndex());
    }
    return shown;
}

} // namespace

TEST_F(SpriteTest, NewSpriteHasTheDocumentedDefaults)
{
    const Sprite sprite(threePictures, &textures);
    EXPECT_EQ(sprite.getFrame(), 0u);
    EXPECT_EQ(sprite.getDelay(), 0.0f);
    EXPECT_EQ(sprite.getSpeed(), 1.0f);
    EXPECT_EQ(sprite.getLooping(), AnimationLooping::RepeatForever);
    EXPECT_EQ(sprite.getOrientation(), Orientation::Left);
    EXPECT_EQ(sprite.getPosition(), Vector(0, 0, 0));
    EXPECT_EQ(sprite.getZ(), 0.0f);
    EXPECT_EQ(sprite.getSize(), Vector(1, 1, 0));
    EXPECT_EQ(sprite.getGrow(), 0.0f);
    EXPECT_EQ(sprite.getAlpha(), 1.0f);
    EXPECT_TRUE(sprite.isDraw());
    EXPECT_FALSE(sprite.isNoDepth());
    EXPECT_FALSE(sprite.isFinished());
    EXPECT_EQ(sprite.getRotation(), 0.0f);
    EXPECT_EQ(sprite.getTextureIndex(), 0);
}

TEST_F(SpriteTest, LoopingModesDecideWhatFollowsTheLastPicture)
{
    struct Case
    {
        AnimationLooping looping;
        std::vector<int> shown;
        bool removable;
    };
    const Case cases[] = {
        {AnimationLooping::RepeatForever, {1, 2, 0, 1, 2}, false},
        {AnimationLooping::OnceAndStop, {1, 2, 2, 2, 2}, false},
        {AnimationLooping::OnceAndRemove, {1, 2, ANIMATION_END, ANIMATION_END, ANIMATION_END}, true},
    };
    for (const Case& c : cases) {
        Sprite sprite(threePictures, &textures);
        sprite.setLooping(c.looping);
        EXPECT_EQ(play(sprite, 2, 2.0f), std::vector<int>(c.shown.begin(), c.shown.begin() + 2));
        EXPECT_FALSE(sprite.isFinished());
        EXPECT_EQ(play(sprite, 3, 2.0f), std::vector<int>(c.shown.begin() + 2, c.shown.end()));
        EXPECT_TRUE(sprite.isFinished());
        EXPECT_EQ(sprite.isRemovable(), c.removable);
    }
}

TEST_F(SpriteTest, DurationsScaleWithSpeedAndAPairAdvancesAtMostOncePerStep)
{
    Sprite slow(threePictures, &textures);
    slow.setSpeed(2.0f);
    EXPECT_EQ(play(slow, 4, 2.0f), (std::vector<int>{0, 1, 1, 2}));

    // The delay starts again from 0 instead of carrying the surplus, and a
    // long step still moves one pair only.
    Sprite fast(threePictures, &textures);
    EXPECT_EQ(play(fast, 3, 100.0f), (std::vector<int>{1, 2, 0}));
    fast.update(1.5f);
    EXPECT_EQ(fast.getDelay(), 1.5f);
    EXPECT_EQ(fast.getTextureIndex(), 0);
}

TEST_F(SpriteTest, SettingTheSameAnimationDoesNotRestartIt)
{
    Sprite sprite(threePictures, &textures);
    sprite.setLooping(AnimationLooping::OnceAndStop);
    play(sprite, 3, 2.0f);
    sprite.update(1.0f);
    ASSERT_TRUE(sprite.isFinished());

    sprite.setAnimation(threePictures);
    EXPECT_EQ(sprite.getTextureIndex(), 2);
    EXPECT_TRUE(sprite.isFinished());
    EXPECT_EQ(sprite.getDelay(), 1.0f);

    sprite.setAnimation(otherAnimation);
    EXPECT_EQ(sprite.getFrame(), 0u);
    EXPECT_EQ(sprite.getDelay(), 0.0f);
    EXPECT_FALSE(sprite.isFinished());
    EXPECT_EQ(sprite.getTextureIndex(), 1);
}

TEST_F(SpriteTest, AnEmptyAnimationFinishesAtOnceAndDrawsNothing)
{
    Sprite sprite(emptyAnimation, &textures);
    sprite.setLooping(AnimationLooping::OnceAndRemove);
    sprite.update(1.0f);
    EXPECT_TRUE(sprite.isRemovable());
    EntityRenderer(renderer).render(sprite);
    EXPECT_TRUE(renderer.calls().empty());

    Sprite none;
    none.update(10.0f);
    EntityRenderer(renderer).render(none);
    EXPECT_FALSE(none.isFinished());
    EXPECT_TRUE(renderer.calls().empty());
}

TEST_F(SpriteTest, GrowingKeepsTheCentre)
{
    Sprite sprite(threePictures, &textures);
    sprite.setPosition(Vector(2.0f, 3.0f, 0.25f));
    sprite.setGrow(0.25f);
    sprite.update(2.0f);
    EXPECT_EQ(sprite.getPosition(), Vector(1.5f, 2.5f, 0.25f));
    EXPECT_EQ(sprite.getSize(), Vector(2.0f, 2.0f, 0.0f));

    sprite.setGrow(-1.0f);
    sprite.update(2.0f);
    EXPECT_EQ(sprite.getSize(), Vector(2.0f, 2.0f, 0.0f));
}

TEST_F(SpriteTest, RendersTheCurrentPictureMirroredForRight)
{
    Sprite sprite(threePictures, &textures);
    sprite.setPosition(Vector(4.0f, 5.0f, 0.3f));
    sprite.setZ(0.5f);
    sprite.setSize(Vector(2.0f, 1.0f, 0.0f));
    sprite.update(2.0f);

    EntityRenderer(renderer).render(sprite);
    sprite.setOrientation(Orientation::Right);
    EntityRenderer(renderer).render(sprite);

    const auto quads = renderer.calls("quadXY");
    ASSERT_EQ(quads.size(), 2u);
    for (const auto& quad : quads) {
        EXPECT_EQ(quad.vectors[0], Vector(4.0f, 5.0f, 0.5f));
        EXPECT_EQ(quad.vectors[1], Vector(2.0f, 1.0f, 0.0f));
        EXPECT_EQ(quad.material.texture, textures[1]);
        EXPECT_EQ(quad.material.color, Color::WHITE);
        EXPECT_TRUE(quad.material.alphaTest);
    }
    EXPECT_EQ(quads[0].vectors[2], Vector(0, 1, 0));
    EXPECT_EQ(quads[0].vectors[3], Vector(1, -1, 0));
    EXPECT_EQ(quads[1].vectors[2], Vector(1, 1, 0));
    EXPECT_EQ(quads[1].vectors[3], Vector(-1, -1, 0));
    EXPECT_EQ(renderer.count("setModelMatrix"), 0u);
    EXPECT_EQ(renderer.count("enableDepthTest"), 0u);
}

TEST_F(SpriteTest, TranslucentSpritesAreBlendedWithoutAlphaTest)
{
    const float alphas[] = {0.5f, -2.0f, 7.0f, std::nanf("")};
    const std::uint8_t expected[] = {127, 0, 255, 0};
    for (int i = 0; i < 4; ++i) {
        renderer.clear();
        Sprite sprite(threePictures, &textures);
        sprite.setAlpha(alphas[i]);
        EntityRenderer(renderer).render(sprite);
        const auto quads = renderer.calls("quadXY");
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0].material.color, Color(255, 255, 255, expected[i]));
        EXPECT_EQ(quads[0].material.alphaTest, alphas[i] >= 1.0f);
    }
}

TEST_F(SpriteTest, NoDepthAndRotationAreUndoneAfterDrawing)
{
    Sprite sprite(threePictures, &textures);
    sprite.setPosition(Vector(1.0f, 2.0f, 0.0f));
    sprite.setRotationCentre(Vector(0.5f, 0.5f, 0.0f));
    sprite.setRotation(static_cast<float>(Math::Pi / 2));
    sprite.setNoDepth(true);
    EntityRenderer(renderer).render(sprite);

    std::vector<std::string> order;
    for (const auto& call : renderer.calls()) {
        if (call.depth == 0) {
            order.push_back(call.operation);
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"enableDepthTest", "setModelMatrix", "quadXY",
                                               "setModelMatrix", "enableDepthTest"}));
    const auto depth = renderer.calls("enableDepthTest");
    EXPECT_FALSE(depth[0].flag);
    EXPECT_TRUE(depth[1].flag);

    // A quarter turn about (1.5, 2.5): the lower-left corner goes to the lower right.
    const Matrix model = renderer.calls("setModelMatrix")[0].matrix;
    const Vector turned = model * Vector(1.0f, 2.0f, 0.0f);
    EXPECT_NEAR(turned.x, 2.0f, 1e-5f);
    EXPECT_NEAR(turned.y, 2.0f, 1e-5f);
    EXPECT_EQ(renderer.calls("setModelMatrix")[1].matrix, Matrix::IDENTITY);
}

TEST_F(SpriteTest, DrawsNothingWhenHiddenOrThePictureIsMissing)
{
    Sprite hidden(threePictures, &textures);
    hidden.setDraw(false);
    EntityRenderer(renderer).render(hidden);

    Sprite beyond(beyondTextures, &textures);
    EntityRenderer(renderer).render(beyond);

    Sprite noTextures(threePictures, nullptr);
    EntityRenderer(renderer).render(noTextures);

    EXPECT_TRUE(renderer.calls().empty());
}
