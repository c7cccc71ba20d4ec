#include "world/CollidingEntity.h"

#include "world/Elevator.h"
#include "world/ElevatorList.h"
#include "world/Level.h"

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
    if (rounded >= -2147483648.0f && rounded < 2147483648.0f) {
        return static_cast<int>(rounded);
    }
    return std::numeric_limits<int>::min();
}

int floorCell(float v)
{
    return toCell(std::floor(v));
}

int truncCell(float v)
{
    return toCell(std::trunc(v));
}

// Nearest integer; halfDown decides which way an exact half goes.
float roundToRow(float v, bool halfDown)
{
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
    leaveElevator();
    inWall = true;
    onGround = true;
    clearOverhead = false;
}

void CollidingEntity::leaveElevator()
{
    elevator = nullptr;
    carried = false;
}

void CollidingEntity::collideWithElevators(const ElevatorList& elevators, float elapsedTime,
                                           float displacement)
{
    elevator = elevators.checkCollider(*this, elapsedTime * displacement);
    carried = false;
    if (elevator == nullptr) {
        return;
    }
    const Vector motion = elevator->getMotion();
    carried = motion != Vector::ZERO;
    velocity.y = 0.0f;
    position.x = position.x + motion.x * elapsedTime;
    position.y = elevator->getPosition().y + motion.y * elapsedTime;
    position.z = position.z + motion.z * elapsedTime;
    if (inWall) {
        velocity.x = 0.0f;
    }
}

void CollidingEntity::collideWithLevel(const Level& level, float elapsedTime, float displacement)
{
    const auto wall = [&level](int x, int y) { return level.isWall(x, y, true); };

    const int groundRow = floorCell(position.y - GROUND_PROBE_DEPTH);
    onGround = wall(floorCell(position.x + GROUND_PROBE_LEFT), groundRow) ||
               wall(floorCell(position.x + GROUND_PROBE_RIGHT), groundRow);
    const int overheadRow = floorCell(position.y + HEAD_HEIGHT);
    clearOverhead = !(wall(floorCell(position.x + BODY_PROBE_LEFT), overheadRow) ||
                      wall(floorCell(position.x + BODY_PROBE_RIGHT), overheadRow));
    inWall = wall(truncCell(position.x + dimensions.x / 2.0f), truncCell(position.y + dimensions.y / 2.0f));

    if (elevator == nullptr) {
        velocity.y = velocity.y - GRAVITY * elapsedTime;
    }
    if (!onGround && velocity.y < -TERMINAL_FALL_SPEED) {
        velocity.y = -TERMINAL_FALL_SPEED;
    }

    // A push is consumed once; z is never set by the game but must not pile up.
    externalForces += externalForcesSpeed;
    externalForcesSpeed = Vector::ZERO;
    if (static_cast<double>(externalForces.length()) < MIN_EXTERNAL_FORCE) {
        externalForces.x = 0.0f;
        externalForces.y = 0.0f;
    }

    // Friction takes at most elapsedTime off the walking speed and never turns it round.
    if (velocity.x > 0.0f) {
        acceleration.x = acceleration.x - std::min(velocity.x, elapsedTime);
    } else if (velocity.x < 0.0f) {
        acceleration.x = acceleration.x + std::min(-velocity.x, elapsedTime);
    }
    velocity += acceleration;
    acceleration = Vector::ZERO;

    if (std::fabs(displacement * velocity.x) > MAX_STEP) {
        velocity.x = std::copysign(MAX_STEP / displacement, velocity.x);
    }
    if (std::fabs(displacement * externalForces.x) > MAX_STEP) {
        externalForces.x = std::copysign(MAX_STEP / displacement, externalForces.x);
    }

    // The horizontal motion of this step and the distance the probes look ahead.
    const float moveX = velocity.x + externalForces.x;
    const float probeX = displacement * moveX;

    const int rightColumn = floorCell(position.x + BODY_PROBE_RIGHT + probeX);
    const int leftColumn = floorCell(position.x + BODY_PROBE_LEFT + probeX);
    const float moveY = velocity.y + externalForces.y;
    float stepY = displacement * moveY;
    int headRow = 0;
    bool landed = false;
    bool bumped = false;
    const int floorRow = floorCell(position.y + stepY);
    if (wall(rightColumn, floorRow) || wall(leftColumn, floorRow)) {
        velocity.y = 0.0f;
        stepY = 0.0f;
        headRow = floorCell(position.y + HEAD_HEIGHT);
        landed = true;
    } else {
        headRow = floorCell(position.y + stepY + HEAD_HEIGHT);
        if (moveY > 0.0f && (wall(rightColumn, headRow) || wall(leftColumn, headRow))) {
            velocity.y = 0.0f;
            stepY = 0.0f;
            headRow = floorCell(position.y + HEAD_HEIGHT);
            bumped = true;
        }
    }

    const int kneeRow = floorCell(position.y + KNEE_HEIGHT);
    bool rightHit = false;
    // The left side is always looked at, the right only when something takes
    // the body that way. A platform may have: it has moved the body already
    // (sideways, or up and down past a wall it overhangs), and a rider is held
    // off the walls as a walker is.
    if (moveX > 0.0f || carried) {
        const int rightEdge = floorCell(position.x + RIGHT_EDGE + probeX);
        rightHit =
            rightEdge > floorCell(position.x) && (wall(rightEdge, headRow) || wall(rightEdge, kneeRow));
    }
    const int leftEdge = floorCell(position.x + LEFT_EDGE + probeX);
    const bool leftHit = wall(leftEdge, headRow) || wall(leftEdge, kneeRow);

    // A rider's height is the platform's, so only a walker is put onto the
    // row; the walls stop both.
    if (elevator == nullptr) {
        if (landed) {
            position.y = roundToRow(position.y, true);
        } else if (bumped) {
            position.y = roundToRow(position.y, false);
        }
    }
    if (leftHit) {
        position.x = std::ceil(position.x + probeX) - LEFT_EDGE;
    } else if (rightHit) {
        position.x = std::floor(position.x) + LEFT_EDGE;
    }

    if (leftHit || rightHit) {
        externalForces.x = externalForces.x * COLLISION_FORCE_FACTOR;
    }
    if (landed || bumped) {
        externalForces.y = externalForces.y * COLLISION_FORCE_FACTOR;
    }
    externalForces.x = static_cast<float>(externalForces.x * EXTERNAL_FORCE_DECAY);
    externalForces.y = static_cast<float>(externalForces.y * EXTERNAL_FORCE_DECAY);

    const float rightLimit = static_cast<float>(level.getWidth()) - X_CLAMP_RIGHT;
    if (position.x < -X_CLAMP_LEFT) {
        position.x = -X_CLAMP_LEFT;
    }
    if (position.x > rightLimit) {
        position.x = rightLimit;
    }

    position.y = position.y + stepY;
    position.x = position.x + moveX * MOVE_FACTOR * displacement;
}

} // namespace Korvo
