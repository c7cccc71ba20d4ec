/*
 * Checks the draw calls EntityRenderer issues for sprites, sprite lists, explosions, elevators,
 * bonuses and wall faces. A test fills one of these objects, renders it into a RecordingRenderer
 * and compares the logged calls with literal positions, texture coordinates, materials and order.
 * The recorder also mirrors state such as depth writing, blending and culling, so several tests
 * check that a render puts back what it changed. Calls logged at a depth other than 0 were made
 * from inside another renderer call; tests that compare whole sequences filter them out. A test
 * that renders several times either clears the log in between or counts the calls of all its
 * renders together.
 */
#include "view/EntityRenderer.h"
#include "base/math/Math.h"
#include "base/math/Matrix.h"
#include "renderer/Renderer.h"
#include "support/DrawnCalls.h"
#include "support/ElevatorPaths.h"
#include "support/FighterWorld.h"
#include "support/PickupWorlds.h"
#include "support/RecordingRenderer.h"
#include "support/SceneryLevels.h"
#include "support/TestSprites.h"
#include "world/Bonus.h"
#include "world/BonusList.h"
#include "world/BonusType.h"
#include "world/ElevatorList.h"
#include "world/Explosion.h"
#include "world/FaceList.h"
#include "world/LyingWeapon.h"
#include "world/Sprite.h"
#include "world/SpriteList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace Korvo;
using namespace Korvo::Testing;

namespace {

// Points past the end of the three-texture list used below.
const std::int16_t beyondTextures[] = {7, 2, ANIMATION_END};

// Fixture for single sprites. GoogleTest builds a new fixture object for each test, so the log
// starts empty without a clear.
class EntityRendererSpriteTest : public ::testing::Test
{
protected:
    // Sprites are given the address of this list, and the tests compare quad textures with its
    // elements by index.
    const TextureList& textures = threeTextures;
    RecordingRenderer renderer;
};

// Fixture for whole sprite lists, where the order of the quads and the state changes between them
// matter more than each quad's details.
class EntityRendererSpriteListTest : public ::testing::Test
{
protected:
    static Sprite at(float x, float alpha = 1.0f) { return spriteAt(x, alpha); }

    // The outer calls as "name" or, for quads, the x of the quad.
    std::vector<std::string> drawn() const
    {
        std::vector<std::string> result;
        for (const auto& call : renderer.calls()) {
            // Skipping nested calls keeps the expected sequences independent of how the recorder's
            // drawing functions are built on one another.
            if (call.depth != 0) {
                continue;
            }
            if (call.operation == "quadXY") {
                // The cast drops the fraction, so sprites in these tests need distinct
                // whole-number x positions to be told apart: a quad at x 2.0 becomes "2".
                result.push_back(std::to_string(static_cast<int>(call.vectors[0].x)));
            } else if (call.operation == "setBlendFunc") {
                // Anything other than SrcAlpha is reported as "noBlend", so a wrong blend mode
                // would also appear under that name.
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

// Bare fixture shared through the aliases below. TEST_F takes the suite name from the token it is
// given, so each alias is reported as a suite of its own.
class RecordingTest : public ::testing::Test
{
protected:
    RecordingRenderer renderer;
};
using EntityRendererExplosionTest = RecordingTest;
using EntityRendererFaceListTest = RecordingTest;

const std::vector<Block>& blocks = SceneryLevels::blocks();

// A flat face at (x, 0) showing the block's texture; x tells the faces apart.
void addAt(FaceList& list, std::size_t block, float x)
{
    // The corners run from the top left through top right and bottom right to bottom left. The
    // triangle test depends on this order, because its expected vertices are corners 1, 2, 3 and
    // 1, 3, 4.
    const Vector corners[4] = {{x, 1, 0}, {x + 1, 1, 0}, {x + 1, 0, 0}, {x, 0, 0}};
    const std::uint32_t flows[4] = {0, 0, 0, 0};
    list.addFace(blocks[block], corners, flows);
}

} // namespace

TEST_F(EntityRendererSpriteTest, AnEmptyAnimationDrawsNothing)
{
    Sprite sprite(emptyAnimation, &textures);
    sprite.setLooping(AnimationLooping::OnceAndRemove);
    // Updating comes before rendering because advancing an animation that has no pictures must not
    // fail either, here with a looping mode that ends after one run.
    sprite.update(1.0f);
    EntityRenderer(renderer).render(sprite);
    EXPECT_TRUE(renderer.calls().empty());

    // A default-constructed sprite was given neither an animation nor a texture list, and must
    // survive both the update and the render.
    Sprite none;
    none.update(10.0f);
    EntityRenderer(renderer).render(none);
    EXPECT_TRUE(renderer.calls().empty());
}

TEST_F(EntityRendererSpriteTest, RendersTheCurrentPictureMirroredForRight)
{
    Sprite sprite(threePictures, &textures);
    sprite.setPosition(Vector(4.0f, 5.0f, 0.3f));
    // setZ replaces only the depth: the 0.3 given with the position gives way to 0.5, while x and
    // y stay 4 and 5, as the quad's first vector shows.
    sprite.setZ(0.5f);
    sprite.setSize(Vector(2.0f, 1.0f, 0.0f));
    sprite.update(2.0f);

    EntityRenderer(renderer).render(sprite);
    sprite.setOrientation(Orientation::Right);
    EntityRenderer(renderer).render(sprite);

    // The log was not cleared between the two renders, so quad 0 is the sprite in its initial
    // orientation and quad 1 the one turned right.
    const auto quads = renderer.calls("quadXY");
    ASSERT_EQ(quads.size(), 2u);
    for (const auto& quad : quads) {
        EXPECT_EQ(quad.vectors[0], Vector(4.0f, 5.0f, 0.5f));
        EXPECT_EQ(quad.vectors[1], Vector(2.0f, 1.0f, 0.0f));
        EXPECT_EQ(quad.material.texture, textures[1]);
        EXPECT_EQ(quad.material.color, Color::WHITE);
        EXPECT_TRUE(quad.material.alphaTest);
    }
    // The third vector is the texture coordinate at the quad's origin and the fourth the extent
    // from there. Starting at v = 1 with extent -1 runs the picture upside down along y. For the
    // right-facing sprite u also starts at 1 and runs back to 0, which mirrors the picture without
    // moving the quad.
    EXPECT_EQ(quads[0].vectors[2], Vector(0, 1, 0));
    EXPECT_EQ(quads[0].vectors[3], Vector(1, -1, 0));
    EXPECT_EQ(quads[1].vectors[2], Vector(1, 1, 0));
    EXPECT_EQ(quads[1].vectors[3], Vector(-1, -1, 0));
    // An unrotated sprite with normal depth must leave the matrix and the depth test alone rather
    // than set them to their defaults.
    EXPECT_EQ(renderer.count("setModelMatrix"), 0u);
    EXPECT_EQ(renderer.count("enableDepthTest"), 0u);
}

TEST_F(EntityRendererSpriteTest, TranslucentSpritesAreBlendedWithoutAlphaTest)
{
    const float alphas[] = {0.5f, -2.0f, 7.0f, std::nanf("")};
    // Alpha is clamped to 0..1, then scaled to a byte with the fraction dropped: 0.5 * 255 = 127.5
    // gives 127, -2 gives 0 and 7 gives 255. NaN must come out as 0, since converting it straight
    // to an integer is undefined in C++.
    const std::uint8_t expected[] = {127, 0, 255, 0};
    for (int i = 0; i < 4; ++i) {
        renderer.clear();
        Sprite sprite(threePictures, &textures);
        sprite.setAlpha(alphas[i]);
        EntityRenderer(renderer).render(sprite);
        const auto quads = renderer.calls("quadXY");
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0].material.color, Color(255, 255, 255, expected[i]));
        // Of the four values only 7 counts as opaque. NaN >= 1 is false, so the NaN sprite is
        // expected without the alpha test, like the translucent ones.
        EXPECT_EQ(quads[0].material.alphaTest, alphas[i] >= 1.0f);
    }
}

TEST_F(EntityRendererSpriteTest, NoDepthAndRotationAreUndoneAfterDrawing)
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
    // The changes are undone in reverse order around the quad. Without the second setModelMatrix
    // or the second enableDepthTest, whatever is drawn next would inherit this sprite's rotation
    // or lack of depth testing.
    EXPECT_EQ(order, (std::vector<std::string>{"enableDepthTest", "setModelMatrix", "quadXY",
                                               "setModelMatrix", "enableDepthTest"}));
    const auto depth = renderer.calls("enableDepthTest");
    EXPECT_FALSE(depth[0].flag);
    EXPECT_TRUE(depth[1].flag);

    // A quarter turn about (1.5, 2.5): the lower-left corner goes to the lower right.
    const Matrix model = renderer.calls("setModelMatrix")[0].matrix;
    // The corner lies at (-0.5, -0.5) from the centre. A counterclockwise quarter turn maps (x, y)
    // to (-y, x), giving (0.5, -0.5) and so (2, 2); a clockwise turn would end at (1, 3).
    const Vector turned = model * Vector(1.0f, 2.0f, 0.0f);
    EXPECT_NEAR(turned.x, 2.0f, 1e-5f);
    EXPECT_NEAR(turned.y, 2.0f, 1e-5f);
    EXPECT_EQ(renderer.calls("setModelMatrix")[1].matrix, Matrix::IDENTITY);
}

TEST_F(EntityRendererSpriteTest, DrawsNothingWhenHiddenOrThePictureIsMissing)
{
    Sprite hidden(threePictures, &textures);
    hidden.setDraw(false);
    EntityRenderer(renderer).render(hidden);

    // The animation's first picture is index 7, but the list holds three textures, so the lookup
    // has to be bounds-checked before it is used.
    Sprite beyond(beyondTextures, &textures);
    EntityRenderer(renderer).render(beyond);

    // Here the animation is valid and the texture list itself is null. The three sprites share one
    // log, so a single call from any of them fails the check at the end.
    Sprite noTextures(threePictures, nullptr);
    EntityRenderer(renderer).render(noTextures);

    EXPECT_TRUE(renderer.calls().empty());
}
TEST_F(EntityRendererSpriteListTest, OpaqueSpritesComeFirstThenTheTranslucentOnesBlended)
{
    sprites.addSprite(at(1, 0.5f));
    sprites.addSprite(at(2));
    sprites.addSprite(at(3, 0.1f));
    sprites.addSprite(at(4));

    EntityRenderer(renderer).render(sprites);
    // Sprites 1 and 3 are translucent, 2 and 4 opaque, and each group keeps its insertion order.
    // Translucent quads are drawn without depth writes so that they cannot hide something drawn
    // after them and behind them.
    EXPECT_EQ(drawn(), (std::vector<std::string>{"2", "4", "blend", "noDepthWrite", "1", "3", "depthWrite",
                                                 "noBlend"}));
    EXPECT_TRUE(renderer.depthWrite);
    EXPECT_EQ(renderer.blendFunc, Renderer::BlendFunc::None);

    renderer.clear();
    // renderTransparent draws just the group picked by its flag and leaves blending and depth
    // writes untouched, so a caller that passes true has to set up both itself.
    EntityRenderer(renderer).renderTransparent(sprites, true);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"1", "3"}));
    renderer.clear();
    EntityRenderer(renderer).renderTransparent(sprites, false);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"2", "4"}));
}
TEST_F(EntityRendererExplosionTest, DrawsBlendedTintedQuadsOfTheFirstTextureWithoutDepthTest)
{
    const TextureList textures = {{5, 50}, {6, 60}};
    ExplosionList explosions(textures, 0.61f);
    // The two explosions get different depths, 0.9 and 0.0, yet both quads are expected at 0.6:
    // the depth does not come from the position passed to add.
    explosions.add(Vector(3.0f, 4.0f, 0.9f), 0.5f, 1.2f, Color(10, 20, 30, 40));
    explosions.add(Vector(1.0f, 1.0f, 0.0f), 0.25f, 1.2f, Color::RED);
    EntityRenderer(renderer).render(explosions);

    // The disc's clear corners must vanish and a translucent tint must stay
    // translucent: blended, writing no depth, and everything put back after.
    const std::vector<DrawnCall> drawn = drawnCalls(renderer, {"quadXY"});
    ASSERT_EQ(drawn.size(), 2u);
    for (const DrawnCall& quad : drawn) {
        EXPECT_FALSE(quad.depthTest);
        EXPECT_FALSE(quad.depthWrite);
        EXPECT_EQ(quad.blend, Renderer::BlendFunc::SrcAlpha);
    }
    EXPECT_TRUE(renderer.depthTest);
    EXPECT_TRUE(renderer.depthWrite);
    EXPECT_EQ(renderer.blendFunc, Renderer::BlendFunc::None);

    const auto quads = renderer.calls("quadXY");
    ASSERT_EQ(quads.size(), 2u);
    // The quad is the square around the disc: centre (3, 4) minus radius 0.5 gives the corner
    // (2.5, 3.5), and the side is twice the radius, 1. For the second, 1 - 0.25 gives 0.75.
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
TEST(EntityRendererElevatorListTest, DrawsEachPlatformAsFiveQuadsWithTheFirstTextureAndCulling)
{
    RecordingRenderer renderer;
    const TextureList textures = {{1, 11}, {2, 12}};
    ElevatorList elevators(textures);
    elevators.add(elevatorPath(false, {{{2, 5, 0}, 0}}));
    elevators.add(elevatorPath(false, {{{7, 1, 0}, 0}}));
    EntityRenderer(renderer).render(elevators);

    std::vector<RecordingRenderer::Call> calls;
    for (const RecordingRenderer::Call& call : renderer.calls()) {
        if (call.depth == 0) {
            calls.push_back(call);
        }
    }
    // Culling on, five quads for each of the two platforms and culling off make 2 * 5 + 2 = 12
    // calls. Culling is switched once for the whole list, not per platform.
    ASSERT_EQ(calls.size(), 12u);
    EXPECT_EQ(calls.front().operation, "enableFaceCulling");
    EXPECT_TRUE(calls.front().flag);
    EXPECT_EQ(calls.back().operation, "enableFaceCulling");
    EXPECT_FALSE(calls.back().flag);

    struct Quad
    {
        std::string operation;
        Vector position;
        Vector size;
    };
    // A box one block wide and 0.3 high under the top (x, y), from depth 0.3 to 0.7.
    const auto box = [](float x, float y) {
        // Front, left, right, top and bottom, with no quad for the back at depth 0.3. The right
        // and bottom sides start at 0.7 and have a negative depth extent, which reverses their
        // winding against the left and top; with culling on, opposite sides need opposite windings
        // to face outwards.
        return std::vector<Quad>{
            {"quadXY", {x, y - 0.3f, 0.7f}, {1, 0.3f, 0}},
            {"quadYZ", {x, y - 0.3f, 0.3f}, {0, 0.3f, 0.4f}},
            {"quadYZ", {x + 1, y - 0.3f, 0.7f}, {0, 0.3f, -0.4f}},
            {"quadXZ", {x, y, 0.3f}, {1, 0, 0.4f}},
            {"quadXZ", {x, y - 0.3f, 0.7f}, {1, 0, -0.4f}},
        };
    };
    std::vector<Quad> quads = box(2, 5);
    const std::vector<Quad> second = box(7, 1);
    quads.insert(quads.end(), second.begin(), second.end());
    for (std::size_t i = 0; i < quads.size(); ++i) {
        // The offset of 1 skips the call that turns culling on.
        const RecordingRenderer::Call& call = calls[1 + i];
        EXPECT_EQ(call.operation, quads[i].operation) << i;
        ASSERT_EQ(call.vectors.size(), 4u);
        EXPECT_EQ(call.vectors[0], quads[i].position) << i;
        EXPECT_EQ(call.vectors[1], quads[i].size) << i;
        EXPECT_EQ(call.vectors[2], Vector::ZERO) << i;
        EXPECT_EQ(call.vectors[3], Vector(1, 1, 0)) << i;
        EXPECT_TRUE(call.textured);
        EXPECT_EQ(call.material.texture, textures[0]) << i;
        EXPECT_EQ(call.material.color, Color::WHITE) << i;
        EXPECT_FALSE(call.material.alphaTest) << i;
    }
    EXPECT_FALSE(renderer.faceCulling);
}

TEST(EntityRendererElevatorListTest, PlatformsWithoutTexturesAreStillDrawn)
{
    RecordingRenderer renderer;
    const TextureList textures;
    ElevatorList elevators(textures);
    elevators.add(elevatorPath(false, {{{2, 5, 0}, 0}}));
    EntityRenderer(renderer).render(elevators);
    EXPECT_EQ(renderer.count("quadXY") + renderer.count("quadXZ") + renderer.count("quadYZ"), 5u);
    for (const RecordingRenderer::Call& call : renderer.calls("quadXZ")) {
        EXPECT_EQ(call.material.texture, Texture());
    }
}
TEST(EntityRendererBonusListTest, DrawsBonusesThenWeaponsOverTheirCells)
{
    FighterWorld fighters(FLAT);
    BonusList& list = fighters.getWorld().getBonusList();
    // The weapon is added before the bonus, but the bonus is expected as the first quad: the order
    // goes by kind, not by insertion.
    list.addWeapon(LyingWeapon(Weapon(&fighters.pistol), 3, 6.0f, 1.0f));
    list.addBonus(Bonus(BonusType::SNORKEL, 20, Vector(2.2f, 1.2f, 0.5f), Texture{7, 70}));
    RecordingRenderer renderer;
    EntityRenderer(renderer).render(list);

    std::vector<RecordingRenderer::Call> quads;
    for (const RecordingRenderer::Call& call : renderer.calls("quadXY")) {
        if (call.depth == 0) {
            quads.push_back(call);
        }
    }
    ASSERT_EQ(quads.size(), 2u);
    // The bonus at (2.2, 1.2) is drawn from (2.0, 1.0), the corner of its cell, while the weapon
    // at (6, 1) is already on one. Subtracting 0.2 is inexact in floats, hence the tolerance on x
    // and y.
    const Vector expectedAt[] = {Vector(2.0f, 1.0f, 0.5f), Vector(6.0f, 1.0f, 0.5f)};
    const Texture expectedTexture[] = {Texture{7, 70}, fighters.pistol.getBonusTexture()};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(quads[i].vectors.size(), 4u);
        EXPECT_NEAR(quads[i].vectors[0].x, expectedAt[i].x, 1e-5f);
        EXPECT_NEAR(quads[i].vectors[0].y, expectedAt[i].y, 1e-5f);
        EXPECT_EQ(quads[i].vectors[0].z, 0.5f);
        EXPECT_EQ(quads[i].vectors[1], Vector(1.0f, 1.0f, 0.0f));
        // The picture is cropped by a tenth on each side: u runs from 0.1 to 0.9 and v, flipped as
        // for sprites, from 0.9 down to 0.1.
        EXPECT_NEAR(quads[i].vectors[2].x, 0.1f, 1e-6f);
        EXPECT_NEAR(quads[i].vectors[2].y, 0.9f, 1e-6f);
        EXPECT_NEAR(quads[i].vectors[3].x, 0.8f, 1e-6f);
        EXPECT_NEAR(quads[i].vectors[3].y, -0.8f, 1e-6f);
        EXPECT_EQ(quads[i].material.texture, expectedTexture[i]);
        EXPECT_EQ(quads[i].material.color, Color::WHITE);
        EXPECT_TRUE(quads[i].material.alphaTest);
    }
}

TEST(EntityRendererBonusListTest, WeaponsOutsideTheLevelAreDrawnLikeTheOthers)
{
    // Seeding before the world is built makes whatever it draws from this engine repeatable from
    // run to run.
    Math::randomEngine.seed(14);
    FighterWorld fighters(FLAT);
    dropPistolsInAndAroundTheLevel(fighters);
    const BonusList& list = fighters.getWorld().getBonusList();
    RecordingRenderer renderer;
    EntityRenderer(renderer).render(list);
    // Four weapons are expected plus one quad per bonus. The bonus count is read from the list, so
    // the test does not depend on how many the world holds.
    EXPECT_EQ(renderer.count("quadXY"), 4u + list.getBonuses().size());
}

TEST_F(EntityRendererFaceListTest, RenderDrawsTwoTrianglesPerFaceWithItsTexture)
{
    FaceList list;
    addAt(list, 1, 0);
    addAt(list, 13, 1); // texture 99 is not in the set
    addAt(list, 5, 2);
    // Hiding a face has no effect on this render: three faces still give six triangles.
    list.setHidden(2, true);
    TextureList textures;
    for (std::uint32_t i = 0; i < 8; ++i) {
        // Both members differ from entry to entry, so a mixed-up texture cannot compare equal by
        // accident.
        textures.push_back({i + 1, 100 + i});
    }

    EntityRenderer(renderer).render(list, textures, true);
    const auto triangles = renderer.calls("triangle");
    ASSERT_EQ(triangles.size(), 6u);
    // The second face falls back to an empty texture and is drawn all the same. Dividing the
    // triangle index by 2 gives its face.
    const Texture expected[3] = {textures[1], Texture(), textures[0]};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(triangles[i].material.texture, expected[i / 2]);
        EXPECT_EQ(triangles[i].material.color, Color::WHITE);
        EXPECT_TRUE(triangles[i].material.alphaTest);
    }
    // Corners (1, 2, 3) and (1, 3, 4), each followed by its texture coordinate.
    const std::vector<Vector> first = {{0, 1, 0},     {0, 0, 0}, {1, 1, 0},
                                       {0.99f, 0, 0}, {1, 0, 0}, {0.99f, 0.99f, 0}};
    // Both triangles contain the diagonal from (0, 1) to (1, 0), so together they fill the square.
    // Texture coordinates stop at 0.99 on the far edges instead of reaching 1.
    const std::vector<Vector> second = {{0, 1, 0},         {0, 0, 0}, {1, 0, 0},
                                        {0.99f, 0.99f, 0}, {0, 0, 0}, {0, 0.99f, 0}};
    EXPECT_EQ(triangles[0].vectors, first);
    EXPECT_EQ(triangles[1].vectors, second);

    renderer.clear();
    // The last argument of render decides the alpha test for the faces.
    EntityRenderer(renderer).render(list, textures, false);
    EXPECT_FALSE(renderer.calls("triangle")[0].material.alphaTest);
}
