/*
 * Adds elapsed time to a capped backlog and pays it out in fixed steps, carrying the remainder
 * over.
 */
#include "platform/StepTimer.h"

#include <algorithm>

namespace Korvo {

StepTimer::StepTimer(std::uint32_t previousTicks, double accumulated)
    : previous(previousTicks), accumulator(accumulated)
{
}

int StepTimer::advance(std::uint32_t now, const std::function<void(float)>& step)
{
    // Unsigned difference: the tick counter may wrap after 49 days.
    const float elapsed = static_cast<float>(now - previous) * 0.001f;
    accumulator = std::min(accumulator + static_cast<double>(elapsed), MAX_BACKLOG);
    previous = now;

    int steps = 0;
    // From empty, 25 ms runs two steps of about 11.1 ms and keeps about 2.8 ms.
    while (accumulator > STEP) {
        step(STEP_SECONDS);
        accumulator -= STEP;
        ++steps;
    }
    return steps;
}

} // namespace Korvo
