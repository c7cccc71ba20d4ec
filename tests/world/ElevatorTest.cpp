/*
 * Checks that an elevator runs along its control points at a steady speed, and that a list of
 * elevators loads from a level's JSON. The movement tests build a path with elevatorPath, advance
 * it with update in fixed steps and read back position, velocity, wait or section time. The
 * loading tests run a level file through load and compare the converted points or the error text.
 * Waits are given in milliseconds but count down in seconds, so a wait of 500 holds for 0.5 s.
 */
#include "world/Elevator.h"
#include "support/ElevatorPaths.h"
#include "support/TempDir.h"
#include "support/TestLevels.h"
#include "world/ElevatorList.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::elevatorPath;

namespace {

// Section i joins points i and i + 1, so a backward run starts at the higher index: section 1 of a
// three-point path run backward starts at point 2. The modulo keeps the index in the list, turning
// 3 into 0 there.
std::size_t startPoint(const Elevator& elevator)
{
    const std::size_t count = elevator.getControlPoints().size();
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
        Elevator elevator = elevatorPath(c.circular, {{{0, 0, 0}, 0}, {{3, 0, 0}, 0}, {{3, 4, 0}, 0}});
        std::vector<std::size_t> starts = {startPoint(elevator)};
        float lastTime = elevator.getSectionTime();
        // The step limit ends the loop if the elevator stalls, so the comparison of the starts
        // fails instead of the test hanging.
        for (int i = 0; i < 20000 && starts.size() < c.starts.size(); ++i) {
            elevator.update(step);
            // Section time restarts with a new section, so a drop marks the change. This relies on
            // steps far shorter than a section: 0.011 s against 1.6 s for the three-block one.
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
    Elevator elevator = elevatorPath(false, {{{0, 0, 0}, 500}, {{2, 0, 0}, 0}});
    EXPECT_FLOAT_EQ(elevator.getRemainingWait(), 0.5f);
    std::vector<int> still;
    for (int i = 1; i <= 30; ++i) {
        const Vector before = elevator.getPosition();
        elevator.update(0.125f);
        // Exact comparison is intended: any movement at all, however small, counts as a moving
        // step.
        if (elevator.getPosition() == before) {
            still.push_back(i);
        }
    }
    // The wait of a new section begins with its second step.
    EXPECT_EQ(still, (std::vector<int>{1, 2, 3, 4, 24, 25, 26, 27}));
}

TEST(ElevatorTest, SinglePointNeverMoves)
{
    Elevator elevator = elevatorPath(false, {{{4, 7, 0}, 300}});
    // These steps cover 50 s, far more than the 0.3 s wait, so the platform has every chance to
    // leave its point.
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
    // The first section has zero length, where dividing by length or travel time would give NaN or
    // infinity.
    Elevator elevator = elevatorPath(true, {{{1, 1, 0}, 0}, {{1, 1, 0}, 0}, {{3, 1, 0}, 0}});
    float farthest = 0.0f;
    for (int i = 0; i < 1000; ++i) {
        elevator.update(1.0f / 90.0f);
        ASSERT_TRUE(std::isfinite(elevator.getPosition().x)) << "step " << i;
        ASSERT_TRUE(std::isfinite(elevator.getVelocity().x)) << "step " << i;
        farthest = std::max(farthest, elevator.getPosition().x);
    }
    // Steps need not land exactly on the point at x 3. One step covers about 0.02 blocks, so the
    // highest position seen must come within 0.05 of it.
    EXPECT_GT(farthest, 2.95f);
}

TEST(ElevatorTest, MotionIsZeroWhileWaiting)
{
    Elevator elevator = elevatorPath(false, {{{0, 0, 0}, 100}, {{0, 5, 0}, 0}});
    EXPECT_EQ(elevator.getMotion(), Vector::ZERO);
    // Velocity already describes the section to come while motion is still zero, so the two can't
    // be swapped for each other during a wait.
    EXPECT_NEAR(elevator.getVelocity().y, Elevator::SPEED, 1e-5f);
    // This step is exactly as long as the wait, so it pins down the boundary: once the wait is
    // used up, motion equals the full speed.
    elevator.update(0.1f);
    EXPECT_NEAR(elevator.getMotion().y, Elevator::SPEED, 1e-5f);
}

namespace {

std::vector<Vector> locations(const Elevator& elevator)
{
    std::vector<Vector> result;
    for (const Elevator::ControlPoint& point : elevator.getControlPoints()) {
        result.push_back(point.location);
    }
    return result;
}

} // namespace

TEST(ElevatorListTest, LoadsPathsWithTopsOnTheUpperEdgeOfTheirRows)
{
    const TextureList textures;
    struct Case
    {
        bool mirror;
        std::vector<Vector> loop;
        Vector single;
    };
    // Height 4, width 5: row 1 from the top has its upper edge at y 3.
    const Case cases[] = {
        {false, {{0, 3, 0}, {3, 3, 0}, {3, 4, 0}}, {1, 2, 0}},
        {true, {{4, 3, 0}, {1, 3, 0}, {1, 4, 0}}, {3, 2, 0}},
    };
    // Height minus row gives y, so row 1 becomes 3. Mirroring turns x into width - 1 - x: with
    // width 5, 0 becomes 4 and 3 becomes 1, while y and the order of the points stay the same.
    for (const Case& c : cases) {
        ElevatorList elevators(textures);
        elevators.load(KORVO_FIXTURES_DIR "/levels/small.json", c.mirror);
        const std::vector<Elevator>& loaded = elevators.getElevators();
        ASSERT_EQ(loaded.size(), 2u);
        EXPECT_TRUE(loaded[0].isCircular());
        EXPECT_EQ(locations(loaded[0]), c.loop) << c.mirror;
        EXPECT_EQ(loaded[0].getControlPoints()[0].wait, 500.0f);
        EXPECT_EQ(loaded[0].getControlPoints()[1].wait, 0.0f);
        // Started: at the first point, waiting there.
        EXPECT_EQ(loaded[0].getPosition(), c.loop[0]);
        EXPECT_FLOAT_EQ(loaded[0].getRemainingWait(), 0.5f);
        EXPECT_FALSE(loaded[1].isCircular());
        EXPECT_EQ(locations(loaded[1]), std::vector<Vector>{c.single});
        EXPECT_EQ(loaded[1].getPosition(), c.single);
    }
}

TEST(ElevatorListTest, DamagedElevatorsAreRejectedNamingTheFile)
{
    struct Case
    {
        // Spliced into the level right after the blocks array, so a fragment that adds a property
        // must start with its own comma.
        std::string elevators;
        std::string error;
    };
    const Case cases[] = {
        {"", "JsonException: Property elevators not found"},
        {R"(, "elevators": {})", "JsonException: Invalid JSON value type - expected: Array, got: Object"},
        {R"(, "elevators": [{}])", "JsonException: Property controlPoints not found"},
        {R"(, "elevators": [{"controlPoints": []}])", "DataException: Elevator 0 has no control points"},
        {R"(, "elevators": [{"controlPoints": [{"x": 1}]}])", "JsonException: Property y not found"},
        {R"(, "elevators": [{"circular": 1, "controlPoints": [{"x": 1, "y": 1}]}])",
         "JsonException: Invalid JSON value type - expected: Boolean, got: Number"},
    };
    Testing::TempDir dir;
    const TextureList textures;
    for (const Case& c : cases) {
        const std::string path =
            dir.write("level.json", R"({"width": 2, "height": 1, "blocks": [])" + c.elevators + "}");
        ElevatorList elevators(textures);
        EXPECT_EQ(TestLevels::failure([&] { elevators.load(path, false); }),
                  c.error + " (in file " + path + ")");
        EXPECT_TRUE(elevators.getElevators().empty()) << "nothing half-loaded";
    }
}

// Mirroring is on so that x is subtracted too: 2147483647 - 1 + 2147483648 = 4294967294, and y is
// -2147483648 - 2147483647. Neither result fits in 32 signed bits, so the arithmetic needs a wider
// type.
TEST(ElevatorListTest, ExtremeCoordinatesConvertWithoutOverflow)
{
    Testing::TempDir dir;
    const std::string path =
        dir.write("far.json", R"({"width": 2147483647, "height": -2147483648, "blocks": [],
        "elevators": [{"controlPoints": [{"x": -2147483648, "y": 2147483647}]}]})");
    const TextureList textures;
    ElevatorList elevators(textures);
    elevators.load(path, true);
    const Vector location = elevators.getElevators()[0].getPosition();
    EXPECT_EQ(location.x, 4294967294.0f);
    EXPECT_EQ(location.y, -4294967295.0f);
}

TEST(ElevatorListTest, UpdateMovesEveryElevator)
{
    const TextureList textures;
    ElevatorList elevators(textures);
    // Neither path waits at its start, so the whole 0.5 s goes into movement, about 0.9 of the 5
    // blocks.
    elevators.add(elevatorPath(false, {{{0, 0, 0}, 0}, {{0, 5, 0}, 0}}));
    elevators.add(elevatorPath(true, {{{0, 0, 0}, 0}, {{5, 0, 0}, 0}}));
    elevators.update(0.5f);
    EXPECT_NEAR(elevators.getElevators()[0].getPosition().y, 0.5f * Elevator::SPEED, 1e-5f);
    EXPECT_NEAR(elevators.getElevators()[1].getPosition().x, 0.5f * Elevator::SPEED, 1e-5f);
}
