/*
 * Flies a shot from the shooter's edge to its end and deals out the damage. Each update moves the
 * shot and its sprite, then looks for a player, the level or another shot in its way; a hit leads
 * through end to explode, the boom sprite and the removal of the projectile. shotHit carries the
 * result between these steps, and another shot may fill it in through requestCollision before this
 * one is updated. Once update has returned false the shot is spent and must not be updated again.
 */
#include "world/weapon/LegacyShot.h"

#include "base/math/Collision.h"
#include "base/math/Math.h"
#include "world/BonusType.h"
#include "world/Explosion.h"
#include "world/Fire.h"
#include "world/GameSettings.h"
#include "world/Level.h"
#include "world/Player.h"
#include "world/ShotList.h"
#include "world/Sprite.h"
#include "world/World.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Korvo {

namespace {

constexpr float SPRITE_DEPTH = 0.6f;
constexpr float BOOM_ALPHA = 0.6f;
// Each delay of the boom animation counts double.
constexpr float BOOM_SPEED = 2.0f;
constexpr float POWERFUL_BOOM_GROWTH = 1.2f;
// The shot leaves the gun half a block below the top of the shooter's box.
constexpr float MUZZLE_DROP = 0.5f;

// Blast distances are measured to this midpoint, not to the nearest edge of the body.
Vector centreOf(const Rectangle& rect)
{
    return (rect.leftBottom + rect.rightTop) * 0.5f;
}

// How far the shooter's weapon was charged: 1 for one that needs no charging
// (nothing left to reload when it fires), 0.5 to 1 for a chargeable one.
float chargeOf(const Player& shooter)
{
    // With an interval of 2 and 0.5 left to reload, the charge is 1 - 0.25 = 0.75. The negated
    // test also catches zero, which would otherwise be divided by.
    const float interval = shooter.getReloadInterval();
    if (!(interval > 0.0f)) {
        return 1.0f;
    }
    const float charge = 1.0f - shooter.getTimeToReload() / interval;
    return std::clamp(charge, 0.0f, 1.0f);
}

// Whether the block holding coordinate lies outside 0 .. size - 1, decided
// before any conversion so that a shot far out of the level cannot overflow.
bool outside(float coordinate, std::int32_t size)
{
    // Rounding down matters below zero: -0.2 becomes block -1 and is outside, where a plain cast
    // would give block 0. With size 20, 19.9 is inside and 20.0 is not. The negated comparison
    // also sends NaN outside.
    const float block = std::floor(coordinate);
    return !(block >= 0.0f) || block >= static_cast<float>(size);
}

} // namespace

// Speed and power are fixed here from the charge at the moment of firing. The definition, textures
// and samples are kept as references into the weapon, which must therefore outlive the shot.
LegacyShot::LegacyShot(Player& shooter, const LegacyWeapon& firingWeapon, Orientation direction,
                       SpriteList& sprites, SpriteList::Handle projectile, const Rectangle& rect)
    : ShotBase(shooter.getWeapon(), shooter), definition(firingWeapon.getDefinition()),
      textures(firingWeapon.getTextures()), samples(firingWeapon.getSamples()), collisionRect(rect),
      orientation(direction), sprite(projectile), powerful(shooter.getBonus() == BonusType::POWERFUL_SHOTS),
      speed(firingWeapon.getShotSpeed(chargeOf(shooter))), power(firingWeapon.getShotPower(chargeOf(shooter)))
{
    const Vector size = getDimensions();
    const Rectangle shooterRect = shooter.getCollisionRect();
    // Centres the box on the muzzle height: with the shooter's top at 3.0 and a box 0.11 high, it
    // runs from 2.445 to 2.555, around 2.5.
    position.y = shooterRect.rightTop.y - MUZZLE_DROP - size.y / 2.0f;
    position.z = 0.0f;
    // The box starts flush against the shooter's side on either hand, so facing left its own width
    // has to be subtracted.
    if (orientation == Orientation::Right) {
        position.x = shooterRect.rightTop.x;
        velocity = Vector(1.0f, 0.0f, 0.0f);
    } else {
        position.x = shooterRect.leftBottom.x - size.x;
        velocity = Vector(-1.0f, 0.0f, 0.0f);
    }
    placeSprite(sprites);
}

void LegacyShot::placeSprite(SpriteList& sprites) const
{
    // The handle may no longer lead to a sprite; the shot then flies on without a picture.
    Sprite* projectile = sprites.get(sprite);
    if (projectile == nullptr) {
        return;
    }
    // Facing right the picture is mirrored, so the box sits at the other side of the cell.
    const float x = orientation == Orientation::Right ? position.x + collisionRect.rightTop.x - 1.0f
                                                      : position.x - collisionRect.leftBottom.x;
    // For a box from 0.185 to 0.585 in the cell, the mirrored picture has it from 0.415 to 0.815,
    // so facing right the cell starts at position.x - 0.415, and facing left at position.x -
    // 0.185.
    projectile->setPosition(Vector(x, position.y - collisionRect.leftBottom.y, 0.0f));
    projectile->setOrientation(orientation);
    projectile->setZ(SPRITE_DEPTH);
}

bool LegacyShot::update(float elapsedTime, World& world)
{
    position += velocity * speed * elapsedTime;
    placeSprite(world.getSpriteList());

    // A collision already recorded by another shot is kept and skips the search, so this shot ends
    // even if its own search would find nothing.
    if (!shotHit.collided) {
        const ShotHit found = findCollision(world);
        if (!found.collided) {
            return true;
        }
        shotHit = found;
    }
    end(world);
    return false;
}

// The order sets the priority: a player in the box wins over a wall, and a wall over another shot.
// The shooter is passed over here, yet can still be hurt by the blast in explode.
ShotHit LegacyShot::findCollision(World& world)
{
    const Rectangle box = getCollisionRect();
    const Player& shooter = getPlayer();
    for (Player& target : world.getPlayers()) {
        // A body blown apart is gone; one still lying can be hit.
        const bool gone = target.hasFlag(Player::DEAD) && !target.hasFlag(Player::LYING);
        if (gone || target.getBonus() == BonusType::INVISIBILITY || &target == &shooter) {
            continue;
        }
        if (Collision::rectangles(target.getCollisionRect(), box)) {
            return {true, &target, nullptr};
        }
    }

    if (hitsLevel(world)) {
        return {true, nullptr, nullptr};
    }

    const ShotCollisionSetting setting = world.getSettings().getShotCollision();
    // Under Large only this shot's own flag is asked, so a large shot can also end against a small
    // one.
    if (setting == ShotCollisionSetting::All ||
        (setting == ShotCollisionSetting::Large && definition.collidesWithShots)) {
        ShotHit result;
        // The callback returns true to go on and false to stop at the first partner. A successful
        // requestCollision has already marked the other shot, so both of them end, each in its own
        // update.
        world.getShotList().visit([this, &result](Shot& other) {
            if (&other == this || !other.requestCollision(*this)) {
                return true;
            }
            result = {true, nullptr, &other.getPlayer()};
            return false;
        });
        return result;
    }
    return ShotHit();
}

// Testing the four corners is enough while the box is smaller than a block, since it then spans at
// most two columns and two rows. Leaving the level counts as hitting a wall, and that test must
// come before isWall so that no block outside is looked up.
bool LegacyShot::hitsLevel(const World& world) const
{
    const Level& level = world.getLevel();
    const Rectangle box = getCollisionRect();
    const float xs[] = {box.leftBottom.x, box.rightTop.x};
    const float ys[] = {box.leftBottom.y, box.rightTop.y};
    for (float x : xs) {
        for (float y : ys) {
            if (outside(x, level.getWidth()) || outside(y, level.getHeight())) {
                return true;
            }
            if (level.isWall(static_cast<std::int32_t>(std::floor(x)),
                             static_cast<std::int32_t>(std::floor(y)), true)) {
                return true;
            }
        }
    }
    return false;
}

// Called by the other shot during its search. On overlap it only records the hit; the damage waits
// for this shot's next update.
bool LegacyShot::requestCollision(Shot& shot)
{
    if (!Collision::rectangles(getCollisionRect(), shot.getCollisionRect())) {
        return false;
    }
    shotHit = {true, nullptr, &shot.getPlayer()};
    return true;
}

void LegacyShot::end(World& world)
{
    // Damage comes first, while shotHit and the position still describe the impact.
    explode(world);

    const Vector centre = getCentre();
    Sprite boom(definition.boomAnimation, &textures.boom);
    // The boom fills a 1 x 1 cell, so half a block is taken off to centre it.
    boom.setPosition(Vector(centre.x - 0.5f, centre.y - 0.5f, centre.z));
    boom.setOrientation(orientation);
    boom.setSpeed(BOOM_SPEED);
    boom.setLooping(AnimationLooping::OnceAndRemove);
    boom.setZ(SPRITE_DEPTH);
    boom.setAlpha(BOOM_ALPHA);
    boom.setGrow(powerful ? definition.explosionGrowth * POWERFUL_BOOM_GROWTH : definition.explosionGrowth);
    // A blast is drawn over the walls it reaches into.
    boom.setNoDepth(definition.explosionRange > 0);
    SpriteList& sprites = world.getSpriteList();
    sprites.addSprite(boom);
    samples.boom.play();
    sprites.removeSprite(sprite);
}

// The direct victim takes full damage whatever the distance; others lose it evenly with distance.
// A powerful shot doubles both range and damage.
void LegacyShot::explode(World& world)
{
    Player& shooter = getPlayer();
    const float multiplier = powerful ? 2.0f : 1.0f;
    const float range = static_cast<float>(definition.explosionRange) * multiplier;
    const float damage = static_cast<float>(power) * multiplier;
    const Vector centre = getCentre();

    onExplode(centre, range, world);

    std::vector<Player*> affected;
    std::vector<Player*> killed;
    for (Player& target : world.getPlayers()) {
        const bool direct = &target == shotHit.player;
        float amount = damage;
        if (!direct) {
            const float distance = (centreOf(target.getCollisionRect()) - centre).length();
            // At range 0 nobody passes this test, which also keeps the division below from
            // dividing by zero.
            if (!(range > distance)) {
                continue;
            }
            // With range 2, damage 100 and distance 0.5 this gives 1.5 * 100 / 2 = 75.
            amount = (range - distance) * damage / range;
        }
        affected.push_back(&target);
        // Players killed are in both lists, as each one reached is added to affected first.
        if (target.hitByShot(amount, *this, direct, centre, velocity)) {
            killed.push_back(&target);
        }
    }
    // The shooter is told even when the shot met only a wall and both lists are empty.
    shooter.processShot(*this, affected, killed);
}

void LegacyShot::onExplode(const Vector& centre, float range, World& world)
{
    world.getFireList().check(centre, range);
}

// A body that is already dead is blown apart by a direct hit; a living victim only bleeds.
void LegacyShot::onHitPlayer(Player& victim, bool directHit, const Vector& point, World& world)
{
    if (!directHit) {
        return;
    }
    bleed(victim, point, world);
    if (definition.explodes && victim.hasFlag(Player::DEAD)) {
        burst(victim, world);
    }
}

void LegacyShot::onKillPlayer(Player& victim, bool directHit, const Vector& point, World& world)
{
    if (!directHit) {
        return;
    }
    bleed(victim, point, world);
    if (definition.explodes) {
        burst(victim, world);
    }
}

void LegacyShot::bleed(const Player& victim, const Vector& point, World& world) const
{
    if (!definition.blood) {
        return;
    }
    const Rectangle rect = victim.getCollisionRect();
    // Somewhere between 30 % and 69 % of the body's width.
    const float share = static_cast<float>(Math::random(40)) * 0.01f + 0.3f;
    // A body from 4.0 to 4.6 with share 0.5 bleeds at x = 4.3, at the height of the hit point.
    const float x = rect.leftBottom.x + share * (rect.rightTop.x - rect.leftBottom.x);
    world.getExplosionList().add(Vector(x, point.y, 0.0f), 0.2f, 0.5f, Color::RED);
}

void LegacyShot::burst(Player& victim, World& world) const
{
    // With DEAD set and LYING cleared, findCollision treats the body as gone and later shots pass
    // through it.
    victim.clearFlag(Player::LYING);
    world.getExplosionList().add(centreOf(victim.getCollisionRect()), 0.5f, 1.2f, definition.explosionColor);
}

} // namespace Korvo
