#include "world/FaceList.h"

#include <deque>
#include <utility>

namespace Korvo {

namespace {

const float TEXTURE_END = 0.99f;
const float CORNER_U[FaceList::CORNERS] = {0.0f, TEXTURE_END, TEXTURE_END, 0.0f};
const float CORNER_V[FaceList::CORNERS] = {0.0f, 0.0f, TEXTURE_END, TEXTURE_END};

} // namespace

void FaceList::clear()
{
    vertices.clear();
    faces.clear();
}

void FaceList::addFace(const Block& block, const Vector (&corners)[CORNERS],
                       const std::uint32_t (&flows)[CORNERS])
{
    for (std::size_t i = 0; i < CORNERS; ++i) {
        vertices.push_back({flows[i], corners[i].x, corners[i].y, corners[i].z, CORNER_U[i], CORNER_V[i]});
    }
    Face face;
    face.block = &block;
    faces.push_back(face);
}

void FaceList::setHidden(std::size_t face, bool hidden)
{
    if (face < faces.size()) {
        faces[face].hidden = hidden;
    }
}

std::int32_t FaceList::getTextureIndex(std::size_t face) const
{
    const Face& f = faces[face];
    if (f.hidden) {
        return 0;
    }
    const std::vector<std::int32_t>& frames = f.block->getAnimations();
    return f.frame < frames.size() ? frames[f.frame] : 0;
}

void FaceList::nextFrame()
{
    for (Face& face : faces) {
        const std::uint64_t next = face.frame + 1;
        face.frame = next < face.block->getAnimations().size() ? next : 0;
    }
}

void FaceList::optimize()
{
    // The reordering runs on texture indices and face numbers only; faces and
    // corners are moved once at the end.
    const std::size_t n = faces.size();
    std::vector<std::int32_t> texture(n);
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i) {
        texture[i] = getTextureIndex(i);
        order[i] = i;
    }
    // For each face i, the later faces of its texture move up behind it one by
    // one; a match already standing right after i (the follower) does not
    // count, so the next one takes its place and pushes it further back.
    // Once a texture's faces stand behind i, the passes of the faces i + 1 ...
    // only turn that run (with the follower, wherever it was pushed, as its
    // last place): each moves the run's first face to its end. The turns are
    // played on a queue, so the work grows with faces times textures, not
    // with the square of the faces, which a level full of water made minutes.
    std::deque<std::size_t> run;
    for (std::size_t i = 0; i < n;) {
        const std::int32_t a = texture[i];
        const bool follower = i + 1 < n && texture[i + 1] == a;
        std::size_t followerAt = i + 1;
        std::size_t j = i + 1;
        for (std::size_t b = i + 2; b < n; ++b) {
            if (texture[b] == a) {
                if (followerAt == j) {
                    followerAt = b;
                }
                std::swap(texture[b], texture[j]);
                std::swap(order[b], order[j]);
                ++j;
            }
        }
        if (j < i + 3) {
            ++i;
            continue;
        }
        // The passes of faces i + 1 to j - 2, all showing a.
        run.assign(order.begin() + static_cast<std::ptrdiff_t>(i + 2),
                   order.begin() + static_cast<std::ptrdiff_t>(j));
        if (follower) {
            run.push_back(order[followerAt]);
        }
        for (std::size_t at = i + 2; at < j; ++at) {
            if (run.size() >= 2) {
                run.push_back(run.front());
                run.pop_front();
            }
            order[at] = run.front();
            run.pop_front();
        }
        if (follower) {
            order[followerAt] = run.front();
        }
        i = j - 1;
    }

    std::vector<Face> sortedFaces;
    std::vector<Vertex> sortedVertices;
    sortedFaces.reserve(n);
    sortedVertices.reserve(vertices.size());
    for (std::size_t k : order) {
        sortedFaces.push_back(faces[k]);
        sortedVertices.insert(sortedVertices.end(),
                              vertices.begin() + static_cast<std::ptrdiff_t>(CORNERS * k),
                              vertices.begin() + static_cast<std::ptrdiff_t>(CORNERS * (k + 1)));
    }
    faces = std::move(sortedFaces);
    vertices = std::move(sortedVertices);
}

} // namespace Korvo
