/*
 * Checks what WorldView draws of the level and its fighters, and in what order, by reading the
 * calls logged by a recording renderer. The fixture puts two fighters into a small room with
 * water, and viewAt() makes a view for a given value of the start-of-round timer. Tests fill the
 * world, draw one part of the view, and compare the logged shapes and the switches in force with
 * positions worked out by hand. The log keeps growing until it is cleared, so tests that draw more
 * than once clear it in between.
 */
#include "view/WorldView.h"
#include "base/math/Math.h"
#include "base/math/Matrix.h"
#include "match/PlayerCamera.h"
#include "platform/Video.h"
#include "support/DrawingFixture.h"
#include "support/DrawnCalls.h"
#include "support/FighterWorld.h"
#include "support/TestSprites.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Korvo;
using namespace Korvo::Testing;

namespace {

const int WIDTH = 800;
const int HEIGHT = 600;

// Walls round a room with a pool of water on the floor.
const std::vector<std::string> POOL = {
    "########", "#......#", "#......#", "#..bbb.#", "########",
};

class WorldViewTest : public ::testing::Test
{
protected:
    WorldViewTest()
    {
        // The fighters stand 5 units apart in the same row, far enough for their rings and circles
        // to be told apart by position.
        fighters.start(0, 1.0f, 1.0f);
        fighters.start(1, 6.0f, 1.0f);
        // Drops whatever was logged while the fixture was set up, so the tests see only their own
        // drawing.
        drawing.renderer().clear();
    }

    WorldView viewAt(float youAreHereTimer)
    {
        return WorldView(drawing.renderer(), drawing.font, video, fighters.getWorld(), youAreHereTimer);
    }

    static float rad(float degrees) { return static_cast<float>(degrees * Math::Pi / 180.0); }

    mutable FighterWorld fighters{POOL, 2};
    DrawingFixture drawing;
    const Video video{ScreenParameters{WIDTH, HEIGHT, 32, 0, true}};
};

// Which step of the view a drawing call belongs to, told by what it draws and
// the switches in force.
std::string stepOf(const DrawnCall& drawn, std::uint32_t explosionTexture)
{
    // The order of the tests matters: lines, points and triangles are told apart first, and the
    // checks after them are for the calls that are left. Anything not recognised comes back as
    // "unknown" with its operation, so an unexpected call shows up by name in the failed
    // comparison.
    const RecordingRenderer::Call& call = drawn.call;
    if (call.operation == "line") {
        return "you are here";
    }
    if (call.operation == "point") {
        return call.numbers.at(0) == 2.0f ? "rings" : "status";
    }
    if (call.operation == "triangle") {
        // Water is told by its blending before culling is looked at, since otherwise it would be
        // counted as walls or scenery.
        if (drawn.blend == Renderer::BlendFunc::SrcColor) {
            return "water";
        }
        return drawn.faceCulling ? "walls" : "scenery";
    }
    if (call.textured && call.texture == explosionTexture) {
        return "explosions";
    }
    if (call.textured && (call.texture == 500 || call.texture >= 900)) {
        return "sprites";
    }
    return call.vectors.at(0).z == 0.5f ? "status" : "unknown " + call.operation;
}

TEST_F(WorldViewTest, TheSceneIsDrawnInItsOrderThroughThePlayersCamera)
{
    World& world = fighters.getWorld();
    world.getExplosionList().add(Vector(3, 2, 0), 0.5f, 1.0f, Color::RED);
    const std::uint32_t explosionTexture = world.getResources().getExplosionTextures().front().id;

    for (bool wireframe : {false, true}) {
        SCOPED_TRACE(wireframe ? "wireframe" : "filled");
        fighters.settings.setWireframe(wireframe);
        // Cleared in each pass, because the checks on the first call and on the number of switch
        // calls hold for a single drawing only.
        drawing.renderer().clear();
        const PlayerCamera seen;
        viewAt(3.0f).view(seen.getCamera());

        const std::vector<RecordingRenderer::Call>& calls = drawing.renderer().calls();
        ASSERT_FALSE(calls.empty());
        const Camera& camera = seen.getCamera();
        EXPECT_EQ(calls.front().operation, "setViewMatrix");
        EXPECT_EQ(calls.front().matrix,
                  Matrix::lookAt(camera.getPosition(), camera.getFront(), camera.getUp()));

        std::vector<std::string> steps;
        for (const DrawnCall& drawn :
             drawnCalls(drawing.renderer(), {"triangle", "quadXY", "point", "line"})) {
            EXPECT_EQ(drawn.wireframe, wireframe);
            const std::string step = stepOf(drawn, explosionTexture);
            // Runs of the same step are kept once, so the number of triangles or sprites does not
            // matter. A step that is taken up again later gets a second entry and fails the
            // comparison, so interleaved drawing is noticed.
            if (steps.empty() || steps.back() != step) {
                steps.push_back(step);
            }
            if (step == "water") {
                EXPECT_FALSE(drawn.depthWrite);
                EXPECT_FALSE(drawn.call.material.alphaTest);
            }
            if (step == "walls") {
                EXPECT_FALSE(drawn.call.material.alphaTest);
            }
            if (step == "you are here" || step == "explosions") {
                EXPECT_FALSE(drawn.depthTest) << step;
            }
        }
        EXPECT_EQ(steps, (std::vector<std::string>{"walls", "sprites", "rings", "water", "you are here",
                                                   "status", "explosions"}));
        // The view must leave the switches as the next drawing expects them, whatever it used on
        // the way. When drawing filled, the wireframe switch is not called at all.
        EXPECT_FALSE(drawing.renderer().wireframe);
        EXPECT_FALSE(drawing.renderer().faceCulling);
        EXPECT_TRUE(drawing.renderer().depthWrite);
        EXPECT_EQ(drawing.renderer().blendFunc, Renderer::BlendFunc::None);
        EXPECT_EQ(drawing.renderer().count("enableWireframe"), wireframe ? 2u : 0u);
    }
}

TEST_F(WorldViewTest, NothingInFrontOfTheLevelShowsTheClearPartOfItsPicture)
{
    // Pictures are clear where they are black; a picture drawn neither masked
    // nor blended shows that as a black square. Only the walls fill their cells.
    World& world = fighters.getWorld();
    world.getExplosionList().add(Vector(3, 2, 0), 0.5f, 1.2f, Color::RED);
    world.getExplosionList().add(Vector(4, 2, 0), 0.2f, 0.5f, Color(0, 255, 0, 128));
    world.getBonusList().addBonus(Bonus(BonusType::PLUS_LIFE, 0, Vector(2, 2, 0.5f), Texture{7, 70}));
    world.getBonusList().addWeapon(LyingWeapon(fighters.player(0).getWeapon(), 3, 5.0f, 2.0f));
    world.getSpriteList().addSprite(spriteAt(3.0f, 0.6f));
    fighters.player(0).getBonusIndicator().set(4.0f, 1.0f);
    viewAt(0.0f).view(PlayerCamera().getCamera());

    const std::uint32_t explosionTexture = world.getResources().getExplosionTextures().front().id;
    std::size_t checked = 0;
    for (const DrawnCall& drawn : drawnCalls(drawing.renderer(), {"triangle", "quadXY"})) {
        const std::string step = stepOf(drawn, explosionTexture);
        // Walls and water are the exceptions: walls fill their cells completely, and water is
        // blended in its own way. Shapes without a texture have no picture that could be partly
        // clear.
        if (!drawn.call.textured || step == "walls" || step == "water") {
            continue;
        }
        ++checked;
        EXPECT_TRUE(drawn.call.material.alphaTest || drawn.blend == Renderer::BlendFunc::SrcAlpha)
            << step << " at " << drawn.call.vectors.at(0).x << ", " << drawn.call.vectors.at(0).y;
    }
    // Makes sure the loop really looked at a fair number of pictures; with nothing drawn it would
    // pass without checking anything.
    EXPECT_GT(checked, 6u);
}

TEST_F(WorldViewTest, YouAreHereCirclesShrinkAndGrowDuringTheFirstSecondOnly)
{
    struct Case
    {
        float timer;
        float scale;
    };
    // The timer starts at 3 and runs down three units a second.
    const Case cases[] = {{3.0f, 1.25f}, {2.0f, 0.75f}, {1.5f, 0.5f}, {0.5f, 1.0f}, {0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer);
        drawing.renderer().clear();
        viewAt(c.timer).view(PlayerCamera().getCamera());
        const std::vector<DrawnCall> lines = drawnCalls(drawing.renderer(), {"line"});
        if (c.scale == 0.0f) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        // Two fighters with 36 lines each. The test stops here on a wrong count, because the lines
        // are indexed below.
        ASSERT_EQ(lines.size(), 72u);
        for (std::size_t player = 0; player < 2; ++player) {
            const Vector centre = fighters.player(player).getCentre();
            for (std::size_t i = 0; i < 36; ++i) {
                const RecordingRenderer::Call& line = lines[36 * player + i].call;
                const float from = (i % 2 == 0 ? 0.95f : 1.05f) * c.scale;
                const float to = (i % 2 == 0 ? 1.05f : 0.95f) * c.scale;
                const float a = rad(10.0f * static_cast<float>(i));
                const float b = rad(10.0f * static_cast<float>(i + 1));
                EXPECT_NEAR(line.vectors[0].x, centre.x + from * std::cos(a), 1e-4f);
                EXPECT_NEAR(line.vectors[0].y, centre.y + from * std::sin(a), 1e-4f);
                EXPECT_NEAR(line.vectors[1].x, centre.x + to * std::cos(b), 1e-4f);
                EXPECT_NEAR(line.vectors[1].y, centre.y + to * std::sin(b), 1e-4f);
                EXPECT_FLOAT_EQ(line.vectors[1].z, 0.5f);
                EXPECT_FLOAT_EQ(line.numbers.at(0), 3.0f);
                EXPECT_EQ(line.color, Color::YELLOW);
                EXPECT_FALSE(lines[36 * player + i].depthTest);
            }
        }
    }
}

TEST_F(WorldViewTest, InvulnerableFightersWearATurningRing)
{
    // Round start leaves both invulnerable for 2 s; the first gets 11 more:
    // trunc(30 x 13) mod 360 = 30 degrees, the second trunc(30 x 2) = 60.
    fighters.player(0).setBonus(BonusType::INVULNERABILITY, 11.0f);
    viewAt(0.0f).view(PlayerCamera().getCamera());
    std::vector<RecordingRenderer::Call> rings;
    for (const RecordingRenderer::Call& point : drawing.renderer().calls("point")) {
        if (point.numbers.at(0) == 2.0f) {
            rings.push_back(point);
        }
    }
    ASSERT_EQ(rings.size(), 48u);
    const float starts[] = {30.0f, 60.0f};
    for (std::size_t player = 0; player < 2; ++player) {
        const Vector centre = fighters.player(player).getCentre();
        // Half the length of the collider's dimensions is the distance from its centre to a
        // corner, so the ring encloses the whole box.
        const float radius = 0.5f * fighters.player(player).getCollider().getDimensions().length();
        for (std::size_t i = 0; i < 24; ++i) {
            const RecordingRenderer::Call& point = rings[24 * player + i];
            // The 24 points are 15 degrees apart and go once round. Only the starting angle
            // differs between the fighters, as it follows the time their bonus has left.
            const float a = rad(starts[player] + 15.0f * static_cast<float>(i));
            EXPECT_NEAR(point.vectors[0].x, centre.x + radius * std::cos(a), 1e-4f);
            EXPECT_NEAR(point.vectors[0].y, centre.y + radius * std::sin(a), 1e-4f);
            EXPECT_FLOAT_EQ(point.vectors[0].z, 0.5f);
            EXPECT_EQ(point.color, Color::RED);
        }
    }

    // Once the second one's bonus has run out, only the first wears a ring.
    fighters.settle();
    drawing.renderer().clear();
    viewAt(0.0f).view(PlayerCamera().getCamera());
    // Read again after settle(), since the fighter may no longer stand where he did.
    const Vector centre = fighters.player(0).getCentre();
    std::size_t ringPoints = 0;
    for (const RecordingRenderer::Call& point : drawing.renderer().calls("point")) {
        if (point.numbers.at(0) == 2.0f) {
            ++ringPoints;
            // The other fighter started 5 units away, so a point within 1 unit of this centre
            // belongs to the first one's ring.
            EXPECT_LT((point.vectors[0] - centre).length(), 1.0f);
        }
    }
    EXPECT_EQ(ringPoints, 24u);
}

TEST_F(WorldViewTest, BackgroundFillsTheWindowUpright)
{
    const World& world = fighters.getWorld();
    viewAt(0.0f).background();
    const std::vector<RecordingRenderer::Call> quads = drawing.renderer().calls("quadXY");
    ASSERT_EQ(quads.size(), 1u);
    const RecordingRenderer::Call& quad = quads.front();
    EXPECT_EQ(quad.vectors[0], Vector::ZERO);
    EXPECT_EQ(quad.vectors[1], Vector(WIDTH, HEIGHT, 0));
    // The picture's coordinates start at 1 in height and run by -1 to 0, so the picture is turned
    // over as it is drawn, which puts it upright in the window.
    EXPECT_EQ(quad.vectors[2], Vector(0, 1, 0));
    EXPECT_EQ(quad.vectors[3], Vector(1, -1, 0));
    EXPECT_EQ(quad.material.texture, world.getResources().getBackgroundTextures().at(world.getBackground()));
    EXPECT_NE(quad.texture, 0u);
    EXPECT_EQ(quad.color, Color::WHITE);
    EXPECT_FALSE(quad.material.alphaTest);
}

TEST_F(WorldViewTest, SplitBoxAndCurtainCoverTheirViewport)
{
    const WorldView view = viewAt(0.0f);
    view.splitBox(PlayerView{202, 2, 396, 296});
    const std::vector<DrawnCall> box = drawnCalls(drawing.renderer(), {"quadXY"});
    ASSERT_EQ(box.size(), 1u);
    // The box is the view widened by 2 pixels on each side: 202 - 2 = 200 and 396 + 4 = 400. The
    // quad itself keeps the window's size, and the viewport shrinks it to the box.
    EXPECT_EQ(std::vector<int>(box[0].viewport, box[0].viewport + 4), (std::vector<int>{200, 0, 400, 300}));
    EXPECT_EQ(box[0].call.vectors[0], Vector::ZERO);
    EXPECT_EQ(box[0].call.vectors[1], Vector(WIDTH, HEIGHT, 0));
    EXPECT_EQ(box[0].call.color, Color::RED);

    // Without this the box's quad and its projection calls would be counted with the curtain's.
    drawing.renderer().clear();
    view.screenCurtain(Color(255, 0, 0, 128));
    const std::vector<DrawnCall> curtain = drawnCalls(drawing.renderer(), {"quadXY"});
    ASSERT_EQ(curtain.size(), 1u);
    EXPECT_EQ(curtain[0].call.vectors[1], Vector(WIDTH, HEIGHT, 0));
    EXPECT_EQ(curtain[0].call.color, Color(255, 0, 0, 128));
    EXPECT_EQ(curtain[0].blend, Renderer::BlendFunc::SrcAlpha);
    EXPECT_FALSE(curtain[0].depthTest);
    // Drawn flat, then back to the scene's projection.
    const std::vector<RecordingRenderer::Call> projections = drawing.renderer().calls("setProjectionMatrix");
    ASSERT_EQ(projections.size(), 2u);
    EXPECT_EQ(projections[0].matrix, Matrix::orthographic(0, WIDTH, 0, HEIGHT, -1, 1));
    // The cast comes before the division, giving 1.333; whole numbers would give 1 and a wrong
    // matrix to compare with.
    EXPECT_EQ(projections[1].matrix, Matrix::perspective(45.0f, float(WIDTH) / HEIGHT, 0.1f, 100.0f));
    EXPECT_EQ(drawing.renderer().blendFunc, Renderer::BlendFunc::None);
}

} // namespace
