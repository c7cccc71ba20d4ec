/*
 * Checks how a Sprite steps through its animation, what its looping mode does at the end, and how
 * it grows. An animation is an array of pairs, picture index and duration in ticks, closed by
 * ANIMATION_END. The update adds the ticks to a delay and moves to the next pair once the
 * duration, multiplied by the speed, is reached.
 */
#include "world/Sprite.h"
#include "support/TestSprites.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace Korvo;
using Korvo::Testing::emptyAnimation;
using Korvo::Testing::threePictures;

namespace {

const std::int16_t otherAnimation[] = {1, 4, ANIMATION_END};
const TextureList& textures = Korvo::Testing::threeTextures;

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

TEST(SpriteTest, NewSpriteHasTheDocumentedDefaults)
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

TEST(SpriteTest, LoopingModesDecideWhatFollowsTheLastPicture)
{
    // shown holds the picture after each of five updates of 2 ticks, the duration of one picture.
    // The first two updates look alike in the three modes; the third goes past the last picture.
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
        // Finished means that one pass is over, so it also holds for a looping sprite, which goes
        // on playing.
        EXPECT_TRUE(sprite.isFinished());
        EXPECT_EQ(sprite.isRemovable(), c.removable);
    }
}

TEST(SpriteTest, DurationsScaleWithSpeedAndAPairAdvancesAtMostOncePerStep)
{
    Sprite slow(threePictures, &textures);
    slow.setSpeed(2.0f);
    // With speed 2 a picture takes 2 * 2 = 4 ticks, so two updates are needed for each change: a
    // higher speed value plays slower.
    EXPECT_EQ(play(slow, 4, 2.0f), (std::vector<int>{0, 1, 1, 2}));

    // The delay starts again from 0 instead of carrying the surplus, and a
    // long step still moves one pair only.
    Sprite fast(threePictures, &textures);
    EXPECT_EQ(play(fast, 3, 100.0f), (std::vector<int>{1, 2, 0}));
    fast.update(1.5f);
    EXPECT_EQ(fast.getDelay(), 1.5f);
    EXPECT_EQ(fast.getTextureIndex(), 0);
}

TEST(SpriteTest, SettingTheSameAnimationDoesNotRestartIt)
{
    Sprite sprite(threePictures, &textures);
    sprite.setLooping(AnimationLooping::OnceAndStop);
    play(sprite, 3, 2.0f);
    // Leaves a delay of 1 behind, so that a restart would also show there.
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

TEST(SpriteTest, AnEmptyAnimationFinishesAtOnce)
{
    Sprite sprite(emptyAnimation, &textures);
    sprite.setLooping(AnimationLooping::OnceAndRemove);
    sprite.update(1.0f);
    EXPECT_TRUE(sprite.isRemovable());

    Sprite none;
    // A sprite without an animation has nothing to finish, unlike one whose animation is empty.
    none.update(10.0f);
    EXPECT_FALSE(none.isFinished());
}

TEST(SpriteTest, GrowingKeepsTheCentre)
{
    Sprite sprite(threePictures, &textures);
    sprite.setPosition(Vector(2.0f, 3.0f, 0.25f));
    sprite.setGrow(0.25f);
    // Each side moves out by 0.25 * 2 = 0.5: the size goes from 1 to 2, the corner from (2, 3) to
    // (1.5, 2.5), and the centre stays at (2.5, 3.5).
    sprite.update(2.0f);
    EXPECT_EQ(sprite.getPosition(), Vector(1.5f, 2.5f, 0.25f));
    EXPECT_EQ(sprite.getSize(), Vector(2.0f, 2.0f, 0.0f));

    sprite.setGrow(-1.0f);
    // Shrinking by 1 * 2 on each side would give 2 - 4 = -2; the size keeps its last value
    // instead.
    sprite.update(2.0f);
    EXPECT_EQ(sprite.getSize(), Vector(2.0f, 2.0f, 0.0f));
}
