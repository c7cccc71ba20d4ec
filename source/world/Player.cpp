/*
 * Places a fighter in a round, releases him from its world afterwards, and works out his speed,
 * reload interval, bonus and temporary skin. startRound adds a body and a gun sprite to the
 * world's list and keeps only handles, which getSprite and getGunSprite look up on each call.
 * endRound books the time played and drops the world and the handles. Between rounds the world
 * pointer is null, and the methods here that use it test for that.
 */
#include "world/Player.h"

#include "base/math/Math.h"
#include "people/Person.h"
#include "people/PlayerSkin.h"
#include "world/GameSettings.h"
#include "world/PlayerPhysics.h"
#include "world/Sprite.h"
#include "world/SpriteList.h"
#include "world/World.h"
#include "world/WorldTuning.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace Korvo {

namespace {

// The starting point of a steady clock is arbitrary, so only differences between two readings mean
// anything.
std::int64_t steadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

// In each of these tables the numbers come in pairs, closed by a single -1; an edit has to add or
// remove two at a time and keep the end mark.
const std::int16_t Player::kvSAnim[] = {0,  200, 1,  30, 0,  30, 2,  30, 0,  90, 3,
                                        15, 4,   15, 3,  15, 4,  15, 3,  30, -1};
const std::int16_t Player::kvWAnim[] = {6, 5, 5, 5, 6, 5, 7, 5, -1};
const std::int16_t Player::kvJAnim[] = {8, 50, -1};
const std::int16_t Player::kvDAnim[] = {9, 300, 10, 60, 9, 60, 11, 60, 9, 150, 12, 60, 9, 60, 12, 60, -1};
const std::int16_t Player::kvLAnim[] = {13, 10, 14, 10, 15, 10, 16, 10, 17, 10, 18, 10, 19, 10, -1};
const std::int16_t Player::kvNAnim[] = {25, 100, -1};
const std::int16_t Player::kvPAnim[] = {0, 5,  20, 5,  21, 5,  22, 5, 23, 5, 24,
                                        5, 23, 5,  22, 5,  21, 5,  0, 5,  -1};
const std::int16_t Player::noAnim[] = {0, 50, -1};

Player::Player(Person& owner, const PlayerSkin& ownSkin, const PlayerSounds& voices,
               const PlayerControls& playerControls)
    : Player(owner, ownSkin.textures, voices, playerControls)
{
}

Player::Player(Person& owner, const TextureList& ownSkin, const PlayerSounds& voices,
               const PlayerControls& playerControls)
    : person(&owner), skin(std::make_unique<TextureList>(ownSkin)), sounds(&voices),
      controls(&playerControls), now(steadyMilliseconds)
{
    collider.setDimensions(Vector(1.0f, 1.0f, 0.0f));
}

Sprite* Player::getSprite()
{
    return world != nullptr ? world->getSpriteList().get(sprite) : nullptr;
}

Sprite* Player::getGunSprite()
{
    return world != nullptr ? world->getSpriteList().get(gunSprite) : nullptr;
}

Vector Player::getCentre() const
{
    const Rectangle rect = collider.getCollisionRect();
    return (rect.leftBottom + rect.rightTop) * 0.5f;
}

std::int64_t Player::secondsSinceRoundStart() const
{
    // A clock reading earlier than the start counts as 0, and fractions are cut: 2999 milliseconds
    // give 2 seconds.
    return std::max<std::int64_t>(now() - roundStartTime, 0) / 1000;
}

// Only the world's address is kept, so the world must live until endRound. The flags are
// overwritten as a whole, which also clears DEAD from the round before.
void Player::startRound(World& roundWorld, float x, float y, std::int32_t bullets, const Weapon& roundWeapon)
{
    world = &roundWorld;
    collider.setDimensions(Vector(1.0f, 1.0f, 0.0f));
    collider.initPosition(x, y + PlayerPhysics::START_LIFT, 0.0f);
    // Has to be set before the gun sprite, the HAS_GUN flag and the reload time, which are all
    // derived from it.
    weapon = roundWeapon;

    SpriteList& sprites = roundWorld.getSpriteList();
    Sprite body(noAnim, skin.get());
    body.setPosition(collider.getPosition());
    body.setZ(0.5f);
    sprite = sprites.addSprite(body);
    Sprite gun;
    weapon.makeSprite(gun);
    gun.setPosition(collider.getPosition());
    gun.setZ(0.5f);
    gunSprite = sprites.addSprite(gun);

    // The empty hand (every weapon disabled) is not a usable weapon: holding
    // it would count a shot in every step.
    flags = weapon.isNone() ? 0 : HAS_GUN;
    orientation = Math::random(2) == 0 ? Orientation::Left : Orientation::Right;
    // A chargeable weapon begins with its reload time still to run, any other with none.
    timeToReload = weapon.isChargeable() ? getReloadInterval() : 0.0f;

    life = WorldTuning::FULL_LIFE;
    air = WorldTuning::FULL_AIR;
    ammo = bullets;
    roundKills = 0;
    // The new body sprite wears the fighter's own skin, so the timer must be zero too, or getSpeed
    // would still use the skinned speed.
    tempSkinDuration = 0.0f;
    timeSinceHit = 0.0f;
    timeStuck = 0.0f;

    lifeIndicator.set(0.0f, 0.0f);
    airIndicator.set(0.0f, 0.0f);
    reloadIndicator.set(0.0f, 0.0f);
    nameIndicator.set(4.0f, 0.0f);
    bulletsIndicator.set(4.0f, 0.0f);
    bonusIndicator.set(2.0f, 0.0f);

    // Tested directly by the damage rules, so it needs no onApply.
    bonus = BonusType::INVULNERABILITY;
    bonusRemainingTime = 2.0f;
    bonusDuration = 2.0f;

    headWater = Water::NONE;
    feetWater = Water::NONE;
    roundStartTime = now();
    roundRunning = true;
    ++person->games;
}

void Player::endRound()
{
    if (roundRunning) {
        roundRunning = false;
        const auto seconds = static_cast<std::int32_t>(secondsSinceRoundStart());
        // A round of 90.7 seconds adds 90 here, and 90 to timeAlive as well if the fighter
        // survived; for a dead one this method leaves timeAlive alone.
        person->totalGameTime += seconds;
        if (isAlive()) {
            person->timeAlive += seconds;
        }
    }
    // The round's world is destroyed next, and with it everything of it the
    // fighter knows: the platform he stands on, his sprites. A handle names a
    // place in one sprite list, which the next round's list would hand out again.
    world = nullptr;
    collider.leaveElevator();
    sprite = SpriteList::Handle();
    gunSprite = SpriteList::Handle();
}

void Player::useTemporarySkin(const PlayerSkin& temporarySkin)
{
    useTemporarySkin(temporarySkin.textures);
}

void Player::useTemporarySkin(const TextureList& temporarySkin)
{
    // Set even when there is no body sprite, since getSpeed goes by this timer and not by the
    // textures shown.
    tempSkinDuration = 10.0f + static_cast<float>(Math::random(5));
    if (Sprite* body = getSprite()) {
        body->setTextures(&temporarySkin);
    }
}

// The same bonus again is extended, another one replaces it. With 3 of 10 seconds left, 10 more
// give 13 remaining out of a duration of 20. Without a world the values are still set, but neither
// onExpire nor onApply runs.
void Player::setBonus(const BonusType& type, float duration)
{
    if (type == bonus) {
        bonusRemainingTime += duration;
        bonusDuration += duration;
    } else {
        if (world != nullptr) {
            // Must run before the assignment below, while bonus still holds the old type.
            bonus.onExpire(*this, *world);
        }
        bonus = type;
        bonusRemainingTime = duration;
        bonusDuration = duration;
    }
    if (world != nullptr) {
        // Runs for an extension too, with the whole summed duration and not just the added part;
        // the cast cuts fractions, so 7.5 arrives as 7.
        bonus.onApply(*this, *world, static_cast<int>(bonusDuration));
    }
    bonusIndicator.show(bonusDuration);
}

float Player::getSpeed() const
{
    using namespace PlayerPhysics;
    // Only the head counts: wading with wet feet costs no speed, and a snorkel gives the dry
    // speeds even when submerged.
    const bool underWater = headWater != Water::NONE && bonus != BonusType::SNORKEL;
    const float skinned = underWater ? UNDERWATER_SKINNED_SPEED : SKINNED_SPEED;
    const float normal = underWater ? UNDERWATER_SPEED : NORMAL_SPEED;
    const float base = tempSkinDuration > 0.0f ? skinned : normal;
    // Returns before the gun is looked at, so with this bonus neither a weapon nor life changes
    // the speed.
    if (bonus == BonusType::FAST_MOVEMENT) {
        return base * FAST_MOVEMENT_FACTOR;
    }
    if (!hasFlag(HAS_GUN)) {
        return base * UNARMED_FACTOR;
    }
    // At life 0 this equals the unarmed speed. Given a positive divisor, more life means a smaller
    // factor, so a healthy armed fighter is slower than a wounded one.
    return base * (UNARMED_FACTOR - life / ARMED_LIFE_DIVISOR);
}

float Player::getReloadInterval() const
{
    const float interval = weapon.getReloadInterval();
    return bonus == BonusType::FAST_RELOAD ? interval * 0.5f : interval;
}

void Player::playVoice(PlayerSounds::Type type) const
{
    sounds->getRandomSample(type).play();
}

} // namespace Korvo
