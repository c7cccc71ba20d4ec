/*
 * Merges unit faces into larger rectangles in three stages. Each face is first reduced to a cell
 * in a plane plus a pattern of corner offsets, and faces with the same pattern and plane form a
 * group. In each group, neighbouring cells of a row join into runs, and equal runs in consecutive
 * rows join into rectangles. The pattern, scaled to the rectangle's size, then gives the corners
 * back in their first order. Faces that do not fit the unit grid bypass all this and are copied.
 */
#include "view/DepthQuads.h"

#include "world/FaceList.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

namespace Korvo {

namespace {

float component(const Vector& v, int axis)
{
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

void setComponent(Vector& v, int axis, float value)
{
    (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
}

// A unit face: its lowest corner, the plane it lies in, and which corner
// stands one step along which axis from there.
struct UnitFace
{
    // 0 or 1 for each corner and axis, counted from low.
    int offsets[FaceList::CORNERS][3];
    int planeAxis;
    Vector low;
};

// On false the face is only partly filled in and must not be used.
bool unitFace(const Vertex* corners, UnitFace& face)
{
    Vector p[FaceList::CORNERS];
    for (std::size_t k = 0; k < FaceList::CORNERS; ++k) {
        p[k] = Vector(corners[k].x, corners[k].y, corners[k].z);
    }
    face.low = p[0];
    for (const Vector& v : p) {
        face.low = Vector(std::min(face.low.x, v.x), std::min(face.low.y, v.y), std::min(face.low.z, v.z));
    }
    int flat = 0;
    face.planeAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        const float low = component(face.low, axis);
        // The position becomes an integer cell later, so a fraction here would be lost. A NaN also
        // fails this test or the offset test below, and the face is then kept as it is.
        if (std::floor(low) != low) {
            return false;
        }
        bool still = true;
        for (std::size_t k = 0; k < FaceList::CORNERS; ++k) {
            const float offset = component(p[k], axis) - low;
            if (offset != 0.0f && offset != 1.0f) {
                return false;
            }
            face.offsets[k][axis] = offset == 1.0f ? 1 : 0;
            still = still && offset == 0.0f;
        }
        if (still) {
            ++flat;
            face.planeAxis = axis;
        }
    }
    // With no flat axis the corners do not lie in an axis-aligned plane; with two or more the face
    // has shrunk to a line or a point.
    return flat == 1;
}

// The two axes in a plane, the first the one along which runs are merged.
std::pair<int, int> planeAxes(int planeAxis)
{
    return planeAxis == 0   ? std::make_pair(1, 2)
           : planeAxis == 1 ? std::make_pair(0, 2)
                            : std::make_pair(0, 1);
}

} // namespace

std::vector<DepthQuads::Quad> DepthQuads::merge(const FaceList& faces)
{
    std::vector<Quad> quads;
    // Faces of one corner pattern (which also says the plane's axis) in one
    // plane, by their cells (b, a) in that plane.
    using Pattern = std::array<int, FaceList::CORNERS * 3>;
    // The pattern records the corner order, so two faces on the same square with opposite windings
    // land in different groups and are never merged.
    std::map<std::tuple<Pattern, float>, std::vector<std::pair<int, int>>> groups;
    for (std::size_t i = 0; i < faces.size(); ++i) {
        const Vertex* corners = faces.getCorners(i);
        UnitFace face;
        if (!unitFace(corners, face)) {
            Quad quad;
            for (std::size_t k = 0; k < FaceList::CORNERS; ++k) {
                quad[k] = Vector(corners[k].x, corners[k].y, corners[k].z);
            }
            quads.push_back(quad);
            continue;
        }
        Pattern pattern;
        for (std::size_t k = 0; k < FaceList::CORNERS; ++k) {
            for (int axis = 0; axis < 3; ++axis) {
                pattern[k * 3 + static_cast<std::size_t>(axis)] = face.offsets[k][axis];
            }
        }
        const auto [a, b] = planeAxes(face.planeAxis);
        // The row comes first in the pair, so that sorting puts the cells of one row side by side.
        groups[{pattern, component(face.low, face.planeAxis)}].emplace_back(
            static_cast<int>(component(face.low, b)), static_cast<int>(component(face.low, a)));
    }

    for (auto& [key, cells] : groups) {
        const Pattern& pattern = std::get<0>(key);
        const float plane = std::get<1>(key);
        // The plane's axis is the one along which no corner moves; unitFace let through only faces
        // with exactly one such axis.
        int planeAxis = 0;
        for (int axis = 0; axis < 3; ++axis) {
            bool still = true;
            for (std::size_t k = 0; k < FaceList::CORNERS; ++k) {
                still = still && pattern[k * 3 + static_cast<std::size_t>(axis)] == 0;
            }
            if (still) {
                planeAxis = axis;
            }
        }
        const auto [a, b] = planeAxes(planeAxis);
        // Runs along a in each row b, then runs of equal rows along b.
        std::sort(cells.begin(), cells.end());
        // A repeated cell would break a run, as it is not one more than its neighbour: 3, 3, 4
        // would give two runs instead of one.
        cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
        // Maps a run, as its start and the cell after its end, to the rows that contain it. Cells
        // 2, 3, 4 in rows 0 and 1 and cells 2, 3 in row 2 give {2, 5} with rows 0, 1 and {2, 4}
        // with row 2. The rows come out ascending because the cells are sorted.
        std::map<std::pair<int, int>, std::vector<int>> rows;
        for (std::size_t i = 0; i < cells.size();) {
            std::size_t j = i + 1;
            while (j < cells.size() && cells[j].first == cells[i].first &&
                   cells[j].second == cells[j - 1].second + 1) {
                ++j;
            }
            rows[{cells[i].second, cells[j - 1].second + 1}].push_back(cells[i].first);
            i = j;
        }
        for (auto& [run, bs] : rows) {
            for (std::size_t i = 0; i < bs.size();) {
                std::size_t j = i + 1;
                while (j < bs.size() && bs[j] == bs[j - 1] + 1) {
                    ++j;
                }
                // For run {2, 5} in rows 0 and 1, along is 3 and across is 2, so a corner with
                // offsets 1 and 1 lands at 2 + 3 = 5 and 0 + 2 = 2.
                const float along = static_cast<float>(run.second - run.first);
                const float across = static_cast<float>(bs[j - 1] + 1 - bs[i]);
                Quad quad;
                for (std::size_t k = 0; k < FaceList::CORNERS; ++k) {
                    Vector corner;
                    setComponent(corner, planeAxis, plane);
                    setComponent(corner, a,
                                 static_cast<float>(run.first) +
                                     along *
                                         static_cast<float>(pattern[k * 3 + static_cast<std::size_t>(a)]));
                    setComponent(corner, b,
                                 static_cast<float>(bs[i]) +
                                     across *
                                         static_cast<float>(pattern[k * 3 + static_cast<std::size_t>(b)]));
                    quad[k] = corner;
                }
                quads.push_back(quad);
                i = j;
            }
        }
    }
    return quads;
}

} // namespace Korvo
