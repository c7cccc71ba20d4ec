#pragma once

#include <array>
#include <cstdint>

namespace Korvo::Script {

// The random numbers of one script's Lua state. Lua's own math.random draws
// on the C library's generator, which every state of the process shares: a
// script could read or reseed the draws of another. Each state gets one of
// these instead. It is the C library's additive feedback generator (the
// random() of glibc, 31 words with a lag of 3), so a script that seeds
// itself draws exactly what it drew with Lua's math.random on this system.
class LuaRandom
{
public:
    // Draws in [0, MAX].
    static constexpr std::uint32_t MAX = 2147483647u;

    LuaRandom() { seed(1); }

    // Seed 0 is taken as 1, like the C library does.
    void seed(std::uint32_t value);
    std::uint32_t next();

private:
    static constexpr int DEGREE = 31;
    static constexpr int SEPARATION = 3;

    std::array<std::uint32_t, DEGREE> state{};
    int front = SEPARATION;
    int rear = 0;
};

} // namespace Korvo::Script
