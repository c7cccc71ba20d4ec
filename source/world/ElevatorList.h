#pragma once

#include "base/Texture.h"
#include "world/Elevator.h"

#include <string>
#include <vector>

namespace Korvo {

class CollidingEntity;

// The elevators of one round. Elevators are never added once the round runs,
// so the pointers checkCollider hands out stay valid for the whole round.
class ElevatorList
{
public:
    // Platforms are drawn with the first of these textures.
    explicit ElevatorList(const TextureList& elevatorTextures);
    // Riders keep pointers to the elevators, so the list is never copied.
    ElevatorList(const ElevatorList&) = delete;
    ElevatorList& operator=(const ElevatorList&) = delete;

    // Reads the elevator paths of a level file; rows there count from the top.
    void load(const std::string& path, bool mirror);
    void add(const Elevator& elevator);
    void update(float elapsedTime);

    // The elevator the entity stands on or is about to land on within the
    // step's displacement, or null.
    const Elevator* checkCollider(const CollidingEntity& entity, float displacement) const;

    const std::vector<Elevator>& getElevators() const { return elevators; }
    const TextureList& getTextures() const { return textures; }

private:
    // The tuning of checkCollider. A body stands on a platform with the band
    // of FOOTING_SHARE of its width to either side of its centre, and is
    // caught when its feet come within SNAP_DISTANCE of the platform's top.
    static constexpr float BODY_CENTRE = 0.5f; // from the body's left edge
    static constexpr float FOOTING_SHARE = 0.25f;
    static constexpr float SNAP_DISTANCE = 0.05f;

    const TextureList& textures;
    std::vector<Elevator> elevators;
};

} // namespace Korvo
