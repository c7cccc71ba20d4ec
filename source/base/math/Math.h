#pragma once

#include <random>

namespace Korvo {
namespace Math {

constexpr double Pi = 3.141592653589793;

// The program's one random source: the Park-Miller minimal standard generator
// (16807, 2^31 - 1), seeded once at start-up from a non-deterministic device.
// Tests may reseed it for reproducible draws.
extern std::random_device randomDevice;
extern std::minstd_rand0 randomEngine;

// Integer in [0, max - 1].
int random(int max);
// Integer in [min, max].
int random(int min, int max);
// Number in [min, max).
float random(float min, float max);
double random(double min, double max);

} // namespace Math
} // namespace Korvo
