/*
 * Turns shots, harm from the surroundings and lack of air into lost life and death for a player.
 * hitByShot and hit do not reduce life themselves: they ask the event listener, which lowers it
 * through addLife, and then read life to see whether the player died. airHit spends air first and
 * passes the damage on to hit once the air runs out. processShot works on the finished lists of
 * players a shot hit and killed, so hitByShot must have settled those deaths before it runs.
 */
#include "people/Person.h"
#include "world/Player.h"
#include "world/PlayerEventListener.h"
#include "world/Shot.h"
#include "world/Sprite.h"
#include "world/WorldTuning.h"

#include <algorithm>

namespace Korvo {

namespace {

constexpr float PUSH_PER_DAMAGE = 0.05f;

bool contains(const std::vector<Player*>& players, const Player* player)
{
    return std::find(players.begin(), players.end(), player) != players.end();
}

} // namespace

bool Player::hitByShot(float amount, Shot& shot, bool directHit, const Vector& hitPoint,
                       const Vector& shotDirection)
{
    // The push comes before the checks below, so invulnerable players and dead bodies are still
    // thrown about. Its strength depends on the damage and not on the distance: 20 damage gives 20
    // * 0.05 = 1.
    const Vector centre = getCentre();
    const Vector away(directHit ? shotDirection.x : centre.x - hitPoint.x, centre.y - hitPoint.y,
                      centre.z - hitPoint.z);
    collider.setExternalForcesSpeed(collider.getExternalForcesSpeed() +
                                    away.normalized() * (amount * PUSH_PER_DAMAGE));

    if (bonus == BonusType::INVULNERABILITY || world == nullptr) {
        return false;
    }
    // A body takes no more damage, but a lying one still lets the shot react to it. Returning
    // false keeps it from being reported as killed twice.
    if (hasFlag(DEAD)) {
        if (hasFlag(LYING)) {
            shot.onHitPlayer(*this, directHit, hitPoint, *world);
        }
        return false;
    }

    Player& shooter = shot.getPlayer();
    if (eventListener == nullptr || !eventListener->onDamageByShot(*this, shooter, amount, shot, directHit)) {
        return false;
    }
    timeSinceHit = 0.0f;
    if (directHit) {
        playVoice(PlayerSounds::Type::GotHit);
        ++shooter.getPerson().hits;
        // Heals by the full amount, even when the victim had less life left than that.
        if (shooter.getBonus() == BonusType::VAMPIRE_SHOTS) {
            shooter.addLife(amount, true);
        }
    }
    // The listener has already taken the life, so what is left decides between a hit and a kill.
    if (life > 0.0f) {
        shot.onHitPlayer(*this, directHit, hitPoint, *world);
        return false;
    }
    die();
    orientation = hitPoint.x < centre.x ? Orientation::Left : Orientation::Right;
    shot.onKillPlayer(*this, directHit, hitPoint, *world);
    return true;
}

bool Player::hit(float amount)
{
    if (bonus == BonusType::INVULNERABILITY || hasFlag(DEAD) || eventListener == nullptr) {
        return false;
    }
    if (!eventListener->onDamageByEnv(*this, amount)) {
        return false;
    }
    timeSinceHit = 0.0f;
    if (life > 0.0f) {
        return false;
    }
    die();
    eventListener->onKillByEnv(*this);
    return true;
}

// A negative amount refills the air, which is how checkWater uses it. With 3 air left, an amount
// of 5 empties it and passes the whole 5 to hit, not just the missing 2; reaching exactly 0 does
// no harm yet.
bool Player::airHit(float amount)
{
    const float previous = air;
    air -= amount;
    if (air < 0.0f) {
        air = 0.0f;
        if (previous != 0.0f) {
            airIndicator.show(2.0f);
        }
        const bool killed = hit(amount);
        if (killed) {
            playVoice(PlayerSounds::Type::Drowned);
        }
        return killed;
    }
    if (air > WorldTuning::FULL_AIR) {
        air = WorldTuning::FULL_AIR;
        if (previous != WorldTuning::FULL_AIR) {
            airIndicator.hide();
        }
    } else if (air != previous) {
        if (air == WorldTuning::FULL_AIR) {
            airIndicator.hide();
        } else {
            airIndicator.show(2.0f);
        }
    }
    return false;
}

void Player::addLife(float amount, bool showIndicator)
{
    const float previous = life;
    life = std::clamp(life + amount, 0.0f, WorldTuning::FULL_LIFE);
    if (life != previous && showIndicator) {
        lifeIndicator.show(2.0f);
    }
}

void Player::die()
{
    // HAS_GUN stays set on purpose of the next update, which drops the gun of a lying player; here
    // the gun is only hidden.
    clearFlag(PICKING | DUCKING | MOVING_LEFT | MOVING_RIGHT | JUMPING);
    setFlag(DEAD | LYING);
    if (Sprite* body = getSprite()) {
        body->setPosition(collider.getPosition());
        body->setLooping(AnimationLooping::OnceAndStop);
    }
    if (Sprite* gun = getGunSprite()) {
        gun->setDraw(false);
    }
    person->timeAlive += static_cast<std::int32_t>(secondsSinceRoundStart());
}

void Player::processShot(Shot& shot, const std::vector<Player*>& hitPlayers,
                         std::vector<Player*>& killedPlayers)
{
    const bool selfKilled = contains(killedPlayers, this);
    // False when the shot also hit its own shooter, so HitOther is not played then.
    const bool othersHit = !contains(hitPlayers, this) && !hitPlayers.empty();
    if (selfKilled) {
        playVoice(PlayerSounds::Type::Suicide);
        if (eventListener != nullptr) {
            eventListener->onSuicide(*this, killedPlayers);
        }
    } else if (!killedPlayers.empty()) {
        playVoice(PlayerSounds::Type::KilledOther);
    } else {
        if (othersHit) {
            playVoice(PlayerSounds::Type::HitOther);
        }
        return;
    }

    // A copy: a listener may not change whom the shot killed while we walk the list.
    const std::vector<Player*> victims = killedPlayers;
    for (Player* victim : victims) {
        // The shooter's own death belongs to onSuicide above. With the base listener, a suicide
        // that kills two others costs three penalties: one there and one for each victim.
        if (victim == this) {
            continue;
        }
        victim->playVoice(PlayerSounds::Type::WasKilled);
        if (PlayerEventListener* listener = victim->getEventListener()) {
            listener->onKillByPlayer(*victim, *this, shot, selfKilled);
        }
    }
    if (othersHit) {
        playVoice(PlayerSounds::Type::HitOther);
    }
}

} // namespace Korvo
