#include "world/LyingWeapon.h"

namespace Korvo {

namespace {

constexpr float DEPTH = 0.5f;

} // namespace

LyingWeapon::LyingWeapon(const Weapon& kind, std::int32_t ammo, float x, float y)
    : weapon(kind), bullets(ammo), remainingReloadTime(0.0f)
{
    collider.setDimensions(SIZE);
    collider.initPosition(x, y, DEPTH);
}

LyingWeapon::LyingWeapon(const Weapon& kind, std::int32_t ammo, float reloadTime, const CollidingEntity& body)
    : weapon(kind), bullets(ammo), collider(body), remainingReloadTime(reloadTime)
{
    // The body may be ducking or lying; the weapon keeps its own size.
    collider.setDimensions(SIZE);
    Vector position = collider.getPosition();
    position.z = DEPTH;
    collider.setPosition(position);
    collider.setVelocity(collider.getVelocity() * 2.0f);
}

Rectangle LyingWeapon::getCollisionRect() const
{
    const Vector& position = collider.getPosition();
    return {position, position + SIZE};
}

void LyingWeapon::update(const ElevatorList& elevators, const Level& level, float elapsedTime)
{
    // A lying thing has no walking speed to scale its motion by.
    collider.collideWithElevators(elevators, elapsedTime, 1.0f);
    collider.collideWithLevel(level, elapsedTime, elapsedTime);
    if (pickTimeout > 0.0f) {
        pickTimeout -= elapsedTime;
    }
}

} // namespace Korvo
