#pragma once

#include "base/Rectangle.h"
#include "base/math/Vector.h"

namespace Korvo {

class Player;
class Weapon;
class World;

// What a shot ran into. player is set for a direct hit on a player, shotOwner
// for a collision with another player's shot; neither for a wall or the
// level's edge.
struct ShotHit
{
    bool collided = false;
    Player* player = nullptr;
    Player* shotOwner = nullptr;
};

// One projectile in flight.
class Shot
{
public:
    Shot() = default;
    virtual ~Shot() = default;

    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;

    // Size of the collision box.
    virtual Vector getDimensions() const = 0;
    virtual Vector getCentre() const = 0;
    // Blocks per second.
    virtual Vector getVelocity() const = 0;
    // Fired with the powerful-shots bonus.
    virtual bool isPowerful() const = 0;
    // The weapon the shooter holds now, which need not be the one that fired.
    virtual const Weapon& getWeapon() const = 0;
    // The shooter.
    virtual Player& getPlayer() = 0;
    virtual const Player& getPlayer() const = 0;
    // One step; false once the shot has ended and is to be removed.
    virtual bool update(float elapsedTime, World& world) = 0;
    // The collision box in level coordinates.
    virtual Rectangle getCollisionRect() const = 0;
    // Asked by shot when it looks for other shots: true if the two meet, and
    // then this shot counts itself hit as well.
    virtual bool requestCollision(Shot& shot) = 0;
    // A player this shot damaged who survived, or a dead body it hit.
    virtual void onHitPlayer(Player& victim, bool directHit, const Vector& point, World& world) = 0;
    virtual void onKillPlayer(Player& victim, bool directHit, const Vector& point, World& world) = 0;
    virtual ShotHit getShotHit() const = 0;
    // What the end of the shot does to the surroundings (not to players).
    virtual void onExplode(const Vector& centre, float range, World& world) = 0;
};

} // namespace Korvo
