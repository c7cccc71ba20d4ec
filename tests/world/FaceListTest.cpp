#include "world/FaceList.h"
#include "support/SceneryLevels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Korvo;

namespace {

const std::vector<Block>& blocks = SceneryLevels::blocks();

// A flat face at (x, 0) showing the block's texture; x tells the faces apart.
void addAt(FaceList& list, std::size_t block, float x)
{
    const Vector corners[4] = {{x, 1, 0}, {x + 1, 1, 0}, {x + 1, 0, 0}, {x, 0, 0}};
    const std::uint32_t flows[4] = {0, 0, 0, 0};
    list.addFace(blocks[block], corners, flows);
}

// The faces' x positions in list order, checking that every face kept its own corners.
std::vector<int> order(const FaceList& list)
{
    std::vector<int> xs;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Vertex* c = list.getCorners(i);
        EXPECT_EQ(c[1].x, c[0].x + 1);
        EXPECT_EQ(c[2].x, c[0].x + 1);
        EXPECT_EQ(c[3].x, c[0].x);
        xs.push_back(static_cast<int>(c[0].x));
    }
    return xs;
}

} // namespace

TEST(FaceListTest, AddFaceGivesTheCornersTheirTextureCoordinates)
{
    FaceList list;
    const Vector corners[4] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}};
    const std::uint32_t flows[4] = {1, 0, 1, 0};
    list.addFace(blocks[1], corners, flows);
    ASSERT_EQ(list.size(), 1u);
    ASSERT_EQ(list.getVertices().size(), 4u);
    const float u[4] = {0, 0.99f, 0.99f, 0};
    const float v[4] = {0, 0, 0.99f, 0.99f};
    for (int i = 0; i < 4; ++i) {
        const Vertex& vertex = list.getVertices()[i];
        EXPECT_EQ(Vector(vertex.x, vertex.y, vertex.z), corners[i]);
        EXPECT_EQ(vertex.flow, flows[i]);
        EXPECT_EQ(vertex.u, u[i]);
        EXPECT_EQ(vertex.v, v[i]);
    }
    EXPECT_EQ(list.getFaces()[0].block, &blocks[1]);
    EXPECT_EQ(list.getFaces()[0].frame, 0u);
    EXPECT_FALSE(list.getFaces()[0].hidden);
}

TEST(FaceListTest, OptimizeGroupsFacesByTheirCurrentTexture)
{
    // Blocks 1 and 5 show textures 1 and 7; a match found at the insertion
    // point stays there and is pushed back by the next match.
    struct Case
    {
        std::vector<std::size_t> blockOfFace;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {{1, 5, 1, 5}, {0, 2, 1, 3}},
        {{1, 1, 5, 1}, {0, 3, 1, 2}},
        {{1, 1, 1, 1, 1}, {0, 2, 4, 3, 1}},
        {{5, 1, 1, 5, 1, 5}, {0, 3, 5, 1, 2, 4}},
        {{1}, {0}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        FaceList list;
        for (std::size_t i = 0; i < c.blockOfFace.size(); ++i) {
            addAt(list, c.blockOfFace[i], static_cast<float>(i));
        }
        list.optimize();
        EXPECT_EQ(order(list), c.expected);
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list.getFaces()[i].block, &blocks[c.blockOfFace[c.expected[i]]]);
        }
    }
}

TEST(FaceListTest, OptimizeMatchesThePlainPassesOnLongMixedLists)
{
    // The passes written out plainly, one scan per face: the grouping must
    // give exactly their order, also for long runs of one texture.
    const auto plainOrder = [](std::vector<std::int32_t> texture) {
        std::vector<int> xs(texture.size());
        for (std::size_t i = 0; i < xs.size(); ++i) {
            xs[i] = static_cast<int>(i);
        }
        for (std::size_t i = 0; i < texture.size(); ++i) {
            std::size_t j = i + 1;
            for (std::size_t b = i + 2; b < texture.size(); ++b) {
                if (texture[b] == texture[i]) {
                    std::swap(texture[b], texture[j]);
                    std::swap(xs[b], xs[j]);
                    ++j;
                }
            }
        }
        return xs;
    };
    const std::size_t kinds[] = {1, 5, 0};
    std::uint32_t seed = 12345;
    for (int round = 0; round < 200; ++round) {
        seed = seed * 1103515245u + 12345u;
        const std::size_t length = seed % 90;
        FaceList list;
        std::vector<std::int32_t> texture;
        for (std::size_t i = 0; i < length; ++i) {
            seed = seed * 1103515245u + 12345u;
            // Mostly one texture, as in a level full of water.
            const std::size_t block = kinds[(seed >> 16) % 7 < 4 ? 0 : (seed >> 16) % 3];
            addAt(list, block, static_cast<float>(i));
            texture.push_back(list.getTextureIndex(i));
        }
        list.optimize();
        EXPECT_EQ(order(list), plainOrder(texture)) << "round " << round;
    }
}

TEST(FaceListTest, HiddenFacesAndBlocksWithoutFramesCountAsTextureZero)
{
    FaceList list;
    addAt(list, 1, 0);
    addAt(list, 0, 1); // texture 0
    addAt(list, 1, 2);
    addAt(list, 12, 3); // no frames at all
    addAt(list, 5, 4);
    list.setHidden(4, true);
    list.setHidden(99, true);
    EXPECT_EQ(list.getTextureIndex(3), 0);
    EXPECT_EQ(list.getTextureIndex(4), 0);

    list.optimize();
    std::vector<std::int32_t> textures;
    for (std::size_t i = 0; i < list.size(); ++i) {
        textures.push_back(list.getTextureIndex(i));
    }
    EXPECT_EQ(textures, (std::vector<std::int32_t>{1, 1, 0, 0, 0}));
    // The hidden face keeps its mark and its corners when it moves.
    std::vector<int> hidden;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list.getFaces()[i].hidden) {
            hidden.push_back(static_cast<int>(list.getCorners(i)[0].x));
        }
    }
    EXPECT_EQ(hidden, std::vector<int>{4});
}

TEST(FaceListTest, NextFrameCyclesThroughTheBlocksFrames)
{
    FaceList list;
    addAt(list, 1, 0);  // one frame
    addAt(list, 2, 1);  // frames 2, 3, 4
    addAt(list, 12, 2); // no frames
    std::vector<std::int32_t> still, cycling;
    for (int step = 0; step < 4; ++step) {
        still.push_back(list.getTextureIndex(0));
        cycling.push_back(list.getTextureIndex(1));
        EXPECT_EQ(list.getFaces()[2].frame, 0u);
        list.nextFrame();
    }
    EXPECT_EQ(still, (std::vector<std::int32_t>{1, 1, 1, 1}));
    EXPECT_EQ(cycling, (std::vector<std::int32_t>{2, 3, 4, 2}));
}
