/*
 * Drives an Elevator in small time steps and checks where it is, how fast it moves and when it
 * waits. The tests get a started elevator from path, then call update themselves and read the
 * state after a step. No world or clock is involved, so the step size alone sets the timing.
 */
#include "Elevator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Korvo;

namespace {

// Waits are given in milliseconds: 500 reads back as 0.5 s. start comes after the points are in
// place.
Elevator path(bool circular, const std::vector<Elevator::ControlPoint>& points)
{
    Elevator elevator(circular);
    for (const Elevator::ControlPoint& point : points) {
        elevator.addControlPoint(point.location, point.wait);
    }
    elevator.start();
    return elevator;
}

std::size_t startPoint(const Elevator& elevator)
{
    const std::size_t count = elevator.getControlPoints().size();
    // Going back, a section is left from its far end: after the last of three points, section 1
    // backwards starts at point 2.
    return elevator.isForward() ? elevator.getSection() : (elevator.getSection() + 1) % count;
}

} // namespace

TEST(ElevatorTest, SectionsVisitThePointsInPathOrder)
{
    struct Case
    {
        bool circular;
        std::vector<std::size_t> starts;
    };
    const Case cases[] = {
        {true, {0, 1, 2, 0, 1, 2, 0}},
        {false, {0, 1, 2, 1, 0, 1, 2}},
    };
    const float step = 1.0f / 90.0f;
    for (const Case& c : cases) {
        Elevator elevator = path(c.circular, {{{0, 0, 0}, 0}, {{3, 0, 0}, 0}, {{3, 4, 0}, 0}});
        std::vector<std::size_t> starts = {startPoint(elevator)};
        float lastTime = elevator.getSectionTime();
        // Six sections take about 13 s at most, and 20000 steps are 222 s, so the cap only ends a
        // stuck run.
        for (int i = 0; i < 20000 && starts.size() < c.starts.size(); ++i) {
            elevator.update(step);
            // Section time runs up within a section, so a drop marks the next one.
            if (elevator.getSectionTime() < lastTime) {
                starts.push_back(startPoint(elevator));
                // A new section starts where the last one ended, give or take a step.
                const Vector from = elevator.getControlPoints()[starts.back()].location;
                EXPECT_LT((elevator.getPosition() - from).length(), 2.0f * Elevator::SPEED * step)
                    << "section " << starts.size();
                EXPECT_NEAR(elevator.getVelocity().length(), Elevator::SPEED, 1e-4f);
            }
            lastTime = elevator.getSectionTime();
        }
        EXPECT_EQ(starts, c.starts) << (c.circular ? "circular" : "back and forth");
    }
}

TEST(ElevatorTest, WaitHoldsThePlatformEachTimeASectionStartsThere)
{
    // Quarter steps add up exactly: 0.5 s of wait are four steps, a two-block
    // section at 1.83 blocks per second runs nine.
    Elevator elevator = path(false, {{{0, 0, 0}, 500}, {{2, 0, 0}, 0}});
    EXPECT_FLOAT_EQ(elevator.getRemainingWait(), 0.5f);
    std::vector<int> still;
    for (int i = 1; i <= 30; ++i) {
        const Vector before = elevator.getPosition();
        elevator.update(0.125f);
        if (elevator.getPosition() == before) {
            still.push_back(i);
        }
    }
    // The wait of a new section begins with its second step.
    EXPECT_EQ(still, (std::vector<int>{1, 2, 3, 4, 24, 25, 26, 27}));
}

TEST(ElevatorTest, SinglePointNeverMoves)
{
    Elevator elevator = path(false, {{{4, 7, 0}, 300}});
    // 50 s, far beyond the 0.3 s wait.
    for (int i = 0; i < 500; ++i) {
        elevator.update(0.1f);
    }
    EXPECT_EQ(elevator.getPosition(), Vector(4, 7, 0));
    EXPECT_EQ(elevator.getVelocity(), Vector::ZERO);
    EXPECT_EQ(elevator.getTravelTime(), 0.0f);
    EXPECT_EQ(elevator.getMotion(), Vector::ZERO);
}

TEST(ElevatorTest, RepeatedPointStandsStillInsteadOfBreaking)
{
    // The first section has length 0; dividing by it would give NaN.
    Elevator elevator = path(true, {{{1, 1, 0}, 0}, {{1, 1, 0}, 0}, {{3, 1, 0}, 0}});
    float farthest = 0.0f;
    for (int i = 0; i < 1000; ++i) {
        elevator.update(1.0f / 90.0f);
        ASSERT_TRUE(std::isfinite(elevator.getPosition().x)) << "step " << i;
        ASSERT_TRUE(std::isfinite(elevator.getVelocity().x)) << "step " << i;
        farthest = std::max(farthest, elevator.getPosition().x);
    }
    // A step covers about 0.02 blocks, so one of them must land this close to x = 3.
    EXPECT_GT(farthest, 2.95f);
}

TEST(ElevatorTest, MotionIsZeroWhileWaiting)
{
    Elevator elevator = path(false, {{{0, 0, 0}, 100}, {{0, 5, 0}, 0}});
    EXPECT_EQ(elevator.getMotion(), Vector::ZERO);
    // Velocity keeps the section's speed during the wait, motion does not.
    EXPECT_NEAR(elevator.getVelocity().y, Elevator::SPEED, 1e-5f);
    elevator.update(0.1f);
    EXPECT_NEAR(elevator.getMotion().y, Elevator::SPEED, 1e-5f);
}
