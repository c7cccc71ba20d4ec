#pragma once

#include "base/Orientation.h"
#include "world/SpriteList.h"
#include "world/weapon/LegacyWeapon.h"
#include "world/weapon/ShotBase.h"

#include <cstdint>

namespace Korvo {

class Sprite;

// The shot of a table-driven weapon: flies straight at constant speed and
// ends at the first player, wall or (by the match setting) other shot.
class LegacyShot : public ShotBase
{
public:
    // The projectile sprite must already be in sprites; rect is the box it
    // collides with, inside the sprite's 1 x 1 cell.
    LegacyShot(Player& shooter, const LegacyWeapon& firingWeapon, Orientation direction, SpriteList& sprites,
               SpriteList::Handle projectile, const Rectangle& rect);

    // Final, so that the search of every pair of shots in every step can
    // inline them on its own side.
    Vector getDimensions() const final { return collisionRect.rightTop - collisionRect.leftBottom; }
    Vector getCentre() const final { return position + getDimensions() * 0.5f; }
    Vector getVelocity() const override { return velocity * speed; }
    bool isPowerful() const override { return powerful; }
    bool update(float elapsedTime, World& world) override;
    Rectangle getCollisionRect() const final { return {position, position + getDimensions()}; }
    bool requestCollision(Shot& shot) override;
    void onHitPlayer(Player& victim, bool directHit, const Vector& point, World& world) override;
    void onKillPlayer(Player& victim, bool directHit, const Vector& point, World& world) override;
    ShotHit getShotHit() const override { return shotHit; }
    // Sets alight the trees within range.
    void onExplode(const Vector& centre, float range, World& world) override;

    float getSpeed() const { return speed; }
    std::int32_t getPower() const { return power; }
    const Vector& getPosition() const { return position; }
    Orientation getOrientation() const { return orientation; }
    SpriteList::Handle getSprite() const { return sprite; }

protected:
    const LegacyWeapon::Definition& getDefinition() const { return definition; }

private:
    // Keeps the collision rectangle inside the sprite's cell over the collision box.
    void placeSprite(SpriteList& sprites) const;
    ShotHit findCollision(World& world);
    bool hitsLevel(const World& world) const;
    // Hurts everybody in reach and tells the shooter how it went.
    void explode(World& world);
    void end(World& world);
    void bleed(const Player& victim, const Vector& point, World& world) const;
    void burst(Player& victim, World& world) const;

    const LegacyWeapon::Definition& definition;
    const LegacyWeapon::Textures& textures;
    const LegacyWeapon::Samples& samples;
    Rectangle collisionRect;
    Orientation orientation;
    // Left-bottom corner of the collision box.
    Vector position;
    // Unit direction of flight.
    Vector velocity;
    SpriteList::Handle sprite;
    bool powerful;
    ShotHit shotHit;
    float speed;
    std::int32_t power;
};

} // namespace Korvo
