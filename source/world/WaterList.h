#pragma once

#include <cstddef>
#include <vector>

namespace Korvo {

class FaceList;

// Moves the corners on open water surfaces up and down in a wave that runs
// along x.
class WaterList
{
public:
    struct Entry
    {
        // The height about which the corner moves, waveHeight below its block top.
        float baseY;
        // Position in the water faces' vertices.
        std::size_t vertex;
    };

    // Takes every moving corner of water; the faces must stay as they are
    // until the next build.
    void build(FaceList& water, float height);
    void update(float elapsed);

    const std::vector<Entry>& getEntries() const { return entries; }
    float getWaveHeight() const { return waveHeight; }
    // Degrees, in [0, 360).
    float getPhase() const { return phase; }

private:
    FaceList* faces = nullptr;
    std::vector<Entry> entries;
    float waveHeight = 0.0f;
    float phase = 0.0f;
};

} // namespace Korvo
