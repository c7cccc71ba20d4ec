#pragma once

#include "base/Orientation.h"
#include "base/Texture.h"
#include "base/math/Vector.h"
#include "people/PlayerSounds.h"
#include "world/BonusType.h"
#include "world/CollidingEntity.h"
#include "world/Indicator.h"
#include "world/SpriteList.h"
#include "world/Water.h"
#include "world/Weapon.h"
#include "world/WorldTuning.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Korvo {

class Level;
class Person;
class PlayerControls;
class PlayerEventListener;
class PlayerSkin;
class Shot;
class Sprite;
class World;

// One fighter of the current match, playing for a person. Each round places it
// again (startRound); every fixed step it handles water, bonuses, its keys,
// its movement through the level, its animation and its timers.
class Player
{
public:
    // Bits of the flags.
    static constexpr std::uint32_t DEAD = 0x1;
    static constexpr std::uint32_t PICKING = 0x2;
    static constexpr std::uint32_t DUCKING = 0x4;
    // The dead body lies whole; a body blown apart loses this flag.
    static constexpr std::uint32_t LYING = 0x8;
    static constexpr std::uint32_t MOVING_LEFT = 0x40;
    static constexpr std::uint32_t MOVING_RIGHT = 0x80;
    // The up control is held.
    static constexpr std::uint32_t JUMPING = 0x100;
    static constexpr std::uint32_t HAS_GUN = 0x200;
    static constexpr std::uint32_t GHOST = 0x400;
    static constexpr std::uint32_t DOUBLE_JUMP_READY = 0x800;
    static constexpr std::uint32_t DOUBLE_JUMPING = 0x1000;
    static constexpr std::uint32_t SHOOT_HELD = 0x2000;
    static constexpr std::uint32_t SHOOT_RELEASED = 0x4000;

    // Bits of the controller state, the controls pressed in this step.
    static constexpr std::uint32_t CONTROL_LEFT = 0x1;
    static constexpr std::uint32_t CONTROL_RIGHT = 0x2;
    static constexpr std::uint32_t CONTROL_UP = 0x4;
    static constexpr std::uint32_t CONTROL_DOWN = 0x8;
    static constexpr std::uint32_t CONTROL_SHOOT = 0x10;
    static constexpr std::uint32_t CONTROL_PICK = 0x20;
    static constexpr std::uint32_t CONTROL_STATUS = 0x40;

    // Body animations over the skin frames.
    static const std::int16_t kvSAnim[];
    static const std::int16_t kvWAnim[];
    static const std::int16_t kvJAnim[];
    static const std::int16_t kvDAnim[];
    static const std::int16_t kvLAnim[];
    static const std::int16_t kvNAnim[];
    static const std::int16_t kvPAnim[];
    // Only until the first setAnm.
    static const std::int16_t noAnim[];

    // Milliseconds of a steady clock; the statistics' times are measured with it.
    using Clock = std::function<std::int64_t()>;

    // The skin frames are copied; person, sounds and controls must outlive the player.
    Player(Person& person, const PlayerSkin& skin, const PlayerSounds& sounds,
           const PlayerControls& controls);
    Player(Person& person, const TextureList& skin, const PlayerSounds& sounds,
           const PlayerControls& controls);

    Player(Player&&) = default;
    Player& operator=(Player&&) = default;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    void startRound(World& world, float x, float y, std::int32_t ammo, const Weapon& weapon);
    // Counts the round's time and lets go of its world.
    void endRound();
    void update(World& world, float elapsedTime);
    void updateControllerStatus();

    // Each returns true when it killed the player.
    bool hitByShot(float amount, Shot& shot, bool directHit, const Vector& hitPoint,
                   const Vector& shotDirection);
    bool hit(float amount);
    bool airHit(float amount);
    void addLife(float amount, bool showIndicator);

    void pickWeapon(const Weapon& newWeapon, std::int32_t bullets, float remainingReloadTime);
    void processShot(Shot& shot, const std::vector<Player*>& hitPlayers, std::vector<Player*>& killedPlayers);
    void useTemporarySkin(const PlayerSkin& temporarySkin);
    void useTemporarySkin(const TextureList& temporarySkin);
    void setBonus(const BonusType& type, float duration);

    float getSpeed() const;
    // The weapon's interval, halved with the fast-reload bonus.
    float getReloadInterval() const;
    const Vector& getVelocity() const { return collider.getVelocity(); }
    bool isOnGround() const { return collider.isOnGround(); }

    Person& getPerson() { return *person; }
    const Person& getPerson() const { return *person; }
    const PlayerSounds& getSounds() const { return *sounds; }
    const PlayerControls& getControls() const { return *controls; }
    const TextureList& getSkin() const { return *skin; }

    std::uint32_t getFlags() const { return flags; }
    bool hasFlag(std::uint32_t flag) const { return (flags & flag) != 0; }
    void setFlag(std::uint32_t flag) { flags |= flag; }
    void clearFlag(std::uint32_t flag) { flags &= ~flag; }
    bool isAlive() const { return !hasFlag(DEAD); }

    std::uint32_t getControllerState() const { return controllerState; }
    void setControllerState(std::uint32_t state) { controllerState = state; }
    // Adds controls to this step's state, as person scripts do.
    void press(std::uint32_t buttons) { controllerState |= buttons; }

    Orientation getOrientation() const { return orientation; }
    float getLife() const { return life; }
    float getAir() const { return air; }
    std::int32_t getAmmo() const { return ammo; }
    void setAmmo(std::int32_t bullets) { ammo = bullets; }
    std::int32_t getRoundKills() const { return roundKills; }
    void setRoundKills(std::int32_t kills) { roundKills = kills; }
    const BonusType& getBonus() const { return bonus; }
    float getBonusRemainingTime() const { return bonusRemainingTime; }
    float getBonusDuration() const { return bonusDuration; }
    float getTimeToReload() const { return timeToReload; }
    float getTimeSinceHit() const { return timeSinceHit; }
    float getTimeStuck() const { return timeStuck; }
    float getTempSkinDuration() const { return tempSkinDuration; }
    const Weapon& getWeapon() const { return weapon; }
    const Water& getHeadWater() const { return headWater; }
    const Water& getFeetWater() const { return feetWater; }

    PlayerEventListener* getEventListener() const { return eventListener; }
    void setEventListener(PlayerEventListener* listener) { eventListener = listener; }
    // The world of the running round; null before the first and after endRound.
    World* getWorld() const { return world; }

    // The player's own opacity; the body is drawn with it (and lower while invisible).
    float getAlpha() const { return alpha; }
    void setAlpha(float value) { alpha = value; }

    // The body and the gun in the world's sprite list; null outside a round
    // or once the sprite has gone.
    Sprite* getSprite();
    Sprite* getGunSprite();
    SpriteList::Handle getSpriteHandle() const { return sprite; }
    SpriteList::Handle getGunSpriteHandle() const { return gunSprite; }

    const CollidingEntity& getCollider() const { return collider; }
    CollidingEntity& getCollider() { return collider; }
    Rectangle getCollisionRect() const { return collider.getCollisionRect(); }
    // The middle of the collision rectangle.
    Vector getCentre() const;

    const Indicator& getLifeIndicator() const { return lifeIndicator; }
    const Indicator& getAirIndicator() const { return airIndicator; }
    const Indicator& getReloadIndicator() const { return reloadIndicator; }
    const Indicator& getNameIndicator() const { return nameIndicator; }
    const Indicator& getBulletsIndicator() const { return bulletsIndicator; }
    const Indicator& getBonusIndicator() const { return bonusIndicator; }
    Indicator& getLifeIndicator() { return lifeIndicator; }
    Indicator& getAirIndicator() { return airIndicator; }
    Indicator& getReloadIndicator() { return reloadIndicator; }
    Indicator& getNameIndicator() { return nameIndicator; }
    Indicator& getBulletsIndicator() { return bulletsIndicator; }
    Indicator& getBonusIndicator() { return bonusIndicator; }

    std::int64_t getRoundStartTime() const { return roundStartTime; }
    // Replaces the steady clock (tests measure the statistics' times with their own).
    void setClock(Clock clock) { now = std::move(clock); }

private:
    void checkWater(World& currentWorld, float elapsedTime);
    void checkKeys();
    void makeMove(const Level& level, float elapsedTime);
    void setAnm();
    void shoot();
    void dropWeapon();
    void updateReload(float elapsedTime);
    void checkStuck(const Level& level, float elapsedTime);
    void die();
    void playVoice(PlayerSounds::Type type) const;
    std::int64_t secondsSinceRoundStart() const;

    Person* person;
    // Owned through a pointer so that the sprites' view of it survives moving the player.
    std::unique_ptr<TextureList> skin;
    const PlayerSounds* sounds;
    const PlayerControls* controls;
    Water headWater;
    Water feetWater;
    SpriteList::Handle sprite;
    SpriteList::Handle gunSprite;
    std::uint32_t flags = 0;
    Orientation orientation = Orientation::Left;
    float life = WorldTuning::FULL_LIFE;
    float air = WorldTuning::FULL_AIR;
    std::int32_t ammo = 0;
    std::int32_t roundKills = 0;
    BonusType bonus;
    float timeToReload = 0.0f;
    float bonusRemainingTime = 0.0f;
    float bonusDuration = 0.0f;
    float timeSinceHit = 0.0f;
    float timeStuck = 0.0f;
    float tempSkinDuration = 0.0f;
    Weapon weapon;
    PlayerEventListener* eventListener = nullptr;
    World* world = nullptr;
    float alpha = 1.0f;
    std::int64_t roundStartTime = 0;
    // Between startRound and endRound, so that a round is never counted twice.
    bool roundRunning = false;
    Indicator lifeIndicator;
    Indicator airIndicator;
    Indicator reloadIndicator;
    Indicator nameIndicator;
    Indicator bulletsIndicator;
    Indicator bonusIndicator;
    std::uint32_t controllerState = 0;
    CollidingEntity collider;
    Clock now;
};

} // namespace Korvo
