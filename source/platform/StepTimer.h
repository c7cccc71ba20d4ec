#pragma once

#include <cstdint>
#include <functional>

namespace Korvo {

// Turns the millisecond ticks of the platform into fixed update steps of
// 1/90 s: the time since the previous reading is added to an accumulator,
// and every whole step in it (strictly more than one step's time) is run.
// The accumulator holds at most MAX_BACKLOG: after a stall (a slow round
// start, a window dragged, a machine that slept) the game goes on a little
// late instead of replaying every missed step in one frame, which would
// stall the next frame in turn.
class StepTimer
{
public:
    static constexpr double STEP = 1.0 / 90.0;
    static constexpr float STEP_SECONDS = 1.0f / 90.0f;
    static constexpr double MAX_BACKLOG = 0.25;

    // Ticks count from 0, so the first reading holds the whole start-up time,
    // as far as the backlog takes it.
    explicit StepTimer(std::uint32_t previousTicks = 0, double accumulated = 0.0);

    // Adds the time up to now and calls step(STEP_SECONDS) for every step due;
    // returns how many ran.
    int advance(std::uint32_t now, const std::function<void(float)>& step);

    double getAccumulator() const { return accumulator; }
    std::uint32_t getPreviousTicks() const { return previous; }

private:
    std::uint32_t previous;
    double accumulator;
};

} // namespace Korvo
