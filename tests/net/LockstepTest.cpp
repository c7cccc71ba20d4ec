/*
 * Checks how the presses of several fighters are gathered step by step, so that a step is handed
 * out once those of all its fighters are known. Own presses go in through submitLocal() and act a
 * fixed delay later, those of others come through receive() with their step number, and take()
 * gives out the next step or nothing.
 */
#include "net/Lockstep.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace Korvo::Net {

namespace {

// Steps 0, 1 and 2 are empty for everybody, and step 3 is the first that can hold a press.
constexpr std::uint32_t DELAY = 3;

// Fighters 0 and 2 are this machine's, fighter 1 another's.
Lockstep machine()
{
    return Lockstep(3, {0, 2}, DELAY);
}

TEST(NetLockstep, OwnPressesActDelayStepsLaterAndWaitForTheOthers)
{
    Lockstep steps = machine();
    for (std::uint32_t s = 0; s < DELAY; ++s) {
        ASSERT_TRUE(steps.submitLocal({Presses(10 + s), Presses(20 + s)}));
        const auto run = steps.take();
        ASSERT_TRUE(run) << "nobody presses anything in the first steps";
        EXPECT_EQ(*run, (std::vector<Presses>{0, 0, 0}));
    }
    // These are for step 6. Step 3 has our 10 and 20 from the first round but nothing from fighter
    // 1, so it cannot be taken.
    ASSERT_TRUE(steps.submitLocal({13, 23}));
    EXPECT_FALSE(steps.take());
    EXPECT_FALSE(steps.submitLocal({99, 99})) << "the step waiting already has our presses";
    EXPECT_FALSE(steps.take());
    // Two failed takes make two stalls; the refused submission does not count.
    EXPECT_EQ(steps.stalls(), 2u);

    EXPECT_TRUE(steps.receive(1, DELAY, 7));
    const auto run = steps.take();
    ASSERT_TRUE(run);
    EXPECT_EQ(*run, (std::vector<Presses>{10, 7, 20}));
    EXPECT_EQ(steps.nextStep(), DELAY + 1);
}

TEST(NetLockstep, PressesArrivingOutOfOrderCompleteTheFighterOnceTheGapCloses)
{
    Lockstep steps = machine();
    EXPECT_EQ(steps.knownUntil(1), DELAY);
    EXPECT_TRUE(steps.receive(1, DELAY + 2, 3));
    EXPECT_TRUE(steps.receive(1, DELAY + 1, 2));
    // knownUntil() is the first step still missing. Steps 4 and 5 are kept, but 3 is open, so it
    // stays at 3 and then jumps to 6.
    EXPECT_EQ(steps.knownUntil(1), DELAY);
    EXPECT_TRUE(steps.receive(1, DELAY, 1));
    EXPECT_EQ(steps.knownUntil(1), DELAY + 3);
    EXPECT_EQ(steps.completeUntil({1}), DELAY + 3);
    EXPECT_EQ(steps.completeUntil({0, 1}), DELAY) << "no own presses given yet";
}

TEST(NetLockstep, RefusesWhatNoHonestMachineSends)
{
    Lockstep steps = machine();
    EXPECT_FALSE(steps.receive(0, DELAY, 1)) << "our own fighter";
    EXPECT_FALSE(steps.receive(3, DELAY, 1)) << "no such fighter";
    EXPECT_FALSE(steps.receive(1, DELAY - 1, 1)) << "a step nobody presses in";
    EXPECT_FALSE(steps.receive(1, Lockstep::WINDOW, 1)) << "too far ahead to be kept";
    EXPECT_TRUE(steps.receive(1, DELAY, 5));
    EXPECT_TRUE(steps.receive(1, DELAY, 5)) << "a repeat is welcome";
    EXPECT_FALSE(steps.receive(1, DELAY, 6)) << "but not a change of mind";
    // The four calls at the top and the changed press; the repeat is not counted.
    EXPECT_EQ(steps.refused(), 5u);
    EXPECT_EQ(steps.presses(1, DELAY), Presses{5});
}

TEST(NetLockstep, AFighterWhoseMachineLeftStandsStillFromTheAgreedStep)
{
    Lockstep steps = machine();
    const std::uint32_t from = DELAY + 2;
    steps.endFighter(1, from);
    EXPECT_EQ(steps.knownUntil(1), DELAY) << "his presses before the cut are still awaited";
    EXPECT_TRUE(steps.receive(1, DELAY, 4));
    EXPECT_TRUE(steps.receive(1, DELAY + 1, 5));
    EXPECT_EQ(steps.knownUntil(1), std::numeric_limits<std::uint32_t>::max());
    EXPECT_TRUE(steps.receive(1, from, 9)) << "late presses past the cut are ignored";

    std::vector<Presses> seen;
    for (std::uint32_t s = 0; s < from + 3; ++s) {
        ASSERT_TRUE(steps.submitLocal({1, 1}));
        const auto run = steps.take();
        ASSERT_TRUE(run) << s;
        seen.push_back((*run)[1]);
    }
    // Steps 3 and 4 bring his last presses. The 9 sent for step 5, where he ends, does not appear.
    EXPECT_EQ(seen, (std::vector<Presses>{0, 0, 0, 4, 5, 0, 0, 0}));
}

TEST(NetLockstep, KeepsEnoughHistoryToRepeatWhatOthersMissed)
{
    Lockstep steps(2, {0}, DELAY);
    for (std::uint32_t s = 0; s < 300; ++s) {
        ASSERT_TRUE(steps.submitLocal({Presses(s)}));
        ASSERT_TRUE(steps.receive(1, s + DELAY, 1));
        ASSERT_TRUE(steps.take());
    }
    // What is submitted in round s belongs to step s + 3, so step 3 holds 0 and step 302 holds
    // 299.
    EXPECT_EQ(steps.presses(0, DELAY), Presses{0});
    EXPECT_EQ(steps.presses(0, 299 + DELAY), Presses{299});
    EXPECT_FALSE(steps.presses(1, 300 + DELAY)) << "not arrived";
}

} // namespace

} // namespace Korvo::Net
