/*
 * Advances a player by one step: water, keys, movement, animation, weapon and timers.
 * updateControllerStatus samples the buttons into controllerState, checkKeys turns that into
 * flags, makeMove turns the flags into velocity and collisions, and setAnm picks the animation
 * from the result. update fixes the order of these stages except for the sampling, which is a
 * separate call. The flags and the collider are the state they share, and several flags live
 * across steps, because double jumps, charged shots and picking up a weapon depend on earlier
 * steps.
 */
#include "people/Person.h"
#include "people/PlayerControls.h"
#include "world/BonusList.h"
#include "world/Elevator.h"
#include "world/ElevatorList.h"
#include "world/GameSettings.h"
#include "world/Level.h"
#include "world/Player.h"
#include "world/PlayerPhysics.h"
#include "world/Sprite.h"
#include "world/World.h"
#include "world/WorldTuning.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Korvo {

namespace {

constexpr float GUN_DUCKING_DROP = 0.15f;
// Air regained per second while the head is out of the water.
constexpr float AIR_RECOVERY = 120.0f;
// Seconds without a hit before life starts to grow back.
constexpr float REGENERATION_DELAY = 6.0f;
constexpr float REGENERATION_PER_KILL = 0.8f; // life per second for each kill of the round
constexpr float STUCK_RESCUE = 5.0f;

// The water kind of the cell holding the point, coordinates truncated.
Water waterAt(const Level& level, float x, float y)
{
    // Indexed by the level's number: 0 is BLUE, 1 is RED and 2 is GREEN. Other numbers, negative
    // ones included, count as no water.
    static const Water* const KINDS[] = {&Water::BLUE, &Water::RED, &Water::GREEN};
    const int kind = level.getWaterKind(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
    return kind >= 0 && kind < 3 ? *KINDS[kind] : Water::NONE;
}

// Back to the first picture even when the animation is the one already playing.
void restartAnimation(Sprite& sprite)
{
    sprite.setFrame(0);
    sprite.setDelay(0.0f);
}

} // namespace

void Player::updateControllerStatus()
{
    std::uint32_t state = 0;
    // The position in this array is the bit number, so the order must agree with the CONTROL_
    // masks that checkKeys tests. Right and shoot held together give bits 1 and 4, a state of 2 +
    // 16 = 18.
    const Control* const buttons[] = {&controls->getLeft(),  &controls->getRight(), &controls->getUp(),
                                      &controls->getDown(),  &controls->getShoot(), &controls->getPick(),
                                      &controls->getStatus()};
    for (std::uint32_t i = 0; i < 7; ++i) {
        if (buttons[i]->isPressed()) {
            state |= 1u << i;
        }
    }
    controllerState = state;
}

void Player::update(World& currentWorld, float elapsedTime)
{
    // Stored first, because dropping a weapon and firing reach the world through this pointer and
    // skip that work while it is null.
    world = &currentWorld;
    const Level& level = currentWorld.getLevel();

    checkWater(currentWorld, elapsedTime);
    if (!hasFlag(DEAD)) {
        currentWorld.getBonusList().checkBonus(*this);
    }
    checkKeys();

    // Set before makeMove, so that collisions use the new height at once; checkWater above still
    // saw the box of the step before.
    const float height = hasFlag(DUCKING) ? PlayerPhysics::DUCKING_HEIGHT
                                          : (hasFlag(LYING) ? PlayerPhysics::LYING_HEIGHT : 1.0f);
    collider.setDimensions(Vector(1.0f, height, 0.0f));
    makeMove(level, elapsedTime);
    setAnm();

    // die leaves HAS_GUN set, and this is where a dead player loses the gun and the bonus.
    // dropWeapon clears the flag, so it happens once.
    if (hasFlag(LYING) && hasFlag(HAS_GUN)) {
        setBonus(BonusType::NONE, 0.0f);
        dropWeapon();
    }

    for (Indicator* indicator : {&lifeIndicator, &airIndicator, &reloadIndicator, &nameIndicator,
                                 &bulletsIndicator, &bonusIndicator}) {
        indicator->update(elapsedTime);
    }

    updateReload(elapsedTime);

    // Only a positive time counts down, so a bonus without one is not ended here.
    if (bonusRemainingTime > 0.0f) {
        bonusRemainingTime -= elapsedTime;
        if (bonusRemainingTime <= 0.0f) {
            setBonus(BonusType::NONE, 0.0f);
        }
    }

    // Life of 1 or less does not grow back, which also keeps the dead at zero. Three kills this
    // round give 3 * 0.8 = 2.4 life per second, and none gives nothing.
    if (life > 1.0f && life < WorldTuning::FULL_LIFE && timeSinceHit > REGENERATION_DELAY) {
        life = std::clamp(life + static_cast<float>(roundKills) * elapsedTime * REGENERATION_PER_KILL, 0.0f,
                          WorldTuning::FULL_LIFE);
    }

    if (tempSkinDuration > 0.0f) {
        tempSkinDuration -= elapsedTime;
        if (tempSkinDuration <= 0.0f) {
            tempSkinDuration = 0.0f;
            if (Sprite* body = getSprite()) {
                body->setTextures(skin.get());
            }
        }
    }

    timeSinceHit += elapsedTime;
    checkStuck(level, elapsedTime);
}

void Player::checkWater(World& currentWorld, float elapsedTime)
{
    const Rectangle rect = collider.getCollisionRect();
    const float cx = (rect.leftBottom.x + rect.rightTop.x) / 2.0f;
    const float bottom = rect.leftBottom.y;
    const float height = rect.rightTop.y - rect.leftBottom.y;
    const Level& level = currentWorld.getLevel();

    // The head is probed at 80 percent of the box height and the feet at 10 percent, so ducking
    // lowers the head point too.
    headWater = waterAt(level, cx, bottom + 0.8f * height);
    if (headWater != Water::NONE) {
        // Keeps the feet marked as wet, so that surfacing with the feet still in water does not
        // count as entering it again.
        feetWater = headWater;
        headWater.onUnder(*this, elapsedTime);
        return;
    }
    // Negative, so airHit adds air: a step of 0.05 seconds gives back 6.
    airHit(-AIR_RECOVERY * elapsedTime);
    const Water feet = waterAt(level, cx, bottom + 0.1f * height);
    if (feet != Water::NONE && feetWater == Water::NONE) {
        feet.onEnter(*this, Vector(cx, bottom, 0.0f), currentWorld);
    }
    feetWater = feet;
}

void Player::checkKeys()
{
    const std::uint32_t c = controllerState;
    // A dead player ignores the keys unless GHOST is set; a ghost can move, but the shooting block
    // below is closed to it.
    if (hasFlag(DEAD) && !hasFlag(GHOST)) {
        return;
    }
    if ((c & CONTROL_STATUS) != 0) {
        for (Indicator* indicator : {&lifeIndicator, &airIndicator, &nameIndicator, &bulletsIndicator}) {
            indicator->show(5.0f);
        }
    }
    // Keys for moving and shooting wait until makeMove sees the picking animation finish and
    // clears PICKING.
    if (hasFlag(PICKING)) {
        return;
    }

    // DUCKING still holds the answer of the last step here; it is decided anew at the end of this
    // method.
    if (!hasFlag(DUCKING)) {
        const bool onSurface = collider.isOnHardSurface();
        clearFlag(MOVING_LEFT | MOVING_RIGHT);
        if ((c & CONTROL_LEFT) != 0) {
            setFlag(MOVING_LEFT);
        }
        if ((c & CONTROL_RIGHT) != 0) {
            setFlag(MOVING_RIGHT);
        }

        // A second jump needs Up released on the ground, which sets DOUBLE_JUMP_READY, then
        // pressed, released in the air and pressed again. The release clears JUMPING, which is how
        // a new press is told from a held key. DOUBLE_JUMPING lasts a single step, so makeMove
        // adds its speed once.
        if ((c & CONTROL_UP) == 0) {
            if (onSurface) {
                setFlag(DOUBLE_JUMP_READY);
            }
            clearFlag(JUMPING | DOUBLE_JUMPING);
        } else {
            clearFlag(DOUBLE_JUMPING);
            // Up pressed anew in the air.
            if (hasFlag(DOUBLE_JUMP_READY) && !onSurface && !hasFlag(JUMPING)) {
                clearFlag(DOUBLE_JUMP_READY);
                setFlag(DOUBLE_JUMPING);
            }
            setFlag(JUMPING);
        }

        // The gun is dropped even in flight, but taking another requires standing still on the
        // ground.
        if ((c & CONTROL_PICK) != 0) {
            if (hasFlag(HAS_GUN)) {
                dropWeapon();
            }
            if (onSurface && collider.getVelocity().x == 0.0f && world != nullptr) {
                world->getBonusList().checkWeapon(*this);
            }
        }
    }

    if (!hasFlag(GHOST)) {
        // The calls to shoot come before the flags change, because a chargeable weapon fires only
        // when SHOOT_HELD and SHOOT_RELEASED are both set. That is so just in the step the key is
        // let go: a first press has no SHOOT_HELD yet, and holding keeps SHOOT_RELEASED clear.
        if ((c & CONTROL_SHOOT) != 0) {
            shoot();
            clearFlag(SHOOT_RELEASED);
            setFlag(SHOOT_HELD);
        } else {
            setFlag(SHOOT_RELEASED);
            if (hasFlag(SHOOT_HELD)) {
                shoot();
                clearFlag(SHOOT_HELD);
            }
        }
    }

    clearFlag(DUCKING);
    if ((c & CONTROL_DOWN) != 0) {
        if (collider.isOnHardSurface()) {
            setFlag(DUCKING);
        } else if (collider.getVelocity().y > 0.0f) {
            // Cuts a jump short.
            Vector velocity = collider.getVelocity();
            velocity.y = 0.0f;
            collider.setVelocity(velocity);
        }
    }
}

void Player::dropWeapon()
{
    if (world != nullptr) {
        world->getBonusList().addPlayerGun(*this, collider);
    }
    clearFlag(HAS_GUN);
    reloadIndicator.hide();
    bulletsIndicator.hide();
}

void Player::shoot()
{
    const bool infiniteAmmo = bonus == BonusType::INFINITE_AMMO;
    if ((ammo == 0 && !infiniteAmmo) || !hasFlag(HAS_GUN)) {
        return;
    }
    reloadIndicator.show(timeToReload + 0.5f);

    if (weapon.isChargeable()) {
        // Charge runs from 0 to 1 as the reload time runs out: with an interval of 2 seconds and
        // 0.5 left it is 0.75 and may fire, with 1.5 left it is 0.25 and may not.
        const float interval = getReloadInterval();
        const float charge = interval > 0.0f ? 1.0f - timeToReload / interval : 1.0f;
        if (!hasFlag(SHOOT_HELD) || !hasFlag(SHOOT_RELEASED) || charge < 0.5f) {
            return;
        }
    } else if (timeToReload > 0.0f) {
        return;
    }

    if (!infiniteAmmo) {
        --ammo;
        bulletsIndicator.show(2.0f);
    }
    if (Sprite* gun = getGunSprite()) {
        restartAnimation(*gun);
    }
    if (world != nullptr) {
        ++person->shots;
        weapon.shoot(*this, orientation, *world);
        // The second shot goes the opposite way; it counts in the statistics but uses no extra
        // ammunition.
        if (bonus == BonusType::SPLIT_FIRE) {
            ++person->shots;
            weapon.shoot(*this, orientation == Orientation::Left ? Orientation::Right : Orientation::Left,
                         *world);
        }
    }
    timeToReload = getReloadInterval();
}

void Player::makeMove(const Level& level, float elapsedTime)
{
    using namespace PlayerPhysics;
    const float speed = getSpeed();
    Vector velocity = collider.getVelocity();

    // JUMPING stays set while Up is held, so the player jumps again on each landing. The test for
    // a falling or resting velocity keeps the jump speed from being added twice during one
    // take-off.
    if (hasFlag(JUMPING) && velocity.y <= 0.0f && collider.isOnHardSurface()) {
        if (!collider.isUnderHardSurface()) {
            velocity.y += JUMP_SPEED;
        }
        // The jump starts from the platform's own vertical motion, so a rising one throws the
        // player higher.
        if (const Elevator* elevator = collider.getElevator()) {
            velocity.y += elevator->getMotion().y;
        }
    }
    if (hasFlag(DOUBLE_JUMPING) && bonus == BonusType::FAST_MOVEMENT && velocity.y > 0.0f) {
        velocity.y += JUMP_SPEED;
    }

    // The limit is tested before adding, so a step can pass it: 0.05 seconds take -0.5 to -0.6.
    // The player turns only once the velocity has changed sign, and so slides on facing the old
    // way for a moment.
    if (hasFlag(MOVING_LEFT) && velocity.x > -WALK_LIMIT) {
        velocity.x -= WALK_ACCELERATION * elapsedTime;
        if (velocity.x < 0.0f) {
            orientation = Orientation::Left;
        }
    }
    if (hasFlag(MOVING_RIGHT) && velocity.x < WALK_LIMIT) {
        velocity.x += WALK_ACCELERATION * elapsedTime;
        if (velocity.x > 0.0f) {
            orientation = Orientation::Right;
        }
    }
    collider.setVelocity(velocity);

    const float displacement = speed * elapsedTime;
    if (world != nullptr) {
        // The platform test multiplies by the step's time itself: given the
        // displacement it would count the time twice, see the rider's own
        // rise as nothing and catch every jump off a platform at once.
        collider.collideWithElevators(world->getElevatorList(), elapsedTime, speed);
    }
    collider.collideWithLevel(level, elapsedTime, displacement);

    if (hasFlag(PICKING)) {
        const Sprite* body = getSprite();
        // setAnm runs after this, so in the first step of picking the sprite may still show an
        // earlier, finished animation; checking which one it is keeps the gun from being granted
        // too soon.
        if (body != nullptr && body->getAnimation() == kvPAnim && body->isFinished()) {
            setFlag(HAS_GUN);
            clearFlag(PICKING);
        }
    }
    // checkKeys does not refresh these flags while ducking, so a leftover one would keep the
    // player walking.
    if (hasFlag(DUCKING)) {
        clearFlag(MOVING_LEFT | MOVING_RIGHT);
    }
}

void Player::setAnm()
{
    // Stays in force for a player in the air when no branch below applies. The order ranks the
    // states: death comes before picking, picking before ducking, and ducking before standing or
    // walking.
    AnimationTable animation = kvJAnim;
    if (hasFlag(DEAD) && !hasFlag(GHOST)) {
        animation = hasFlag(LYING) ? kvLAnim : kvNAnim;
    } else if (hasFlag(PICKING)) {
        animation = kvPAnim;
    } else if (hasFlag(DUCKING)) {
        animation = kvDAnim;
    } else if (collider.isOnHardSurface()) {
        animation = collider.getVelocity().x != 0.0f ? kvWAnim : kvSAnim;
    }

    const Vector& position = collider.getPosition();
    if (Sprite* body = getSprite()) {
        body->setAnimation(animation);
        body->setPosition(position);
        body->setOrientation(orientation);
    }
    if (Sprite* gun = getGunSprite()) {
        gun->setPosition(hasFlag(DUCKING) ? position - Vector(0.0f, GUN_DUCKING_DROP, 0.0f) : position);
        gun->setOrientation(orientation);
        gun->setDraw(hasFlag(HAS_GUN) && !hasFlag(DEAD) && !hasFlag(PICKING));
    }
}

void Player::updateReload(float elapsedTime)
{
    const float reloaded = std::max(timeToReload - elapsedTime, 0.0f);
    if (!weapon.isChargeable()) {
        timeToReload = reloaded;
        return;
    }
    const float interval = getReloadInterval();
    const float charge = interval > 0.0f ? 1.0f - timeToReload / interval : 1.0f;
    // Holding the key charges fully; otherwise the weapon only gets ready to
    // fire at half charge.
    if ((hasFlag(SHOOT_HELD) && !hasFlag(SHOOT_RELEASED)) || charge < 0.5f) {
        timeToReload = reloaded;
    }
}

void Player::checkStuck(const Level& level, float elapsedTime)
{
    if (!collider.isInWall()) {
        timeStuck = 0.0f;
        return;
    }
    // Counts unbroken time only, since one step outside a wall resets it above.
    timeStuck += elapsedTime;
    if (timeStuck > STUCK_RESCUE) {
        std::vector<Level::Position> positions;
        level.findStartingPositions(positions);
        collider.initPosition(static_cast<float>(positions.front().first),
                              static_cast<float>(positions.front().second) + PlayerPhysics::START_LIFT, 0.0f);
        timeStuck = 0.0f;
    }
}

void Player::pickWeapon(const Weapon& newWeapon, std::int32_t bullets, float remainingReloadTime)
{
    // HAS_GUN is not set yet; makeMove grants it when the picking animation ends.
    setFlag(PICKING);
    weapon = newWeapon;
    ammo = bullets;
    // Needs the new weapon assigned above. A chargeable one starts uncharged, whatever reload time
    // was passed in, while the others keep the remaining time.
    timeToReload = weapon.isChargeable() ? getReloadInterval() : remainingReloadTime;
    reloadIndicator.show(timeToReload + 0.5f);
    bulletsIndicator.show(2.0f);
    if (Sprite* gun = getGunSprite()) {
        weapon.makeSprite(*gun);
    }
}

} // namespace Korvo
