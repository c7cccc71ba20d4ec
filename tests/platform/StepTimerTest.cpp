#include "platform/StepTimer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using Korvo::StepTimer;

namespace {

// Readings of the tick counter and the number of update steps each one runs.
struct Reading
{
    std::uint32_t now;
    int steps;
};

void expectSteps(StepTimer& timer, const std::vector<Reading>& readings)
{
    for (const Reading& reading : readings) {
        std::vector<float> arguments;
        const int ran = timer.advance(reading.now, [&](float elapsed) { arguments.push_back(elapsed); });
        EXPECT_EQ(ran, reading.steps) << "at " << reading.now;
        EXPECT_EQ(arguments, std::vector<float>(std::size_t(reading.steps), 1.0f / 90.0f))
            << "at " << reading.now;
    }
}

} // namespace

TEST(StepTimerTest, TheFirstReadingCountsTheWholeStartUpTime)
{
    StepTimer timer;
    // 1.005 s hold 90 steps and a rest; the rest grows into the next step.
    expectSteps(timer, {{1005, 90}, {1010, 0}, {1012, 1}});
}

TEST(StepTimerTest, ExactlyOneStepOfTimeRunsNoStepYet)
{
    StepTimer timer(500, StepTimer::STEP);
    expectSteps(timer, {{500, 0}, {501, 1}});
    EXPECT_NEAR(timer.getAccumulator(), 0.001, 1e-6);
}

TEST(StepTimerTest, LongPausesRunEveryMissedStepAndTheCounterMayWrap)
{
    StepTimer timer(1000);
    expectSteps(timer, {{101005, 9000}});

    StepTimer wrapping(0xFFFFFFF0u);
    expectSteps(wrapping, {{0x10u, 2}}); // 32 ms across the wrap
    EXPECT_EQ(wrapping.getPreviousTicks(), 0x10u);
}
