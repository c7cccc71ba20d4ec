#pragma once

#include "Rectangle.h"
#include "math/Vector.h"

namespace Korvo {

class Elevator;
class ElevatorList;
class Level;

// A body of about one block that moves through the block grid: gravity,
// friction, decaying pushes, walls, floors and ceilings, and elevators to ride.
// The physics is tuned for one call per fixed update step; see collideWithLevel
// for why velocities are per unit of the displacement factor, not per second.
class CollidingEntity
{
public:
    CollidingEntity();

    // Places the body at rest, as if it had just landed inside a wall, so the
    // first step finds its real surroundings.
    void initPosition(float x, float y, float z);

    // One physics step, in this order: ride whatever elevator carries the body,
    // then move it through the level. elapsedTime is the step in seconds,
    // displacement the factor that turns velocity into distance.
    void collideWithElevators(const ElevatorList& elevators, float elapsedTime, float displacement);
    void collideWithLevel(const Level& level, float elapsedTime, float displacement);

    bool isInWall() const { return inWall; }
    bool isOnGround() const { return onGround; }
    bool isOnElevator() const { return elevator != nullptr; }
    bool isOnHardSurface() const { return onGround || isOnElevator(); }
    bool isUnderHardSurface() const { return !clearOverhead; }
    Rectangle getCollisionRect() const { return {position, position + dimensions}; }
    const Elevator* getElevator() const { return elevator; }

    const Vector& getPosition() const { return position; }
    void setPosition(const Vector& value) { position = value; }
    const Vector& getVelocity() const { return velocity; }
    void setVelocity(const Vector& value) { velocity = value; }
    const Vector& getAcceleration() const { return acceleration; }
    void setAcceleration(const Vector& value) { acceleration = value; }
    const Vector& getExternalForcesSpeed() const { return externalForcesSpeed; }
    void setExternalForcesSpeed(const Vector& value) { externalForcesSpeed = value; }
    const Vector& getExternalForces() const { return externalForces; }
    void setExternalForces(const Vector& value) { externalForces = value; }
    const Vector& getDimensions() const { return dimensions; }
    void setDimensions(const Vector& value) { dimensions = value; }

private:
    Vector position;
    Vector acceleration;
    Vector externalForcesSpeed;
    Vector externalForces;
    Vector velocity;
    Vector dimensions;
    const Elevator* elevator = nullptr;
    bool inWall = true;
    bool onGround = true;
    bool clearOverhead = false;
};

} // namespace Korvo
