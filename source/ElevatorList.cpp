/*
 * Stores the elevators by value, advances them, and finds the one that carries a given body. The
 * search compares the body's height now and after the step with the platform's top, so a fast fall
 * cannot slip through between two steps.
 */
#include "ElevatorList.h"

#include "CollidingEntity.h"

namespace Korvo {

void ElevatorList::add(const Elevator& elevator)
{
    elevators.push_back(elevator);
    // Starts the stored copy; the caller's elevator stays as it was.
    elevators.back().start();
}

void ElevatorList::update(float elapsedTime)
{
    for (Elevator& elevator : elevators) {
        elevator.update(elapsedTime);
    }
}

const Elevator* ElevatorList::checkCollider(const CollidingEntity& entity, float displacement) const
{
    const float x = displacement;
    const Vector& position = entity.getPosition();
    const float y = position.y;
    const float vy = entity.getVelocity().y;
    const float f = x * vy;
    const float q = entity.getDimensions().x * 0.25f;

    for (const Elevator& elevator : elevators) {
        const Vector motion = elevator.getMotion();
        // A platform on its way down does not catch a body on its way up.
        if (motion.y < 0.0f && vy > 0.0f) {
            continue;
        }
        const Vector& top = elevator.getPosition();
        // Half the body's width around its middle has to overlap the platform. With width 1 and a
        // platform at x 3, positions 2.25 to 3.75 qualify.
        if (!(top.x <= position.x + 0.5f + q && position.x + 0.5f - q <= top.x + 1.0f)) {
            continue;
        }
        const float topY = top.y;
        const float d = motion.y * x;
        const float lo = topY - 0.05f;
        const float lo2 = lo - d;
        const float hi = topY - d + 0.05f;
        const bool between = lo2 <= y && y - f <= hi;
        const float next = y + f;
        // The body ends within 0.05 of the top.
        if (next >= lo && next <= topY + 0.05f) {
            if ((y <= lo2 && next + f < topY + 0.05f) || hi <= y || between) {
                return &elevator;
            }
        } else if ((hi <= y || between) && next <= lo) {
            // The body would pass through the top: with a resting platform at 5.0, y 5.2 and f
            // -0.4 give next 4.8, below lo 4.95, while y is above hi 5.05.
            return &elevator;
        }
    }
    return nullptr;
}

} // namespace Korvo
