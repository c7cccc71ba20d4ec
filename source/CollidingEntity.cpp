/*
 * Moves a body through the block grid one step at a time. The elevator pass runs first and records
 * the carrying platform, which the level pass then reads to leave out gravity and the snapping to
 * blocks. The level pass probes the surroundings, updates the velocities, tests the cells the body
 * would enter, and moves it last. Walking velocity and outside pushes are kept apart and summed
 * just for the movement.
 */
#include "CollidingEntity.h"

#include "Elevator.h"
#include "ElevatorList.h"
#include "Level.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Korvo {

namespace {

// Cell coordinates of world coordinates. A value beyond the int range (a body
// carried far off by an elevator, or NaN) becomes a cell that is surely outside
// the grid, so it reads as wall and never as memory.
int toCell(float rounded)
{
    // The upper bound is exclusive because 2147483648 is exact as a float while the largest int is
    // not. NaN fails both comparisons and so takes the fallback.
    if (rounded >= -2147483648.0f && rounded < 2147483648.0f) {
        return static_cast<int>(rounded);
    }
    return std::numeric_limits<int>::min();
}

// Rounds downwards, so -0.1 lies in cell -1 and not in cell 0.
int floorCell(float v)
{
    return toCell(std::floor(v));
}

// Rounds towards zero, so unlike floorCell it puts -0.1 in cell 0.
int truncCell(float v)
{
    return toCell(std::trunc(v));
}

// Nearest integer; halfDown decides which way an exact half goes.
float roundToRow(float v, bool halfDown)
{
    // For 2.5 the fraction is exactly 0.5: halfDown gives 2, otherwise the result is 3.
    const float row = std::floor(v);
    const float fraction = v - row;
    const bool up = halfDown ? fraction > 0.5f : fraction >= 0.5f;
    return up ? row + 1.0f : row;
}

} // namespace

CollidingEntity::CollidingEntity() : dimensions(1.0f, 1.0f, 0.0f) {}

void CollidingEntity::initPosition(float x, float y, float z)
{
    position = Vector(x, y, z);
    acceleration = Vector::ZERO;
    externalForcesSpeed = Vector::ZERO;
    externalForces = Vector::ZERO;
    velocity = Vector::ZERO;
    inWall = true;
    onGround = true;
    clearOverhead = false;
}

void CollidingEntity::collideWithElevators(const ElevatorList& elevators, float elapsedTime,
                                           float displacement)
{
    // Overwritten on each call, null included, so a body that leaves its platform falls again in
    // the next collideWithLevel.
    elevator = elevators.checkCollider(*this, elapsedTime * displacement);
    if (elevator == nullptr) {
        return;
    }
    const Vector motion = elevator->getMotion();
    velocity.y = 0.0f;
    position.x = position.x + motion.x * elapsedTime;
    // Height is taken from the platform, not added to the body's own, so small gaps vanish and
    // errors cannot pile up.
    position.y = elevator->getPosition().y + motion.y * elapsedTime;
    position.z = position.z + motion.z * elapsedTime;
    // inWall still holds the result of the previous collideWithLevel.
    if (inWall) {
        velocity.x = 0.0f;
    }
}

void CollidingEntity::collideWithLevel(const Level& level, float elapsedTime, float displacement)
{
    const float t = elapsedTime;
    const float s = displacement;
    Vector& p = position;
    Vector& v = velocity;
    Vector& ef = externalForces;
    const auto wall = [&level](int x, int y) { return level.isWall(x, y, true); };

    // These three flags are measured before the move, so after the step they describe where the
    // body started it. The foot probe sits just below the body: at y 3.0 it reads row 2.
    onGround = wall(floorCell(p.x + 0.12f), floorCell(p.y - 0.0001f)) ||
               wall(floorCell(p.x + 0.88f), floorCell(p.y - 0.0001f));
    clearOverhead = !(wall(floorCell(p.x + 0.15f), floorCell(p.y + 0.94f)) ||
                      wall(floorCell(p.x + 0.85f), floorCell(p.y + 0.94f)));
    inWall = wall(truncCell(p.x + dimensions.x / 2.0f), truncCell(p.y + dimensions.y / 2.0f));

    if (elevator == nullptr) {
        v.y = v.y - 11.0f * t;
    }
    // Limits falling speed in the air. With a step of 0.02 gravity adds 0.22, so a fall from rest
    // meets the limit on step 23.
    if (!onGround && v.y < -4.88f) {
        v.y = -4.88f;
    }

    // A push is consumed once; z is never set by the game but must not pile up.
    ef += externalForcesSpeed;
    externalForcesSpeed = Vector::ZERO;
    if (static_cast<double>(ef.length()) < 0.01) {
        ef.x = 0.0f;
        ef.y = 0.0f;
    }

    // Friction takes at most t off the walking speed and never turns it round.
    if (v.x > 0.0f) {
        acceleration.x = acceleration.x - std::min(v.x, t);
    } else if (v.x < 0.0f) {
        acceleration.x = acceleration.x + std::min(-v.x, t);
    }
    v += acceleration;
    acceleration = Vector::ZERO;

    // Holds the probed distance to half a block each for walking and pushes. s cannot be zero
    // inside the branch, so the division is sound.
    if (std::fabs(s * v.x) > 0.5f) {
        v.x = std::copysign(0.5f / s, v.x);
    }
    if (std::fabs(s * ef.x) > 0.5f) {
        ef.x = std::copysign(0.5f / s, ef.x);
    }

    const float mx = v.x + ef.x;
    const float dx = s * mx;

    const int x1 = floorCell(p.x + 0.85f + dx);
    const int x2 = floorCell(p.x + 0.15f + dx);
    const float vy = v.y + ef.y;
    float dy = s * vy;
    int headRow = 0;
    bool landed = false;
    bool bumped = false;
    const int floorRow = floorCell(p.y + dy);
    // The floor is tested before the ceiling. On a hit the vertical move is dropped, and headRow
    // is taken from the unmoved body for the side tests below.
    if (wall(x1, floorRow) || wall(x2, floorRow)) {
        v.y = 0.0f;
        dy = 0.0f;
        headRow = floorCell(p.y + 0.94f);
        landed = true;
    } else {
        headRow = floorCell(p.y + dy + 0.94f);
        if (vy > 0.0f && (wall(x1, headRow) || wall(x2, headRow))) {
            v.y = 0.0f;
            dy = 0.0f;
            headRow = floorCell(p.y + 0.94f);
            bumped = true;
        }
    }

    const int kneeRow = floorCell(p.y + 0.1f);
    bool rightHit = false;
    if (mx > 0.0f) {
        const int xr = floorCell(p.x + 0.925f + dx);
        // A probe still in the column of p.x is no hit: from 3.0 a dx of 0.05 reaches 3.975,
        // column 3, while 0.08 reaches 4.005, column 4.
        rightHit = xr > floorCell(p.x) && (wall(xr, headRow) || wall(xr, kneeRow));
    }
    const int xl = floorCell(p.x + 0.075f + dx);
    const bool leftHit = wall(xl, headRow) || wall(xl, kneeRow);

    // A ridden platform has already set the position, so snapping to the grid would pull the body
    // off it.
    if (elevator == nullptr) {
        if (landed) {
            // A body at 3.05 whose fall would enter solid row 2 is set to exactly 3.0.
            p.y = roundToRow(p.y, true);
        } else if (bumped) {
            p.y = roundToRow(p.y, false);
        }
        if (leftHit) {
            p.x = std::ceil(p.x + dx) - 0.075f;
        } else if (rightHit) {
            p.x = std::floor(p.x) + 0.075f;
        }
    }

    if (leftHit || rightHit) {
        ef.x = ef.x * 0.5f;
    }
    if (landed || bumped) {
        ef.y = ef.y * 0.5f;
    }
    // Pushes fade by a tenth per step, or to 0.45 of their value on a hit. Unhindered, a push of 1
    // drops below 0.01 after 44 steps and is then cleared above.
    ef.x = static_cast<float>(ef.x * 0.9);
    ef.y = static_cast<float>(ef.y * 0.9);

    const float right = static_cast<float>(level.getWidth()) - 0.9f;
    // The body may stick out by 0.1 on either side: a level 20 wide allows -0.1 to 19.1 before
    // this step's move is added.
    if (p.x < -0.1f) {
        p.x = -0.1f;
    }
    if (p.x > right) {
        p.x = right;
    }

    // dy is zero after a landing or a bump, so the snapped row stands.
    p.y = p.y + dy;
    p.x = p.x + mx * 3.721f * s;
}

} // namespace Korvo
