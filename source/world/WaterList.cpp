/*
 * Picks out the vertices whose flow is 1 and moves their heights on a sine wave driven by x and a
 * phase that grows with time. Build keeps a pointer to the face list and update writes into its
 * vertices, so that list must outlive the updates.
 */
#include "world/WaterList.h"

#include "base/math/Math.h"
#include "world/FaceList.h"

#include <cmath>

namespace Korvo {

namespace {

const float DEGREES_PER_SECOND = 122.0f;
const double DEGREES_PER_BLOCK = 60.0;

} // namespace

void WaterList::build(FaceList& water, float height)
{
    faces = &water;
    waveHeight = height;
    entries.clear();
    const std::vector<Vertex>& vertices = water.getVertices();
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (vertices[i].flow == 1) {
            // With a wave height of 0.1, a corner at y 2 swings about 1.9, so its crest reaches 2
            // and no higher.
            entries.push_back({vertices[i].y - waveHeight, i});
        }
    }
}

void WaterList::update(float elapsed)
{
    phase += DEGREES_PER_SECOND * elapsed;
    // fmod gives what repeated subtraction gives, without looping for ever
    // on a huge step.
    if (phase >= 360.0f) {
        phase = std::fmod(phase, 360.0f);
    }
    if (faces == nullptr) {
        return;
    }
    std::vector<Vertex>& vertices = faces->getVertices();
    for (const Entry& entry : entries) {
        // Indices come from the last build; one past the end of a list that has shrunk since is
        // skipped.
        if (entry.vertex >= vertices.size()) {
            continue;
        }
        Vertex& vertex = vertices[entry.vertex];
        // At 60 degrees per unit of x, a full wave spans 6 units. Adding the growing phase makes
        // the crests travel towards smaller x.
        const double angle = (static_cast<double>(vertex.x) * DEGREES_PER_BLOCK + phase) * Math::Pi / 180.0;
        vertex.y = entry.baseY + waveHeight * static_cast<float>(std::sin(angle));
    }
}

} // namespace Korvo
