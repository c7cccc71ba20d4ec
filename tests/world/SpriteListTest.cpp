#include "world/SpriteList.h"
#include "renderer/Renderer.h"
#include "support/RecordingRenderer.h"
#include "view/EntityRenderer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace Korvo;

namespace {

const std::int16_t twoPictures[] = {0, 1, 1, 1, ANIMATION_END};
const TextureList textures = {{1, 21}, {2, 22}};

class SpriteListTest : public ::testing::Test
{
protected:
    static Sprite at(float x, float alpha = 1.0f, AnimationLooping looping = AnimationLooping::RepeatForever)
    {
        Sprite sprite(twoPictures, &textures);
        sprite.setPosition(Vector(x, 0.0f, 0.0f));
        sprite.setAlpha(alpha);
        sprite.setLooping(looping);
        return sprite;
    }

    // The outer calls as "name" or, for quads, the x of the quad.
    std::vector<std::string> drawn() const
    {
        std::vector<std::string> result;
        for (const auto& call : renderer.calls()) {
            if (call.depth != 0) {
                continue;
            }
            if (call.operation == "quadXY") {
                result.push_back(std::to_string(static_cast<int>(call.vectors[0].x)));
            } else if (call.operation == "setBlendFunc") {
                result.push_back(call.blendFunc == Renderer::BlendFunc::SrcAlpha ? "blend" : "noBlend");
            } else if (call.operation == "enableDepthWrite") {
                result.push_back(call.flag ? "depthWrite" : "noDepthWrite");
            } else {
                result.push_back(call.operation);
            }
        }
        return result;
    }

    RecordingRenderer renderer;
    SpriteList sprites;
};

} // namespace

TEST_F(SpriteListTest, HandlesSurviveOtherSpritesComingAndGoing)
{
    const auto first = sprites.addSprite(at(1));
    const auto second = sprites.addSprite(at(2));
    Sprite* third = sprites.get(sprites.addSprite(at(3)));
    ASSERT_NE(third, nullptr);

    EXPECT_TRUE(sprites.removeSprite(second));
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
    EXPECT_EQ(sprites.size(), 52u);
}

TEST_F(SpriteListTest, OnlyFinishedRemoveOnceSpritesLeaveInTheSameStep)
{
    const auto removed = sprites.addSprite(at(1, 1.0f, AnimationLooping::OnceAndRemove));
    const auto stopped = sprites.addSprite(at(2, 1.0f, AnimationLooping::OnceAndStop));
    const auto looping = sprites.addSprite(at(3));

    sprites.update(1.0f);
    EXPECT_NE(sprites.get(removed), nullptr);
    sprites.update(1.0f);
    EXPECT_EQ(sprites.get(removed), nullptr);
    ASSERT_NE(sprites.get(stopped), nullptr);
    EXPECT_TRUE(sprites.get(stopped)->isFinished());
    EXPECT_EQ(sprites.get(stopped)->getTextureIndex(), 1);
    ASSERT_NE(sprites.get(looping), nullptr);
    EXPECT_EQ(sprites.get(looping)->getTextureIndex(), 0);
    EXPECT_EQ(sprites.size(), 2u);
}

TEST_F(SpriteListTest, OpaqueSpritesComeFirstThenTheTranslucentOnesBlended)
{
    sprites.addSprite(at(1, 0.5f));
    sprites.addSprite(at(2));
    sprites.addSprite(at(3, 0.1f));
    sprites.addSprite(at(4));

    EntityRenderer(renderer).render(sprites);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"2", "4", "blend", "noDepthWrite", "1", "3", "depthWrite",
                                                 "noBlend"}));
    EXPECT_TRUE(renderer.depthWrite);
    EXPECT_EQ(renderer.blendFunc, Renderer::BlendFunc::None);

    renderer.clear();
    EntityRenderer(renderer).renderTransparent(sprites, true);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"1", "3"}));
    renderer.clear();
    EntityRenderer(renderer).renderTransparent(sprites, false);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"2", "4"}));
}
