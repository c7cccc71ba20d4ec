#pragma once

#include "base/Texture.h"
#include "base/math/Vector.h"
#include "world/Block.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Korvo {

// A corner of a level face. v = 0 is the top row of the picture.
struct Vertex
{
    // 1 for corners on an open water surface, which move with the waves.
    std::uint32_t flow = 0;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
};

// A textured quad of the level showing one of its block's animation frames.
struct Face
{
    const Block* block = nullptr;
    // Position in the block's list of texture indices.
    std::uint64_t frame = 0;
    // Burnt scenery shows texture 0 of the set instead of its block.
    bool hidden = false;
};

// Faces with their corners: face k owns vertices 4k to 4k + 3, drawn as the
// triangles (1, 2, 3) and (1, 3, 4).
class FaceList
{
public:
    static constexpr std::size_t CORNERS = 4;

    void clear();
    // The corners get the texture coordinates (0, 0), (0.99, 0), (0.99, 0.99)
    // and (0, 0.99) in this order; flows are per corner.
    void addFace(const Block& block, const Vector (&corners)[CORNERS], const std::uint32_t (&flows)[CORNERS]);

    std::size_t size() const { return faces.size(); }
    bool empty() const { return faces.empty(); }
    const std::vector<Face>& getFaces() const { return faces; }
    const std::vector<Vertex>& getVertices() const { return vertices; }
    std::vector<Vertex>& getVertices() { return vertices; }
    // The four corners of a face.
    const Vertex* getCorners(std::size_t face) const { return &vertices[CORNERS * face]; }
    // Ignored for a face beyond the list.
    void setHidden(std::size_t face, bool hidden);

    // The index into the texture set the face shows now: 0 when hidden, and
    // also for a block without texture frames.
    std::int32_t getTextureIndex(std::size_t face) const;
    void nextFrame();
    // Groups faces that show the same texture, so that consecutive faces
    // mostly share one; every face keeps its own corners.
    void optimize();

private:
    std::vector<Vertex> vertices;
    std::vector<Face> faces;
};

} // namespace Korvo
