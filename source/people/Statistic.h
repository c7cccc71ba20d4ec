#pragma once

#include <cstdint>
#include <limits>

namespace Korvo {

// One of a person's counts (shots, kills, seconds played ...). It only ever
// grows, by play, and it lives in the persons file as a 32-bit number: years of
// rounds, or a file edited up to the top, must not wrap it round to a negative
// count (a signed overflow is undefined besides), so it stops at the largest
// value the file holds and never goes below 0.
class Statistic
{
public:
    static constexpr std::int32_t MAX = std::numeric_limits<std::int32_t>::max();

    constexpr Statistic(std::int32_t value = 0) : count(bounded(value)) {}
    constexpr operator std::int32_t() const { return count; }

    Statistic& operator+=(std::int64_t amount)
    {
        count = bounded(std::int64_t(count) + amount);
        return *this;
    }
    Statistic& operator++() { return *this += 1; }
    Statistic operator++(int)
    {
        const Statistic before = *this;
        *this += 1;
        return before;
    }

private:
    static constexpr std::int32_t bounded(std::int64_t value)
    {
        return value < 0 ? 0 : value > MAX ? MAX : std::int32_t(value);
    }

    std::int32_t count;
};

} // namespace Korvo
