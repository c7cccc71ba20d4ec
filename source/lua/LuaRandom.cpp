#include "lua/LuaRandom.h"

namespace Korvo::Script {

void LuaRandom::seed(std::uint32_t value)
{
    if (value == 0) {
        value = 1;
    }
    // The first words come from the minimal standard generator (16807,
    // 2^31 - 1), started at the seed read as a signed 32-bit number.
    std::int64_t word = static_cast<std::int32_t>(value);
    state[0] = value;
    for (int i = 1; i < DEGREE; ++i) {
        const std::int64_t high = word / 127773;
        const std::int64_t low = word % 127773;
        word = 16807 * low - 2836 * high;
        if (word < 0) {
            word += 2147483647;
        }
        state[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(word);
    }
    front = SEPARATION;
    rear = 0;
    // The first draws echo the seed; they are thrown away.
    for (int i = 0; i < DEGREE * 10; ++i) {
        next();
    }
}

std::uint32_t LuaRandom::next()
{
    std::uint32_t& word = state[static_cast<std::size_t>(front)];
    word += state[static_cast<std::size_t>(rear)];
    const std::uint32_t value = word >> 1;
    front = front + 1 < DEGREE ? front + 1 : 0;
    rear = rear + 1 < DEGREE ? rear + 1 : 0;
    return value;
}

} // namespace Korvo::Script
