#include "view/DepthQuads.h"

#include "support/FighterWorld.h"
#include "support/SceneryLevels.h"
#include "world/FaceList.h"
#include "world/LevelRenderData.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Korvo;
using namespace Korvo::Testing;

namespace {

Vector cross(const Vector& a, const Vector& b)
{
    return Vector(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

Vector normalOf(const DepthQuads::Quad& q)
{
    return cross(q[1] - q[0], q[2] - q[0]);
}

bool sameDirection(const Vector& a, const Vector& b)
{
    const Vector c = cross(a, b);
    return c.x == 0.0f && c.y == 0.0f && c.z == 0.0f && a.x * b.x + a.y * b.y + a.z * b.z > 0.0f;
}

float area(const DepthQuads::Quad& q)
{
    const Vector n = cross(q[1] - q[0], q[3] - q[0]);
    return std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
}

// Whether a point of a quad's plane lies strictly inside the axis-aligned quad.
bool inside(const DepthQuads::Quad& q, const Vector& p)
{
    Vector low = q[0];
    Vector high = q[0];
    for (const Vector& c : q) {
        low = Vector(std::min(low.x, c.x), std::min(low.y, c.y), std::min(low.z, c.z));
        high = Vector(std::max(high.x, c.x), std::max(high.y, c.y), std::max(high.z, c.z));
    }
    auto within = [](float v, float a, float b) { return a == b ? v == a : v > a && v < b; };
    return within(p.x, low.x, high.x) && within(p.y, low.y, high.y) && within(p.z, low.z, high.z);
}

// The merged quads stand for the same surface, facing the same way, as the
// level's wall faces: each face's middle lies in exactly one quad that faces
// as it does, and no quad covers more than the faces do.
TEST(DepthQuadsTest, MergedWallsCoverExactlyTheFacesFacingTheSameWay)
{
    const std::vector<std::vector<std::string>> levels = {
        {"########", "#......#", "#.##...#", "#..##..#", "########"},
        {"#.#.#", ".#.#.", "#.#.#"},
        {"...", ".#.", "..."},
    };
    for (const auto& rows : levels) {
        SCOPED_TRACE(rows.front());
        FighterWorld fighters(rows, 1);
        const FaceList& walls = fighters.getWorld().getLevelRenderData().getWalls();
        const std::vector<DepthQuads::Quad> quads = DepthQuads::merge(walls);
        float covered = 0.0f;
        for (const DepthQuads::Quad& quad : quads) {
            covered += area(quad);
        }
        EXPECT_FLOAT_EQ(covered, static_cast<float>(walls.size()));
        for (std::size_t i = 0; i < walls.size(); ++i) {
            const Vertex* c = walls.getCorners(i);
            const DepthQuads::Quad face = {Vector(c[0].x, c[0].y, c[0].z), Vector(c[1].x, c[1].y, c[1].z),
                                           Vector(c[2].x, c[2].y, c[2].z), Vector(c[3].x, c[3].y, c[3].z)};
            const Vector middle = (face[0] + face[2]) * 0.5f;
            int holders = 0;
            for (const DepthQuads::Quad& quad : quads) {
                holders += inside(quad, middle) && sameDirection(normalOf(quad), normalOf(face)) ? 1 : 0;
            }
            EXPECT_EQ(holders, 1) << "face " << i;
        }
    }
}

TEST(DepthQuadsTest, AWallOfBlocksBecomesAFewQuads)
{
    FighterWorld fighters({"##########", "##########", "##########"}, 1);
    // One front, and one strip each for the four sides.
    EXPECT_EQ(DepthQuads::merge(fighters.getWorld().getLevelRenderData().getWalls()).size(), 5u);
}

// A face that is no unit square of the grid is drawn as it is.
TEST(DepthQuadsTest, OddFacesStayAsTheyAre)
{
    FaceList faces;
    const Vector corners[4] = {{0.5f, 1, 1}, {2, 1, 1}, {2, 0, 1}, {0.5f, 0, 1}};
    const std::uint32_t flows[4] = {0, 0, 0, 0};
    faces.addFace(SceneryLevels::blocks()[1], corners, flows);
    const std::vector<DepthQuads::Quad> quads = DepthQuads::merge(faces);
    ASSERT_EQ(quads.size(), 1u);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(quads[0][k].x, corners[k].x);
        EXPECT_EQ(quads[0][k].y, corners[k].y);
        EXPECT_EQ(quads[0][k].z, corners[k].z);
    }
}

} // namespace
