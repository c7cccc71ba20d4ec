#pragma once

#include "base/Rectangle.h"
#include "base/math/Vector.h"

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

    // Places the body at rest, on no platform, as if it had just landed inside
    // a wall, so the first step finds its real surroundings.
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
    // Forgets the platform of the last step. Its list belongs to a round's
    // world: a body that outlives the round must not keep it.
    void leaveElevator();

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

    // The tuning of collideWithLevel, in blocks unless said otherwise. Probe
    // offsets are measured from the left edge or the feet of the body.
    static constexpr float GROUND_PROBE_LEFT = 0.12f; // feet probes of onGround
    static constexpr float GROUND_PROBE_RIGHT = 0.88f;
    static constexpr float GROUND_PROBE_DEPTH = 0.0001f; // below the feet
    static constexpr float BODY_PROBE_LEFT = 0.15f;      // probes of the floor, head and clearOverhead tests
    static constexpr float BODY_PROBE_RIGHT = 0.85f;
    static constexpr float HEAD_HEIGHT = 0.94f;
    static constexpr float KNEE_HEIGHT = 0.1f; // the lower probe of the side tests
    static constexpr float LEFT_EDGE = 0.075f; // side probes, and where a body rests at a wall
    static constexpr float RIGHT_EDGE = 0.925f;
    static constexpr float GRAVITY = 11.0f; // per second
    static constexpr float TERMINAL_FALL_SPEED = 4.88f;
    static constexpr float MAX_STEP = 0.5f;               // the longest probe distance of one step
    static constexpr double MIN_EXTERNAL_FORCE = 0.01;    // a weaker push is dropped
    static constexpr float COLLISION_FORCE_FACTOR = 0.5f; // a push that meets a wall
    static constexpr double EXTERNAL_FORCE_DECAY = 0.9;   // per step
    // position.x stays within [-X_CLAMP_LEFT, level width - X_CLAMP_RIGHT]:
    // a one-block body gets 0.1 past either side of the level.
    static constexpr float X_CLAMP_LEFT = 0.1f;
    static constexpr float X_CLAMP_RIGHT = 0.9f;
    static constexpr float MOVE_FACTOR = 3.721f; // the horizontal move per probe distance

private:
    Vector position;
    Vector acceleration;
    Vector externalForcesSpeed;
    Vector externalForces;
    Vector velocity;
    Vector dimensions;
    const Elevator* elevator = nullptr;
    // Whether the platform moved the body in this step (not while it waits).
    bool carried = false;
    bool inWall = true;
    bool onGround = true;
    bool clearOverhead = false;
};

} // namespace Korvo
