/*
 * Hashes grid points to repeatable values and blends them into smooth noise that wraps at a
 * period.
 */
#include "Noise.h"

#include <cmath>

namespace Korvo::Assets {

float latticeValue(int x, int y, std::uint32_t seed)
{
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // A float holds 24 bits exactly, so the result stays below 1.
    return float(h & 0xffffff) / 16777216.0f;
}

float tiledNoise(float x, float y, int period, std::uint32_t seed)
{
    int x0 = int(std::floor(x));
    int y0 = int(std::floor(y));
    float fx = x - float(x0);
    float fy = y - float(y0);
    // The second modulo handles negatives: with period 4, -1 % 4 is -1 and becomes 3.
    auto wrap = [period](int v) { return ((v % period) + period) % period; };
    auto at = [&](int xx, int yy) { return latticeValue(wrap(xx), wrap(yy), seed); };
    float sx = fx * fx * (3 - 2 * fx);
    float sy = fy * fy * (3 - 2 * fy);
    float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

} // namespace Korvo::Assets
