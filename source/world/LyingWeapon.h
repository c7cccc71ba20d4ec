#pragma once

#include "base/Rectangle.h"
#include "world/CollidingEntity.h"
#include "world/Weapon.h"

#include <cstdint>

namespace Korvo {

class ElevatorList;
class Level;

// A weapon lying in the level with its bullets, one block in size. It falls
// and rides elevators like a body, and can be picked up once its pick timeout
// has run out.
class LyingWeapon
{
public:
    // Seconds before a weapon just put down can be picked up.
    static constexpr float PICK_TIMEOUT = 0.5f;
    // It fills one block.
    static constexpr Vector SIZE{1.0f, 1.0f, 0.0f};

    // A weapon appearing at rest with its lower-left corner at (x, y).
    LyingWeapon(const Weapon& kind, std::int32_t ammo, float x, float y);
    // A weapon leaving a fighter's hands: it starts where the body is and flies
    // on with twice its speed. reloadTime is what the next holder still waits.
    LyingWeapon(const Weapon& kind, std::int32_t ammo, float reloadTime, const CollidingEntity& body);

    const Weapon& getWeapon() const { return weapon; }
    std::int32_t getBullets() const { return bullets; }
    float getPickTimeout() const { return pickTimeout; }
    float getRemainingReloadTime() const { return remainingReloadTime; }
    bool isPickable() const { return pickTimeout <= 0.0f; }
    const CollidingEntity& getCollider() const { return collider; }
    const Vector& getPosition() const { return collider.getPosition(); }
    // The square it covers.
    Rectangle getCollisionRect() const;

    // Moves it for one step: first with an elevator it lies on, then through the level.
    void update(const ElevatorList& elevators, const Level& level, float elapsedTime);

private:
    Weapon weapon;
    std::int32_t bullets;
    CollidingEntity collider;
    float pickTimeout = PICK_TIMEOUT;
    float remainingReloadTime;
};

} // namespace Korvo
