#pragma once

#include "Elevator.h"

#include <string>
#include <vector>

namespace Korvo {

class CollidingEntity;

// The elevators of one round. Elevators are never added once the round runs,
// so the pointers checkCollider hands out stay valid for the whole round.
class ElevatorList
{
public:
    ElevatorList() = default;

    // Reads the elevator paths of a level file; rows there count from the top.
    void load(const std::string& path, bool mirror);
    void add(const Elevator& elevator);
    void update(float elapsedTime);

    // The elevator the entity stands on or is about to land on within the
    // step's displacement, or null.
    const Elevator* checkCollider(const CollidingEntity& entity, float displacement) const;

    const std::vector<Elevator>& getElevators() const { return elevators; }

private:
    std::vector<Elevator> elevators;
};

} // namespace Korvo
