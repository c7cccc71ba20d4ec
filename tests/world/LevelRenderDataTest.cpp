/*
 * Checks the faces that are generated from a level's blocks, kept in separate lists for walls,
 * decorations and water, and how they change afterwards. Small levels are written as rows of
 * characters, top row first, while y counts upwards from the last row. After generateFaces(),
 * update() advances picture frames and waves, and generateWater() rebuilds the water alone. Face
 * counts, corner positions and flow flags are compared with values worked out by hand.
 */
#include "world/LevelRenderData.h"
#include "base/math/Math.h"
#include "support/SceneryLevels.h"
#include "world/Level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace Korvo;
using SceneryLevels::grid;

namespace {

using Corners = std::vector<Vector>;

Corners corners(const FaceList& list, std::size_t face)
{
    const Vertex* c = list.getCorners(face);
    return {{c[0].x, c[0].y, c[0].z},
            {c[1].x, c[1].y, c[1].z},
            {c[2].x, c[2].y, c[2].z},
            {c[3].x, c[3].y, c[3].z}};
}

// One number per corner, in corner order: 1 where the waves move the corner, 0 where it stays put.
std::vector<std::uint32_t> flows(const FaceList& list, std::size_t face)
{
    const Vertex* c = list.getCorners(face);
    return {c[0].flow, c[1].flow, c[2].flow, c[3].flow};
}

// The level is declared first so that it is destroyed after the data built on it. Holding both by
// pointer keeps their addresses the same when the struct is returned or moved.
struct Faces
{
    std::unique_ptr<Level> level;
    std::unique_ptr<LevelRenderData> data;
};

Faces build(const std::vector<std::string>& rows)
{
    Faces faces{grid(rows), nullptr};
    faces.data = std::make_unique<LevelRenderData>(*faces.level, 0.328f, 0.1f);
    faces.data->generateFaces();
    return faces;
}

} // namespace

TEST(LevelRenderDataTest, ASingleWallHasFiveFacesAndNoBack)
{
    const Faces faces = build({"...", ".#.", "..."});
    const FaceList& walls = faces.data->getWalls();
    ASSERT_EQ(walls.size(), 5u);
    EXPECT_TRUE(faces.data->getSprites().empty());
    EXPECT_TRUE(faces.data->getWater().empty());

    // Corners run clockwise as seen from outside the block; for the front that is top left, top
    // right, bottom right, bottom left.
    const Corners front = {{1, 2, 1}, {2, 2, 1}, {2, 1, 1}, {1, 1, 1}};
    const Corners left = {{1, 2, 0}, {1, 2, 1}, {1, 1, 1}, {1, 1, 0}};
    const Corners right = {{2, 2, 1}, {2, 2, 0}, {2, 1, 0}, {2, 1, 1}};
    const Corners top = {{1, 2, 1}, {1, 2, 0}, {2, 2, 0}, {2, 2, 1}};
    const Corners bottom = {{1, 1, 1}, {2, 1, 1}, {2, 1, 0}, {1, 1, 0}};
    // Made front, left, right, top, bottom; all show one texture, and grouping
    // pushes each match standing at the insertion point further back.
    const std::vector<Corners> expected = {front, right, bottom, top, left};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(corners(walls, i), expected[i]) << "face " << i;
        EXPECT_EQ(flows(walls, i), (std::vector<std::uint32_t>{0, 0, 0, 0}));
    }
}

TEST(LevelRenderDataTest, WallFacesExistOnlyWhereNoWallIsBeside)
{
    struct Case
    {
        std::vector<std::string> rows;
        std::size_t walls;
    };
    // Each count is one front per wall plus one face per open side, so three in a row give 3 + 8 =
    // 11.
    const Case cases[] = {
        {{"#"}, 5},                    // the edges of the level are open
        {{"....", ".##.", "...."}, 8}, // two side by side
        {{"##", "##"}, 12},            // four fronts and eight edges
        {{"###", "###", "###"}, 21},   // nothing inside
        {{"#3#"}, 11},                 // walls of different blocks still join
        {{"#.#"}, 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(build(c.rows).data->getWalls().size(), c.walls) << c.rows[0];
    }
}

TEST(LevelRenderDataTest, DecorationsGetOneFlatFacePerDepthInCellOrder)
{
    // Rows from the bottom up, each from the left; all textures differ, so
    // grouping keeps the order.
    const Faces faces = build({"^&#", "fbx", "qk~"});
    const FaceList& sprites = faces.data->getSprites();
    struct Expected
    {
        float x, y, z;
    };
    // Seven decorated cells give eight faces, because the one at (2, 1) has two depths and lists
    // the nearer, z = 1, first.
    const Expected expected[] = {{0, 0, 0.75f}, {1, 0, 0.25f}, {0, 1, 1},     {1, 1, 0},
                                 {2, 1, 1},     {2, 1, 0},     {0, 2, 0.25f}, {1, 2, 0.25f}};
    ASSERT_EQ(sprites.size(), 8u);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const Expected& e = expected[i];
        EXPECT_EQ(
            corners(sprites, i),
            (Corners{{e.x, e.y + 1, e.z}, {e.x + 1, e.y + 1, e.z}, {e.x + 1, e.y, e.z}, {e.x, e.y, e.z}}))
            << "face " << i;
    }
    EXPECT_EQ(faces.data->getWalls().size(), 5u);
    // The single water cell has a front, a back and a surface, and no side faces.
    EXPECT_EQ(faces.data->getWater().size(), 3u);
}

TEST(LevelRenderDataTest, OnlyTheTopOfAWaterColumnMoves)
{
    const Faces faces = build({".", "~", "~"});
    const FaceList& water = faces.data->getWater();
    // Two faces for the lower block, front and back, and three for the upper one, which also has
    // the surface.
    ASSERT_EQ(water.size(), 5u);
    int surfaces = 0;
    for (std::size_t i = 0; i < water.size(); ++i) {
        const Corners c = corners(water, i);
        // The faces are told apart by height, so the test does not depend on their order in the
        // list.
        const bool lower = std::all_of(c.begin(), c.end(), [](const Vector& v) { return v.y <= 1; });
        const bool surface = std::all_of(c.begin(), c.end(), [](const Vector& v) { return v.y == 2; });
        if (lower) {
            EXPECT_EQ(flows(water, i), (std::vector<std::uint32_t>{0, 0, 0, 0}));
        } else if (surface) {
            ++surfaces;
            EXPECT_EQ(c, (Corners{{0, 2, 1}, {0, 2, 0}, {1, 2, 0}, {1, 2, 1}}));
            EXPECT_EQ(flows(water, i), (std::vector<std::uint32_t>{1, 1, 1, 1}));
        } else {
            // Front and back of the upper block: the two top corners follow the waves, the two
            // bottom ones stay at the joint with the block below.
            EXPECT_EQ(flows(water, i), (std::vector<std::uint32_t>{1, 1, 0, 0}));
            EXPECT_TRUE(c[0].z == c[1].z && (c[0].z == 0 || c[0].z == 1));
        }
    }
    EXPECT_EQ(surfaces, 1);
    // One entry per moving corner: four on the surface and two each on front and back.
    EXPECT_EQ(faces.data->getWaterList().getEntries().size(), 8u);
}

TEST(LevelRenderDataTest, AWaterfallMovesItsFootOnlyAboveWater)
{
    struct Case
    {
        std::vector<std::string> rows;
        std::vector<std::uint32_t> flows;
    };
    // The foot is corners 2 and 3. It moves with the water below it, but stays still above an
    // empty cell or at the bottom edge of the level.
    const Case cases[] = {
        {{"|", "~"}, {0, 0, 1, 1}},
        {{"|", "."}, {0, 0, 0, 0}},
        {{"|"}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Faces faces = build(c.rows);
        const FaceList& water = faces.data->getWater();
        bool found = false;
        for (std::size_t i = 0; i < water.size(); ++i) {
            // The water block shares this list, so the waterfall's face is picked by its block
            // type.
            if (water.getFaces()[i].block->getType() == Block::Type::WATERFALL) {
                const float y = static_cast<float>(c.rows.size() - 1);
                EXPECT_EQ(corners(water, i),
                          (Corners{{0, y + 1, 0.75f}, {1, y + 1, 0.75f}, {1, y, 0.75f}, {0, y, 0.75f}}));
                EXPECT_EQ(flows(water, i), c.flows);
                found = true;
            }
        }
        EXPECT_TRUE(found);
    }
}

TEST(LevelRenderDataTest, FramesStepWhenTheTimerPassesTheFrameTime)
{
    const Faces faces = build({"3~f"});
    std::vector<std::int32_t> shown;
    // With a frame time of 0.328, one step of 0.2 is too short and two make 0.4, so the picture
    // changes on the second and fourth.
    for (int step = 0; step < 4; ++step) {
        faces.data->update(0.2f);
        shown.push_back(faces.data->getWalls().getTextureIndex(0));
    }
    // The timer restarts from 0, so the frame time is passed every second step.
    EXPECT_EQ(shown, (std::vector<std::int32_t>{2, 3, 3, 4}));
    EXPECT_EQ(faces.data->getWater().getFaces()[0].frame, 0u);
    EXPECT_EQ(faces.data->getSprites().getFaces()[0].frame, 0u);
}

TEST(LevelRenderDataTest, WavesRunAlongTheOpenSurface)
{
    Faces faces = build({"~~"});
    faces.data->update(0.5f);
    const WaterList& waves = faces.data->getWaterList();
    // The phase is in degrees and grows by 122 per second: 0.5 s gives 61.
    EXPECT_FLOAT_EQ(waves.getPhase(), 61.0f);
    EXPECT_EQ(waves.getWaveHeight(), 0.1f);
    const std::vector<Vertex>& vertices = faces.data->getWater().getVertices();
    ASSERT_EQ(waves.getEntries().size(), 16u);
    // An entry holds the index of a moving vertex and its height at rest; two open blocks with
    // eight each make 16.
    for (const WaterList::Entry& entry : waves.getEntries()) {
        const Vertex& vertex = vertices[entry.vertex];
        EXPECT_FLOAT_EQ(entry.baseY, 0.9f);
        // Rest height is 1 less the wave height, so a crest just reaches the top of the cell. At x
        // = 0 the angle is 61 degrees and y is about 0.987. The angle depends on x alone, so
        // corners that meet at x = 1 move together.
        const double expected = 0.9 + 0.1 * std::sin((vertex.x * 60.0 + 61.0) * Math::Pi / 180.0);
        EXPECT_NEAR(vertex.y, expected, 1e-6);
    }

    faces.data->update(2.5f);
    // 3 s in all make 366 degrees, which wraps to 6.
    EXPECT_FLOAT_EQ(waves.getPhase(), 6.0f);
}

TEST(LevelRenderDataTest, RisingWaterRebuildsOnlyTheWater)
{
    Faces faces = build({"f..", "...", "~#~"});
    EXPECT_EQ(faces.data->getWater().size(), 6u);
    const std::vector<Vertex> walls = faces.data->getWalls().getVertices();
    // A mark on the only decoration; it would be lost if the decorations were generated anew.
    faces.data->getSprites().setHidden(0, true);

    faces.level->raiseWater();
    // The level and its faces are separate, so the faces must be rebuilt after the water has
    // risen.
    faces.data->generateWater();
    // Two covered blocks with front and back, three open ones with a surface too.
    EXPECT_EQ(faces.data->getWater().size(), 13u);
    EXPECT_EQ(faces.data->getWaterList().getEntries().size(), 3u * 8u);
    EXPECT_EQ(faces.data->getWalls().getVertices().size(), walls.size());
    EXPECT_TRUE(faces.data->getSprites().getFaces()[0].hidden);
}
