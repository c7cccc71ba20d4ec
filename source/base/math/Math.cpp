#include "base/math/Math.h"

#include <cmath>

namespace Korvo {
namespace Math {

namespace {

std::minstd_rand0::result_type deviceSeed()
{
    const auto seed = static_cast<std::minstd_rand0::result_type>(randomDevice() % 2147483647u);
    return seed == 0 ? 1 : seed;
}

template <typename Real> Real uniformReal(Real min, Real max)
{
    // The standard distribution takes one draw for float and two for double.
    const Real value = min + (max - min) * std::uniform_real_distribution<Real>(0, 1)(randomEngine);
    // Rounding may land on max for wide ranges; the interval stays half-open.
    return (min < max && value >= max) ? std::nextafter(max, min) : value;
}

} // namespace

std::random_device randomDevice;
std::minstd_rand0 randomEngine(deviceSeed());

int random(int max)
{
    if (max <= 0) {
        return 0;
    }
    return std::uniform_int_distribution<int>(0, max - 1)(randomEngine);
}

int random(int min, int max)
{
    if (max < min) {
        return min;
    }
    return std::uniform_int_distribution<int>(min, max)(randomEngine);
}

float random(float min, float max)
{
    return uniformReal(min, max);
}

double random(double min, double max)
{
    return uniformReal(min, max);
}

} // namespace Math
} // namespace Korvo
