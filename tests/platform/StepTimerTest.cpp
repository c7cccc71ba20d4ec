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

TEST(StepTimerTest, TheFirstReadingCountsTheStartUpTimeUpToTheBacklog)
{
    StepTimer timer;
    // 0.2 s hold 18 steps and a rest; the rest grows into the next step.
    expectSteps(timer, {{205, 18}, {210, 0}, {212, 1}});
    // A start-up of seconds is not played through on the first frame.
    StepTimer slowStart;
    expectSteps(slowStart, {{4000, 22}});
}

TEST(StepTimerTest, ExactlyOneStepOfTimeRunsNoStepYet)
{
    StepTimer timer(500, StepTimer::STEP);
    expectSteps(timer, {{500, 0}, {501, 1}});
    EXPECT_NEAR(timer.getAccumulator(), 0.001, 1e-6);
}

// A stall adds at most a quarter of a second: 22 steps, and the rest of the
// stall is gone for good; the steps after it follow the clock again.
TEST(StepTimerTest, AStallIsCaughtUpOnlyAsFarAsTheBacklogAndTheRestIsDropped)
{
    struct Case
    {
        const char* name;
        std::uint32_t stall;
        int steps;
    };
    for (const Case& c : {Case{"just under the cap", 240, 21}, Case{"the cap itself", 250, 22},
                          Case{"two seconds", 2000, 22}, Case{"a hundred seconds", 100000, 22}}) {
        SCOPED_TRACE(c.name);
        StepTimer timer(1000);
        expectSteps(timer, {{1000 + c.stall, c.steps}});
        EXPECT_LT(timer.getAccumulator(), StepTimer::STEP);
        // 12 ms later: the remainder of the backlog and 12 ms make one more step, never a second.
        expectSteps(timer, {{1000 + c.stall + 12, 1}});
    }
}

TEST(StepTimerTest, TheCounterMayWrap)
{
    StepTimer wrapping(0xFFFFFFF0u);
    expectSteps(wrapping, {{0x10u, 2}}); // 32 ms across the wrap
    EXPECT_EQ(wrapping.getPreviousTicks(), 0x10u);
}
