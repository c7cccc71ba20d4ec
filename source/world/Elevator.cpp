/*
 * Moves a platform along its control points at constant speed. The points are added first, then
 * start places the platform and opens section 0. After that update either waits, or moves on and
 * lets nextSection choose the next stretch once the travel time is used up. With fewer than two
 * points the platform stands still.
 */
#include "world/Elevator.h"

#include "base/Color.h"

#include <algorithm>

namespace Korvo {

namespace {
constexpr float MILLISECONDS_PER_SECOND = 1000.0f;
} // namespace

Elevator::Elevator(bool isCircular) : circular(isCircular) {}

void Elevator::addControlPoint(const Vector& location, float wait)
{
    controlPoints.push_back({location, wait});
}

void Elevator::start()
{
    if (!controlPoints.empty()) {
        position = controlPoints[0].location;
    }
    section = 0;
    forward = true;
    remainingWait = 0.0f;
    if (controlPoints.size() >= 2) {
        startSection();
    } else {
        travelTime = 0.0f;
        sectionTime = 0.0f;
        velocity = Vector::ZERO;
    }
}

void Elevator::startSection()
{
    if (controlPoints.size() < 2) {
        return;
    }
    const ControlPoint& a = controlPoints[section];
    const ControlPoint& b = controlPoints[(section + 1) % controlPoints.size()];
    // Going back keeps the section number and swaps its ends, so the wait is taken from the end
    // being left.
    const ControlPoint& from = forward ? a : b;
    const ControlPoint& to = forward ? b : a;
    const Vector way = to.location - from.location;
    // A section of 3.66 blocks at 1.83 blocks per second takes 2 seconds.
    travelTime = way.length() / SPEED;
    sectionTime = 0.0f;
    // Two equal points in a row make a section of no length: stand still for
    // it instead of dividing by zero, so no rider is carried to NaN.
    velocity = travelTime > 0.0f ? way / travelTime : Vector::ZERO;
    remainingWait = from.wait / MILLISECONDS_PER_SECOND;
}

void Elevator::nextSection()
{
    const std::uint64_t count = controlPoints.size();
    if (count < 2) {
        return;
    }
    if (circular) {
        section = (section + 1) % count;
    } else if (forward) {
        // Three points give sections 0 and 1. At the last one only the direction flips, so the run
        // is 0, 1, 1 back, 0 back, then 0 again.
        if (section + 2 == count) {
            forward = false;
        } else {
            ++section;
        }
    } else if (section > 0) {
        --section;
    } else {
        forward = true;
    }
    startSection();
}

void Elevator::update(float elapsedTime)
{
    if (controlPoints.size() < 2) {
        return;
    }
    if (remainingWait > 0.0f) {
        remainingWait = std::max(remainingWait - elapsedTime, 0.0f);
        return;
    }
    if (sectionTime >= travelTime) {
        nextSection();
    }
    position += velocity * elapsedTime;
    sectionTime += elapsedTime;
}

} // namespace Korvo
