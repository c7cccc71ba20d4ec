/*
 * Checks that a SpriteList keeps handles and sprite addresses usable while other sprites come and
 * go, and that update takes out only sprites that are both finished and set to OnceAndRemove.
 */
#include "world/SpriteList.h"
#include "support/TestSprites.h"

#include <gtest/gtest.h>

using namespace Korvo;

namespace {

class SpriteListTest : public ::testing::Test
{
protected:
    static Sprite at(float x, float alpha = 1.0f, AnimationLooping looping = AnimationLooping::RepeatForever)
    {
        return Testing::spriteAt(x, alpha, looping);
    }

    SpriteList sprites;
};

} // namespace

TEST_F(SpriteListTest, HandlesSurviveOtherSpritesComingAndGoing)
{
    const auto first = sprites.addSprite(at(1));
    const auto second = sprites.addSprite(at(2));
    // Keeps the raw pointer, which is read again after the additions below: stored sprites must
    // not move in memory.
    Sprite* third = sprites.get(sprites.addSprite(at(3)));
    ASSERT_NE(third, nullptr);

    EXPECT_TRUE(sprites.removeSprite(second));
    // The new sprites may take over the place left by second; its old handle must still find
    // nothing.
    for (int i = 0; i < 50; ++i) {
        sprites.addSprite(at(10));
    }
    ASSERT_NE(sprites.get(first), nullptr);
    EXPECT_EQ(sprites.get(first)->getPosition().x, 1.0f);
    EXPECT_EQ(third->getPosition().x, 3.0f);

    EXPECT_EQ(sprites.get(second), nullptr);
    EXPECT_FALSE(sprites.removeSprite(second));
    EXPECT_EQ(sprites.get(SpriteList::Handle()), nullptr);
    EXPECT_FALSE(SpriteList::Handle().isValid());
    // Three added, one removed, fifty added.
    EXPECT_EQ(sprites.size(), 52u);
}

TEST_F(SpriteListTest, OnlyFinishedRemoveOnceSpritesLeaveInTheSameStep)
{
    const auto removed = sprites.addSprite(at(1, 1.0f, AnimationLooping::OnceAndRemove));
    const auto stopped = sprites.addSprite(at(2, 1.0f, AnimationLooping::OnceAndStop));
    const auto looping = sprites.addSprite(at(3));

    sprites.update(1.0f);
    EXPECT_NE(sprites.get(removed), nullptr);
    // The second tick ends the pass of two pictures: one sprite leaves, one stays on picture 1,
    // and the looping one is back at 0.
    sprites.update(1.0f);
    EXPECT_EQ(sprites.get(removed), nullptr);
    ASSERT_NE(sprites.get(stopped), nullptr);
    EXPECT_TRUE(sprites.get(stopped)->isFinished());
    EXPECT_EQ(sprites.get(stopped)->getTextureIndex(), 1);
    ASSERT_NE(sprites.get(looping), nullptr);
    EXPECT_EQ(sprites.get(looping)->getTextureIndex(), 0);
    EXPECT_EQ(sprites.size(), 2u);
}
