/*
 * Checks the shapes that Renderer breaks down into triangles and lines, using the log of a
 * recording renderer. The log keeps a shape's own call at depth 0 and the calls it makes in turn
 * at depth 1, so a test sees both the request and its result. One table of quads drives the flat
 * and the textured test alike. The last test covers the recorder itself, on whose stored state and
 * log the others depend.
 */
#include "support/RecordingRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Korvo;

namespace {

// Position and size share no component, so a mixed-up axis shows in the result: the far ends are 1
// + 4 = 5, 2 + 5 = 7 and 3 + 6 = 9.
const Vector POSITION(1, 2, 3);
const Vector SIZE(4, 5, 6);
// A negative extent mirrors the image; it must reach the corners unchanged.
const Vector TEXTURE_POSITION(0.25f, 0.5f, 0);
// The far texture edge lies at 0.25 + 0.5 = 0.75 across and, because of the negative extent, at
// 0.5 - 0.25 = 0.25 down.
const Vector TEXTURE_SIZE(0.5f, -0.25f, 0);

struct QuadCase
{
    // Must equal the operation name in the renderer's log, since the tests look the call up by it;
    // it also labels failures.
    std::string name;
    std::function<void(Renderer&, const Color&)> flat;
    std::function<void(Renderer&, const Material&)> textured;
    // Corners A, B, C, D in the order TRIANGLES indexes them; texture[i] belongs to corner[i].
    Vector corner[4];
    Vector texture[4];
};

// Each quad ignores the size along its missing axis: quadXY stays at z = 3 although SIZE.z is 6.
// The second corner differs too: quadXY and quadYZ go along y first, quadXZ along x. In quadYZ the
// first texture coordinate follows z and the second follows y.
const QuadCase QUADS[] = {
    {"quadXY",
     [](Renderer& r, const Color& c) { r.quadXY(POSITION, SIZE, c); },
     [](Renderer& r, const Material& m) { r.quadXY(POSITION, SIZE, TEXTURE_POSITION, TEXTURE_SIZE, m); },
     {{1, 2, 3}, {1, 7, 3}, {5, 7, 3}, {5, 2, 3}},
     {{0.25f, 0.5f, 0}, {0.25f, 0.25f, 0}, {0.75f, 0.25f, 0}, {0.75f, 0.5f, 0}}},
    {"quadXZ",
     [](Renderer& r, const Color& c) { r.quadXZ(POSITION, SIZE, c); },
     [](Renderer& r, const Material& m) { r.quadXZ(POSITION, SIZE, TEXTURE_POSITION, TEXTURE_SIZE, m); },
     {{1, 2, 3}, {5, 2, 3}, {5, 2, 9}, {1, 2, 9}},
     {{0.25f, 0.5f, 0}, {0.75f, 0.5f, 0}, {0.75f, 0.25f, 0}, {0.25f, 0.25f, 0}}},
    {"quadYZ",
     [](Renderer& r, const Color& c) { r.quadYZ(POSITION, SIZE, c); },
     [](Renderer& r, const Material& m) { r.quadYZ(POSITION, SIZE, TEXTURE_POSITION, TEXTURE_SIZE, m); },
     {{1, 2, 3}, {1, 7, 3}, {1, 7, 9}, {1, 2, 9}},
     {{0.25f, 0.5f, 0}, {0.25f, 0.25f, 0}, {0.75f, 0.25f, 0}, {0.75f, 0.5f, 0}}},
};

// The two triangles of a quad are A-B-C and A-C-D.
constexpr int TRIANGLES[2][3] = {{0, 1, 2}, {0, 2, 3}};

} // namespace

TEST(RendererTest, FlatQuadsAreTwoTrianglesOverTheirCorners)
{
    for (const QuadCase& q : QUADS) {
        RecordingRenderer renderer;
        q.flat(renderer, Color::RED);

        const auto& calls = renderer.calls();
        // The quad's own call and its two triangles. Asserted, because the loop below indexes the
        // log directly.
        ASSERT_EQ(calls.size(), 3u) << q.name;
        EXPECT_EQ(calls[0].operation, q.name);
        EXPECT_EQ(calls[0].depth, 0);
        for (int t = 0; t < 2; ++t) {
            const auto& call = calls[1 + t];
            EXPECT_EQ(call.operation, "triangle") << q.name;
            EXPECT_EQ(call.depth, 1) << q.name;
            EXPECT_FALSE(call.textured) << q.name;
            EXPECT_EQ(call.color, Color::RED) << q.name;
            ASSERT_EQ(call.vectors.size(), 3u) << q.name;
            for (int v = 0; v < 3; ++v) {
                EXPECT_EQ(call.vectors[v], q.corner[TRIANGLES[t][v]])
                    << q.name << " triangle " << t << " vertex " << v;
            }
        }
    }
}

TEST(RendererTest, TexturedQuadsCarryTheirTextureCoordinates)
{
    const Material material{Texture{7, 42}, Color(10, 20, 30, 40), true};
    for (const QuadCase& q : QUADS) {
        RecordingRenderer renderer;
        q.textured(renderer, material);

        const auto triangles = renderer.calls("triangle");
        ASSERT_EQ(renderer.count(q.name), 1u) << q.name;
        ASSERT_EQ(triangles.size(), 2u) << q.name;
        for (int t = 0; t < 2; ++t) {
            const auto& call = triangles[t];
            EXPECT_TRUE(call.textured) << q.name;
            EXPECT_EQ(call.texture, 42u) << q.name;
            EXPECT_EQ(call.color, material.color) << q.name;
            EXPECT_TRUE(call.material.alphaTest) << q.name;
            ASSERT_EQ(call.vectors.size(), 6u) << q.name;
            for (int v = 0; v < 3; ++v) {
                const int corner = TRIANGLES[t][v];
                // A textured triangle logs position and texture coordinate in turn, so vertex 1
                // has its position at index 2 and its texture coordinate at 3.
                EXPECT_EQ(call.vectors[2 * v], q.corner[corner])
                    << q.name << " triangle " << t << " vertex " << v;
                EXPECT_EQ(call.vectors[2 * v + 1], q.texture[corner])
                    << q.name << " triangle " << t << " texture " << v;
            }
        }
    }
}

TEST(RendererTest, QuadXYIsClockwiseSeenFromPositiveZ)
{
    // Front faces are the clockwise ones, so a quad facing the viewer must wind that way.
    RecordingRenderer renderer;
    renderer.quadXY(Vector(0, 0, 0), Vector(2, 1, 0), Color::WHITE);
    for (const auto& call : renderer.calls("triangle")) {
        // For the first triangle, (0,1,0) x (2,1,0) has z = 0 * 1 - 1 * 2 = -2. Clockwise winding
        // seen from positive z gives a negative z.
        const Vector normal = (call.vectors[1] - call.vectors[0]).cross(call.vectors[2] - call.vectors[0]);
        EXPECT_LT(normal.z, 0.0f);
    }
}

TEST(RendererTest, FrameIsFourLinesWithItsOuterCornersAtDepthZero)
{
    RecordingRenderer renderer;
    renderer.frame(Vector(1, 2, 3), Vector(4, 5, 9), 2.0f, Color::BLUE);

    ASSERT_EQ(renderer.count("frame"), 1u);
    const auto lines = renderer.calls("line");
    ASSERT_EQ(lines.size(), 4u);
    // A closed loop in which only the starting corner keeps the given z of 3. The other three lie
    // at 0, and the size's z of 9 must show up nowhere.
    const Vector expected[4][2] = {
        {{1, 2, 3}, {1, 7, 0}}, {{1, 7, 0}, {5, 7, 0}}, {{5, 7, 0}, {5, 2, 0}}, {{5, 2, 0}, {1, 2, 3}}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[i].vectors[0], expected[i][0]) << "line " << i;
        EXPECT_EQ(lines[i].vectors[1], expected[i][1]) << "line " << i;
        EXPECT_EQ(lines[i].numbers, std::vector<float>{2.0f}) << "line " << i;
        EXPECT_EQ(lines[i].color, Color::BLUE) << "line " << i;
        EXPECT_EQ(lines[i].depth, 1) << "line " << i;
    }
}

TEST(RendererTest, RecordingRendererKeepsTheStateItWasGiven)
{
    RecordingRenderer renderer;
    EXPECT_EQ(renderer.getViewMatrix(), Matrix::IDENTITY);

    const Matrix view = Matrix::translate(1, 2, 3);
    const Matrix model = Matrix::scale(2, 2, 2);
    // View and model get different values, so storing one in place of the other would show; the
    // projection is never set and must stay identity.
    renderer.setModelMatrix(model);
    renderer.setViewMatrix(view);
    EXPECT_EQ(renderer.getViewMatrix(), view);
    EXPECT_EQ(renderer.getModelMatrix(), model);
    EXPECT_EQ(renderer.getProjectionMatrix(), Matrix::IDENTITY);

    // Eight bytes are the 2 x 1 image at four bytes a pixel; the second texture needs only the
    // first four.
    const std::uint8_t pixels[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const std::uint32_t first = renderer.createTexture(2, 1, pixels, 1, TextureFilter::Linear, true);
    const std::uint32_t second = renderer.createTexture(1, 1, pixels, 1, TextureFilter::Nearest, false);
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    // Asserted before the lookups, because indexing a map with a missing key would add an entry.
    // For the same reason the freed texture is checked with count.
    ASSERT_EQ(renderer.textures.count(first), 1u);
    EXPECT_EQ(renderer.textures[first].pixels, std::vector<std::uint8_t>(pixels, pixels + 8));
    EXPECT_TRUE(renderer.textures[first].clamp);

    renderer.setTextureFilter(second, TextureFilter::Linear);
    EXPECT_EQ(renderer.textures[second].filter, TextureFilter::Linear);
    renderer.freeTexture(first);
    EXPECT_EQ(renderer.textures.count(first), 0u);
    EXPECT_EQ(renderer.textures.size(), 1u);

    renderer.setBlendFunc(Renderer::BlendFunc::SrcAlpha);
    renderer.enableDepthTest(true);
    EXPECT_EQ(renderer.blendFunc, Renderer::BlendFunc::SrcAlpha);
    EXPECT_TRUE(renderer.depthTest);
    // Switches must enter the log as well as the public fields, since drawnCalls replays them from
    // there.
    EXPECT_EQ(renderer.calls().back().operation, "enableDepthTest");
    EXPECT_TRUE(renderer.calls().back().flag);
}
