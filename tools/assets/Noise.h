#pragma once

#include <cstdint>

namespace Korvo::Assets {

// Deterministic pseudo-random numbers for the procedural pictures and sounds:
// the same seed gives the same data on every machine and every build.
class Noise
{
public:
    explicit Noise(std::uint32_t seed) : state(seed * 2654435761u + 12345u) {}

    std::uint32_t next()
    {
        // xorshift32; never zero because the seed mix above is odd for any seed.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // In [0, 1).
    float unit() { return float(next() >> 8) / 16777216.0f; }
    // In [low, high].
    int range(int low, int high) { return low + int(next() % std::uint32_t(high - low + 1)); }
    float between(float low, float high) { return low + (high - low) * unit(); }

private:
    std::uint32_t state;
};

// A hash of grid coordinates, for value noise that tiles.
float latticeValue(int x, int y, std::uint32_t seed);
// Smooth value noise with the given period in both directions (tiles seamlessly).
float tiledNoise(float x, float y, int period, std::uint32_t seed);

} // namespace Korvo::Assets
