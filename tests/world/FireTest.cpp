/*
 * Checks how trees in a small level catch fire from an explosion, flicker as a sprite and end as a
 * burnt picture. The fixture generates the decoration faces first and then lets the fire list
 * search them, since a fire refers to its tree by face index. A check that reaches a tree hides
 * its face and adds flames to the shared sprite list, which the tests then advance by hand.
 */
#include "world/Fire.h"
#include "support/SceneryLevels.h"
#include "world/Level.h"
#include "world/LevelRenderData.h"
#include "world/SpriteList.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Korvo;

namespace {

// Member order matters: the render data is built from the level, and the fire list is handed the
// pictures and the sprites, so those are declared first.
class FireTest : public ::testing::Test
{
protected:
    // A conifer at (1, 1), a broad-leaved tree at (3, 0), a bush at (0, 0).
    FireTest()
        : level(SceneryLevels::grid({".^..", "k#.&"})), data(*level, 0.328f, 0.1f), fires(textures, sprites)
    {
        data.generateFaces();
        fires.find(data.getSprites());
    }

    // The face of the decoration with this lower-left corner.
    const Face& faceAt(float x, float y) const
    {
        // Corner 3 is the lower-left one; comparing floats exactly works because decorations stand
        // on whole cells.
        const FaceList& faces = data.getSprites();
        for (std::size_t i = 0; i < faces.size(); ++i) {
            if (faces.getCorners(i)[3].x == x && faces.getCorners(i)[3].y == y) {
                return faces.getFaces()[i];
            }
        }
        throw std::runtime_error("no face there");
    }

    std::vector<TextureList> textures = {{{1, 1}, {2, 2}, {3, 3}}, {{4, 4}, {5, 5}, {6, 6}}};
    std::unique_ptr<Level> level;
    LevelRenderData data;
    SpriteList sprites;
    FireList fires;
};

} // namespace

TEST_F(FireTest, FindsEveryTreeAmongTheDecorations)
{
    const auto& found = fires.getFires();
    ASSERT_EQ(found.size(), 2u);
    // Faces are made from the bottom row up, so the tree at y = 0 precedes the conifer at y = 1.
    EXPECT_EQ(found[0].type.number, FireType::BROAD_LEAVED_TREE.number);
    EXPECT_EQ(found[0].location, Vector(3, 0, 0));
    EXPECT_EQ(found[1].type.number, FireType::CONIFEROUS_TREE.number);
    EXPECT_EQ(found[1].location, Vector(1, 1, 0));
    for (const auto& fire : found) {
        EXPECT_FALSE(fire.burning);
        EXPECT_EQ(data.getSprites().getFaces()[fire.face].block->getIndex(),
                  FireType::types[fire.type.number].blockIndex);
    }
}

TEST_F(FireTest, ATreeNearAnExplosionBurnsOnceAndEndsBurnt)
{
    // The conifer's middle is (1.5, 1.5): 1 away, so a range of exactly 1 is not enough.
    fires.check(Vector(2.5f, 1.5f, 0.0f), 1.0f);
    EXPECT_TRUE(sprites.empty());
    fires.check(Vector(2.5f, 1.5f, 0.0f), 1.01f);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_TRUE(faceAt(1, 1).hidden);
    // This tree's middle is (3.5, 0.5), about 1.41 from the explosion and so outside 1.01.
    EXPECT_FALSE(faceAt(3, 0).hidden);
    EXPECT_FALSE(faceAt(0, 0).hidden);

    const Sprite* flames = sprites.get(sprites.getHandles()[0]);
    ASSERT_NE(flames, nullptr);
    EXPECT_EQ(flames->getPosition(), Vector(1, 1, 0));
    EXPECT_EQ(flames->getZ(), 0.75f);
    EXPECT_EQ(flames->getLooping(), AnimationLooping::OnceAndStop);
    EXPECT_EQ(flames->getTextures(), &textures[0]);

    // The conifer already burns and is passed over, while the other tree lights just once, which
    // leaves two sprites.
    for (int i = 0; i < 5; ++i) {
        fires.check(Vector(1.5f, 1.5f, 0.0f), 10.0f);
    }
    EXPECT_EQ(sprites.size(), 2u);

    // Eight flickers of 20 ticks and the burnt picture, which stays.
    for (int i = 0; i < 20; ++i) {
        // 20 updates of 20 make 400 ticks, well past the 160 of flickering.
        sprites.update(20.0f);
    }
    for (const SpriteList::Handle handle : sprites.getHandles()) {
        EXPECT_EQ(sprites.get(handle)->getTextureIndex(), 2);
        EXPECT_TRUE(sprites.get(handle)->isFinished());
    }
}

TEST_F(FireTest, FiresWithoutPicturesBurnInvisibly)
{
    std::vector<TextureList> none;
    SpriteList flames;
    FireList bare(none, flames);
    // Before find() there is no tree to light, so even a huge range adds nothing.
    bare.check(Vector(0, 0, 0), 100.0f);
    EXPECT_TRUE(flames.empty());

    bare.find(data.getSprites());
    bare.check(Vector(0, 0, 0), 100.0f);
    ASSERT_EQ(flames.size(), 2u);
    EXPECT_EQ(flames.get(flames.getHandles()[0])->getTextures(), nullptr);
}
