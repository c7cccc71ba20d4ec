#pragma once

#include "world/Elevator.h"

#include <vector>

namespace Korvo::Testing {

// A started elevator through the points in their order.
inline Elevator elevatorPath(bool circular, const std::vector<Elevator::ControlPoint>& points)
{
    Elevator elevator(circular);
    for (const Elevator::ControlPoint& point : points) {
        elevator.addControlPoint(point.location, point.wait);
    }
    elevator.start();
    return elevator;
}

} // namespace Korvo::Testing
