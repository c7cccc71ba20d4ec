#include "support/TestLevels.h"
#include "world/CollidingEntity.h"
#include "world/Elevator.h"
#include "world/ElevatorList.h"
#include "world/LyingWeapon.h"
#include "world/Weapon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Korvo;

namespace {

constexpr float STEP = 1.0f / 90.0f;
const TextureList noTextures;

// One fixed step as a player with speed 1 takes it.
void step(CollidingEntity& body, const Level& level, const ElevatorList& elevators)
{
    body.collideWithElevators(elevators, STEP, STEP);
    body.collideWithLevel(level, STEP, STEP);
}

CollidingEntity bodyAt(float x, float y)
{
    CollidingEntity body;
    body.initPosition(x, y, 0.0f);
    return body;
}

} // namespace

TEST(CollisionStepTest, StandingOnAFloorStaysOnItsTop)
{
    const auto level = TestLevels::grid({"......", "......", "######"});
    const ElevatorList none(noTextures);
    CollidingEntity body = bodyAt(2.0f, 1.0f);
    for (int i = 0; i < 200; ++i) {
        step(body, *level, none);
        ASSERT_EQ(body.getPosition().y, 1.0f) << "step " << i;
        ASSERT_EQ(body.getVelocity().y, 0.0f) << "step " << i;
    }
    EXPECT_TRUE(body.isOnGround());
    EXPECT_TRUE(body.isOnHardSurface());
    EXPECT_FALSE(body.isInWall());
    EXPECT_FALSE(body.isUnderHardSurface());
    EXPECT_FALSE(body.isOnElevator());
}

TEST(CollisionStepTest, FallingReachesTerminalSpeedAndLandsOnTheFloorTop)
{
    std::vector<std::string> rows(30, "....");
    rows.push_back("####");
    const auto level = TestLevels::grid(rows);
    const ElevatorList none(noTextures);
    CollidingEntity body = bodyAt(1.5f, 25.3f);
    body.setVelocity({0.0f, 0.0f, 0.0f});
    float fastest = 0.0f;
    int steps = 0;
    do {
        step(body, *level, none);
        fastest = std::min(fastest, body.getVelocity().y);
        ++steps;
    } while (!body.isOnGround() && steps < 5000);
    ASSERT_LT(steps, 5000) << "never landed";
    EXPECT_EQ(fastest, -4.88f);
    step(body, *level, none);
    EXPECT_EQ(body.getPosition().y, 1.0f);
    EXPECT_EQ(body.getVelocity().y, 0.0f);
}

TEST(CollisionStepTest, LandingRoundsHalvesDownAndHalvesTheVerticalPush)
{
    // Half a block above the floor, pushed down hard enough to reach it in one step.
    const auto level = TestLevels::grid({"....", "....", "####"});
    CollidingEntity body = bodyAt(1.0f, 1.5f);
    body.setExternalForces({0.0f, -60.0f, 0.0f});
    body.collideWithLevel(*level, STEP, STEP);
    EXPECT_EQ(body.getPosition().y, 1.0f);
    EXPECT_EQ(body.getVelocity().y, 0.0f);
    EXPECT_EQ(body.getExternalForces().y, static_cast<float>(-30.0f * 0.9));
}

TEST(CollisionStepTest, RisingUnderALowCeilingIsStopped)
{
    struct Case
    {
        std::string name;
        std::vector<std::string> rows;
        float y;
        float vy;
        bool stopped;
    };
    const std::vector<std::string> low = {"#####", ".....", "#####"};
    const Case cases[] = {
        {"jump with a ceiling right above", low, 1.0f, 7.7f, true},
        {"jump under the open sky", {".....", ".....", ".....", "#####"}, 1.0f, 7.7f, false},
        // The head already reaches into the ceiling, but only rising bumps it.
        {"falling just below a ceiling", low, 1.2f, -1.0f, false},
    };
    for (const Case& c : cases) {
        const auto level = TestLevels::grid(c.rows);
        const ElevatorList none(noTextures);
        CollidingEntity body = bodyAt(2.0f, c.y);
        body.setVelocity({0.0f, c.vy, 0.0f});
        step(body, *level, none);
        const float vy = c.vy - 11.0f * STEP;
        if (c.stopped) {
            EXPECT_EQ(body.getVelocity().y, 0.0f) << c.name;
            EXPECT_EQ(body.getPosition().y, std::round(c.y)) << c.name;
        } else {
            EXPECT_FLOAT_EQ(body.getVelocity().y, vy) << c.name;
            EXPECT_FLOAT_EQ(body.getPosition().y, c.y + vy * STEP) << c.name;
        }
    }
}

TEST(CollisionStepTest, TerminalSpeedHoldsOnlyInTheAir)
{
    // On a ledge only the outer foot probe finds the floor: the body counts as
    // on the ground, so its fall is not capped, while the narrower landing
    // probes let it drop.
    const auto level = TestLevels::grid({"......", "......", "#.....", "######"});
    for (const float x : {0.86f, 2.0f}) {
        CollidingEntity body = bodyAt(x, 2.0f);
        body.setVelocity({0.0f, -10.0f, 0.0f});
        body.collideWithLevel(*level, STEP, STEP);
        const bool onLedge = x < 1.0f;
        EXPECT_EQ(body.isOnGround(), onLedge) << x;
        EXPECT_FLOAT_EQ(body.getVelocity().y, onLedge ? -10.0f - 11.0f * STEP : -4.88f) << x;
    }
}

TEST(CollisionStepTest, BumpingTheHeadRoundsHalvesUp)
{
    // Half a block below a ceiling, rising: the bump puts the body on the next row up.
    const auto level = TestLevels::grid({"####", "....", "....", "####"});
    CollidingEntity body = bodyAt(1.0f, 1.5f);
    body.setVelocity({0.0f, 60.0f, 0.0f});
    body.collideWithLevel(*level, STEP, STEP);
    EXPECT_EQ(body.getVelocity().y, 0.0f);
    EXPECT_EQ(body.getPosition().y, 2.0f);
}

TEST(CollisionStepTest, WalkingIntoWallsStopsAtTheEdgeOffsetPlusTheStepsMove)
{
    struct Case
    {
        std::string name;
        std::vector<std::string> rows;
        float x, y;
        float walk;
        float corrected; // where the correction puts the body, before the final move
    };
    const Case cases[] = {
        {"wall on the right", {"......#.", "########"}, 5.07f, 1.0f, 0.5f, 5.075f},
        {"wall on the left", {".#......", "########"}, 1.93f, 1.0f, -0.5f, 1.925f},
        {"level edge on the left", {"......", "######"}, -0.07f, 1.0f, -0.5f, -0.075f},
        // In the air beside a step one block high: only the knees touch it.
        {"step at the knees", {"......", "......", "....#.", "######"}, 3.07f, 1.6f, 0.5f, 3.075f},
    };
    for (const Case& c : cases) {
        const auto level = TestLevels::grid(c.rows);
        CollidingEntity body = bodyAt(c.x, c.y);
        body.setVelocity({c.walk, 0.0f, 0.0f});
        body.collideWithLevel(*level, STEP, STEP);
        // Friction has taken one step's worth off the walking speed.
        const float mx = c.walk - std::copysign(STEP, c.walk);
        EXPECT_FLOAT_EQ(body.getVelocity().x, mx) << c.name;
        EXPECT_NEAR(body.getPosition().x, c.corrected + mx * 3.721f * STEP, 1e-5f) << c.name;

        // Pressing on keeps it there.
        for (int i = 0; i < 100; ++i) {
            body.setVelocity({c.walk, body.getVelocity().y, 0.0f});
            body.collideWithLevel(*level, STEP, STEP);
        }
        EXPECT_NEAR(body.getPosition().x, c.corrected + mx * 3.721f * STEP, 1e-4f) << c.name;
        EXPECT_EQ(body.getPosition().y, 1.0f) << c.name;
    }
}

TEST(CollisionStepTest, StrongPushIntoAWallIsCorrectedFromTheProbedPlace)
{
    struct Case
    {
        std::string name;
        std::vector<std::string> rows;
        float x;
        float push;
        float corrected;
    };
    // A push of 36 probes 0.4 ahead; the correction is taken from there on the
    // left and from the body's own column on the right, then the whole move follows.
    const Case cases[] = {
        {"left", {"#.......", "########"}, 1.3f, -36.0f, 0.925f},
        {"right", {".......#.", "#########"}, 5.7f, 36.0f, 5.075f},
    };
    for (const Case& c : cases) {
        const auto level = TestLevels::grid(c.rows);
        CollidingEntity body = bodyAt(c.x, 1.0f);
        body.setExternalForces({c.push, 0.0f, 0.0f});
        body.collideWithLevel(*level, STEP, STEP);
        EXPECT_NEAR(body.getPosition().x, c.corrected + c.push * 3.721f * STEP, 1e-4f) << c.name;
        EXPECT_EQ(body.getExternalForces().x, static_cast<float>(c.push * 0.5f * 0.9)) << c.name;
    }
}

TEST(CollisionStepTest, WalkingAwayFromTheWallIsFree)
{
    const auto level = TestLevels::grid({"......#.", "########"});
    // Close enough that the right probe reaches the wall, but walking left.
    CollidingEntity body = bodyAt(5.09f, 1.0f);
    body.setVelocity({-0.5f, 0.0f, 0.0f});
    body.collideWithLevel(*level, STEP, STEP);
    const float mx = -0.5f + STEP;
    EXPECT_NEAR(body.getPosition().x, 5.09f + mx * 3.721f * STEP, 1e-5f);
}

TEST(CollisionStepTest, PushesAgainstAWallAreHalved)
{
    struct Case
    {
        std::string name;
        std::vector<std::string> rows;
        float expected;
    };
    const Case cases[] = {
        {"open", {"........", "########"}, static_cast<float>(0.3f * 0.9)},
        {"against the wall", {"......#.", "########"}, static_cast<float>(0.15f * 0.9)},
    };
    for (const Case& c : cases) {
        const auto level = TestLevels::grid(c.rows);
        CollidingEntity body = bodyAt(5.075f, 1.0f);
        body.setExternalForces({0.3f, 0.0f, 0.0f});
        body.collideWithLevel(*level, STEP, STEP);
        EXPECT_EQ(body.getExternalForces().x, c.expected) << c.name;
    }
}

TEST(CollisionStepTest, PushesAreAddedOnceDecayAndVanish)
{
    const auto level = TestLevels::grid({"..........", "##########"});
    CollidingEntity body = bodyAt(4.0f, 1.0f);
    body.setExternalForcesSpeed({0.2f, 0.0f, 0.0f});
    body.collideWithLevel(*level, STEP, STEP);
    EXPECT_EQ(body.getExternalForcesSpeed(), Vector::ZERO);
    // The decay runs in double precision: 0.2f * 0.9f would give 0.17999999.
    EXPECT_EQ(body.getExternalForces().x, static_cast<float>(0.2f * 0.9));
    const float pushed = body.getPosition().x;
    EXPECT_GT(pushed, 4.0f);

    int steps = 0;
    while (body.getExternalForces().x != 0.0f && steps < 1000) {
        body.collideWithLevel(*level, STEP, STEP);
        ++steps;
    }
    // 0.18 * 0.9^n drops below 0.01 after 28 decays; the next step clears it.
    EXPECT_EQ(steps, 29);
}

TEST(CollisionStepTest, FrictionSlowsWalkingToZeroWithoutTurningRound)
{
    const auto level = TestLevels::grid({"..........", "##########"});
    for (const float start : {0.05f, -0.05f}) {
        CollidingEntity body = bodyAt(4.0f, 1.0f);
        body.setVelocity({start, 0.0f, 0.0f});
        for (int i = 0; i < 4; ++i) {
            body.collideWithLevel(*level, STEP, STEP);
            EXPECT_NEAR(body.getVelocity().x, start - std::copysign(STEP * (i + 1), start), 1e-6f) << start;
        }
        body.collideWithLevel(*level, STEP, STEP);
        EXPECT_EQ(body.getVelocity().x, 0.0f) << start;
        body.collideWithLevel(*level, STEP, STEP);
        EXPECT_EQ(body.getVelocity().x, 0.0f) << start;
    }
}

TEST(CollisionStepTest, StepLimitsCapTheProbeDistance)
{
    const auto level = TestLevels::grid({"..........", "##########"});
    CollidingEntity body = bodyAt(4.0f, 1.0f);
    body.setVelocity({1000.0f, 0.0f, 0.0f});
    body.setExternalForces({-1000.0f, 0.0f, 0.0f});
    body.collideWithLevel(*level, STEP, STEP);
    EXPECT_FLOAT_EQ(body.getVelocity().x, 0.5f / STEP);
    EXPECT_EQ(body.getExternalForces().x, static_cast<float>(-0.5f / STEP * 0.9));
}

TEST(CollisionStepTest, XIsClampedToTheLevel)
{
    struct Case
    {
        float x;
        float expected;
    };
    // Width 5: at most 5 - 0.9. The far-off cases go through the wall
    // correction of the level's surroundings first.
    const Case cases[] = {{4.5f, 4.1f}, {10.0f, 4.1f}, {-1.5f, -0.1f}, {1e30f, 4.1f}, {-1e30f, -0.1f}};
    const auto level = TestLevels::grid({".....", ".....", "#####"});
    for (const Case& c : cases) {
        CollidingEntity body = bodyAt(c.x, 1.0f);
        body.collideWithLevel(*level, STEP, STEP);
        EXPECT_FLOAT_EQ(body.getPosition().x, c.expected) << c.x;
    }
}

TEST(CollisionStepTest, FarOutsideTheGridReadsAsWall)
{
    // Bodies carried far away (or broken to NaN) must only ever see wall.
    const auto level = TestLevels::grid({"...", "###"});
    const float far[] = {1e30f, -1e30f, 3e9f, -3e9f, std::nanf("")};
    for (const float y : far) {
        CollidingEntity body = bodyAt(1.0f, y);
        body.collideWithLevel(*level, STEP, STEP);
        EXPECT_TRUE(body.isOnGround()) << y;
        EXPECT_TRUE(body.isInWall()) << y;
        EXPECT_TRUE(body.isUnderHardSurface()) << y;
    }
}

TEST(CollisionStepTest, InWallTruncatesTheBodysCentre)
{
    struct Case
    {
        std::vector<std::string> rows;
        float x, y;
        bool inWall;
    };
    const std::vector<std::string> pillar = {".....", "..#..", "#####"};
    const Case cases[] = {
        {pillar, 1.0f, 1.0f, false},
        {pillar, 1.6f, 1.0f, true},
        {pillar, 2.4f, 0.6f, true},
        {pillar, 2.6f, 1.0f, false},
        // Truncation, not floor: a centre just below the bottom row is in row 0.
        {{"....", "...."}, 1.0f, -0.7f, false},
    };
    for (const Case& c : cases) {
        const auto level = TestLevels::grid(c.rows);
        CollidingEntity body = bodyAt(c.x, c.y);
        body.collideWithLevel(*level, STEP, 0.0f);
        EXPECT_EQ(body.isInWall(), c.inWall) << c.x << ", " << c.y;
    }
}

TEST(CollisionStepTest, InitPositionRestsTheBody)
{
    CollidingEntity body;
    body.setVelocity({1, 2, 3});
    body.setExternalForces({1, 2, 3});
    body.setExternalForcesSpeed({1, 2, 3});
    body.setAcceleration({1, 2, 3});
    body.initPosition(3.0f, 4.0001f, 0.5f);
    EXPECT_EQ(body.getPosition(), Vector(3.0f, 4.0001f, 0.5f));
    EXPECT_EQ(body.getVelocity(), Vector::ZERO);
    EXPECT_EQ(body.getExternalForces(), Vector::ZERO);
    EXPECT_EQ(body.getExternalForcesSpeed(), Vector::ZERO);
    EXPECT_EQ(body.getAcceleration(), Vector::ZERO);
    EXPECT_TRUE(body.isInWall());
    EXPECT_TRUE(body.isOnGround());
    EXPECT_TRUE(body.isUnderHardSurface());
    body.setDimensions({1.0f, 0.8f, 0.0f});
    const Rectangle rect = body.getCollisionRect();
    EXPECT_EQ(rect.leftBottom, Vector(3.0f, 4.0001f, 0.5f));
    EXPECT_EQ(rect.rightTop, Vector(4.0f, 4.0001f + 0.8f, 0.5f));
}

namespace {

constexpr float TURN = 2.0f * Elevator::SPEED * STEP + 1e-4f;

Elevator path(std::initializer_list<Vector> points, float wait = 0.0f)
{
    Elevator elevator(false);
    for (const Vector& point : points) {
        elevator.addControlPoint(point, wait);
    }
    return elevator;
}

} // namespace

TEST(CollisionStepTest, RidingAnElevatorUpAndDown)
{
    std::vector<std::string> rows(12, "......");
    rows.push_back("######");
    const auto level = TestLevels::grid(rows);
    ElevatorList elevators(noTextures);
    elevators.add(path({{2, 3, 0}, {2, 9, 0}}));
    const Elevator& platform = elevators.getElevators()[0];
    CollidingEntity body = bodyAt(2.0f, 3.0f);

    float highest = 0.0f;
    float lowestAfterTop = 100.0f;
    int offTop = 0;
    for (int i = 0; i < 700; ++i) {
        step(body, *level, elevators);
        elevators.update(STEP);
        ASSERT_TRUE(body.isOnElevator()) << "step " << i;
        // Where the platform turns, the rider is one step's motion off until the next step.
        ASSERT_NEAR(body.getPosition().y, platform.getPosition().y, TURN) << "step " << i;
        offTop += std::fabs(body.getPosition().y - platform.getPosition().y) > 1e-4f ? 1 : 0;
        ASSERT_EQ(body.getVelocity().y, 0.0f) << "step " << i;
        highest = std::max(highest, body.getPosition().y);
        if (highest > 8.9f) {
            lowestAfterTop = std::min(lowestAfterTop, body.getPosition().y);
        }
    }
    EXPECT_GT(highest, 8.95f);
    EXPECT_LT(lowestAfterTop, 3.05f);
    EXPECT_LE(offTop, 2) << "only at the two turns";
    EXPECT_TRUE(body.isOnHardSurface());
    EXPECT_FALSE(body.isOnGround());
}

TEST(CollisionStepTest, RidingSidewaysCarriesTheBodyAndStandsWhileTheElevatorWaits)
{
    std::vector<std::string> rows(6, "........");
    rows.push_back("########");
    const auto level = TestLevels::grid(rows);
    ElevatorList elevators(noTextures);
    elevators.add(path({{1, 3, 0}, {5, 3, 0}}, 500.0f));
    const Elevator& platform = elevators.getElevators()[0];
    CollidingEntity body = bodyAt(1.2f, 3.0f);

    float farthest = 0.0f;
    for (int i = 0; i < 1500; ++i) {
        const Vector before = body.getPosition();
        const bool waiting = platform.getRemainingWait() > 0.0f;
        step(body, *level, elevators);
        elevators.update(STEP);
        ASSERT_TRUE(body.isOnElevator()) << "step " << i;
        // Sideways nothing re-anchors the rider: each turn shifts it by a step's
        // motion and the next turn shifts it back, so it never drifts off.
        ASSERT_NEAR(body.getPosition().x - platform.getPosition().x, 0.2f, TURN) << "step " << i;
        if (waiting) {
            ASSERT_EQ(body.getPosition(), before) << "step " << i;
        }
        farthest = std::max(farthest, body.getPosition().x);
    }
    EXPECT_GT(farthest, 5.15f);
}

TEST(CollisionStepTest, FallingBodyLandsOnAStandingElevator)
{
    std::vector<std::string> rows(10, "......");
    rows.push_back("######");
    const auto level = TestLevels::grid(rows);
    ElevatorList elevators(noTextures);
    elevators.add(path({{2, 3, 0}}));
    CollidingEntity body = bodyAt(2.0f, 6.0f);
    body.setVelocity(Vector::ZERO);
    int steps = 0;
    while (!body.isOnElevator() && steps < 1000) {
        step(body, *level, elevators);
        elevators.update(STEP);
        ++steps;
    }
    ASSERT_LT(steps, 1000) << "fell through";
    EXPECT_EQ(body.getPosition().y, 3.0f);
    EXPECT_EQ(body.getVelocity().y, 0.0f);
    for (int i = 0; i < 100; ++i) {
        step(body, *level, elevators);
    }
    EXPECT_EQ(body.getPosition().y, 3.0f);
}

TEST(CollisionStepTest, ElevatorStopsTheWalkOfABodyInAWall)
{
    const auto level = TestLevels::grid({"......", "......", "......", "######"});
    ElevatorList elevators(noTextures);
    elevators.add(path({{2, 2, 0}}));
    for (const bool inWall : {true, false}) {
        // Fresh from initPosition a body counts as in a wall until its first level step.
        CollidingEntity body = bodyAt(2.0f, 2.0f);
        if (!inWall) {
            body.collideWithLevel(*level, STEP, 0.0f);
            body.setPosition({2.0f, 2.0f, 0.0f});
        }
        body.setVelocity({0.3f, 0.0f, 0.0f});
        body.collideWithElevators(elevators, STEP, STEP);
        ASSERT_TRUE(body.isOnElevator());
        EXPECT_EQ(body.getVelocity().x, inWall ? 0.0f : 0.3f) << inWall;
    }
}

TEST(CollisionStepTest, CheckColliderWindows)
{
    ElevatorList elevators(noTextures);
    elevators.add(path({{2, 3, 0}}));
    struct Case
    {
        float x, y;
        bool caught;
    };
    // A body of width 1 overlaps the platform [2, 3] with its middle half.
    const Case cases[] = {
        {2.0f, 3.0f, true},   {1.24f, 3.0f, false}, {1.25f, 3.0f, true},  {2.75f, 3.0f, true},
        {2.76f, 3.0f, false}, {2.0f, 2.94f, false}, {2.0f, 2.96f, true},  {2.0f, 3.04f, true},
        {2.0f, 3.06f, false}, {2.0f, 8.0f, false},  {2.0f, -5.0f, false},
    };
    for (const Case& c : cases) {
        CollidingEntity body = bodyAt(c.x, c.y);
        EXPECT_EQ(elevators.checkCollider(body, STEP * STEP) != nullptr, c.caught) << c.x << ", " << c.y;
    }
}

TEST(CollisionStepTest, ElevatorGoingDownLetsARisingBodyThrough)
{
    ElevatorList elevators(noTextures);
    elevators.add(path({{2, 6, 0}, {2, 2, 0}}));
    CollidingEntity body = bodyAt(2.0f, 6.0f);
    EXPECT_NE(elevators.checkCollider(body, STEP * STEP), nullptr);
    body.setVelocity({0.0f, 5.0f, 0.0f});
    EXPECT_EQ(elevators.checkCollider(body, STEP * STEP), nullptr);
}

// Whatever rides a platform beside a wall is held at the wall: a weapon thrown
// toward it (moved as the bonus list moves lying things) and a body standing
// on the platform's edge as it is carried up to the wall.
TEST(CollisionStepTest, RidersAreHeldAtAWallBesideThePath)
{
    struct Case
    {
        const char* name;
        Vector from, to;
        float onPlatform; // where on the platform the rider starts, from its left end
        float thrown;     // the thrower's walking speed toward the wall; 0 for a standing body
    };
    // For a wall in column 6 on the right; the left cases are their mirror images.
    const Case cases[] = {
        {"weapon on a rising platform", {5, 2, 0}, {5, 7, 0}, 0.0f, 0.5f},
        {"weapon on a sinking platform", {5, 7, 0}, {5, 2, 0}, 0.0f, 0.5f},
        // Thrown gently, so that it comes to rest on the platform before it gets there.
        {"weapon on a platform going to the wall", {4, 4, 0}, {5, 4, 0}, 0.0f, 0.2f},
        {"body carried to the wall on the platform's edge", {2, 4, 0}, {5, 4, 0}, 0.7f, 0.0f},
    };
    for (const bool right : {true, false}) {
        const int wall = right ? 6 : 3;
        const float toWall = right ? 1.0f : -1.0f;
        std::vector<std::string> rows(10, "..........");
        for (std::size_t row = 1; row + 1 < rows.size(); ++row) {
            rows[row][static_cast<std::size_t>(wall)] = '#';
        }
        rows.back() = "##########";
        const auto level = TestLevels::grid(rows);
        const auto mirrored = [&](const Vector& v) { return right ? v : Vector(9.0f - v.x, v.y, 0.0f); };
        for (const Case& c : cases) {
            const std::string name =
                std::string(c.name) + (right ? ", wall on the right" : ", wall on the left");
            ElevatorList elevators(noTextures);
            Elevator lift(false);
            lift.addControlPoint(mirrored(c.from), 0.0f);
            lift.addControlPoint(mirrored(c.to), 2000.0f); // it stays at the far end a while
            elevators.add(lift);
            const float x = right ? mirrored(c.from).x + c.onPlatform : mirrored(c.from).x - c.onPlatform;
            CollidingEntity thrower = bodyAt(x, mirrored(c.from).y);
            // A thrower who has stood there for a step: fresh from initPosition
            // a body counts as in a wall, and a platform stops its walk.
            thrower.collideWithLevel(*level, STEP, 0.0f);
            thrower.setPosition({x, mirrored(c.from).y, 0.0f});
            thrower.setVelocity({toWall * c.thrown, 0.0f, 0.0f});
            LyingWeapon rider(Weapon(), 10, 0.0f, thrower);

            // A body pressed against this wall rests no farther than this.
            const float resting = static_cast<float>(wall) - toWall * 0.85f;
            float closest = -100.0f;
            for (int i = 0; i < 200; ++i) {
                rider.update(elevators, *level, STEP);
                elevators.update(STEP);
                const float riderX = rider.getPosition().x;
                ASSERT_LE(toWall * (riderX - resting), 0.0f) << name << ", step " << i << ", x " << riderX;
                ASSERT_FALSE(rider.getCollider().isInWall()) << name << ", step " << i;
                ASSERT_TRUE(rider.getCollider().isOnElevator()) << name << ", step " << i;
                closest = std::max(closest, toWall * (riderX - resting));
            }
            EXPECT_GT(closest, -0.1f) << name << ": never reached the wall";
        }
    }
}
