#pragma once

#include "console/Console.h"
#include "people/Person.h"
#include "people/PlayerControls.h"
#include "people/PlayerSounds.h"
#include "platform/Input.h"
#include "platform/Sound.h"
#include "platform/TextureManager.h"
#include "support/DrawingFixture.h"
#include "support/GameDirectory.h"
#include "support/TempDir.h"
#include "world/BonusList.h"
#include "world/BonusType.h"
#include "world/ElevatorList.h"
#include "world/Explosion.h"
#include "world/GameResources.h"
#include "world/GameSettings.h"
#include "world/InfoMessageQueue.h"
#include "world/LevelRenderData.h"
#include "world/Player.h"
#include "world/PlayerEventListener.h"
#include "world/Shot.h"
#include "world/ShotList.h"
#include "world/Sprite.h"
#include "world/SpriteList.h"
#include "world/Water.h"
#include "world/Weapon.h"
#include "world/World.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Korvo::Testing {

constexpr float STEP = 1.0f / 90.0f;

// A weapon that fires nothing but remembers every shot: who, which way, and
// the shooter's time to reload at that moment (the charge deficit).
class CountingWeapon : public WeaponImpl
{
public:
    struct Shooting
    {
        const Player* player;
        Orientation orientation;
        float timeToReload;
    };

    static constexpr std::int16_t GUN_ANIMATION[] = {1, 5, 2, 5, 0, 50, -1};

    CountingWeapon(const std::string& weaponName, float interval, bool charged)
        : name(weaponName), reloadInterval(interval), chargeable(charged)
    {
    }

    const std::string& getName() const override { return name; }
    float getReloadInterval() const override { return reloadInterval; }
    void shoot(Player& player, Orientation orientation, World&) const override
    {
        fired.push_back({&player, orientation, player.getTimeToReload()});
    }
    Sprite& makeSprite(Sprite& sprite) const override
    {
        sprite.setAnimation(GUN_ANIMATION);
        sprite.setTextures(&textures);
        sprite.setFrame(4);
        sprite.setLooping(AnimationLooping::OnceAndStop);
        return sprite;
    }
    Texture getBonusTexture() const override { return Texture(); }
    bool isChargeable() const override { return chargeable; }

    mutable std::vector<Shooting> fired;

private:
    std::string name;
    float reloadInterval;
    bool chargeable;
    TextureList textures{Texture{900, 900}, Texture{901, 901}, Texture{902, 902}};
};

// A shot that is only ever hit with: it remembers what the player did to it.
class RecordingShot : public Shot
{
public:
    struct Effect
    {
        Player* victim;
        bool directHit;
    };

    explicit RecordingShot(Player& shooter) : owner(shooter) {}

    Vector getDimensions() const override { return Vector(0.5f, 0.2f, 0.0f); }
    Vector getCentre() const override { return Vector(); }
    Vector getVelocity() const override { return Vector(); }
    bool isPowerful() const override { return false; }
    const Weapon& getWeapon() const override { return weapon; }
    Player& getPlayer() override { return owner; }
    const Player& getPlayer() const override { return owner; }
    bool update(float, World&) override { return true; }
    Rectangle getCollisionRect() const override { return Rectangle(); }
    bool requestCollision(Shot&) override { return false; }
    void onHitPlayer(Player& victim, bool directHit, const Vector&, World&) override
    {
        hitEffects.push_back({&victim, directHit});
    }
    void onKillPlayer(Player& victim, bool directHit, const Vector&, World&) override
    {
        killEffects.push_back({&victim, directHit});
    }
    ShotHit getShotHit() const override { return shotHit; }
    void onExplode(const Vector&, float, World&) override {}

    ShotHit shotHit;
    std::vector<Effect> hitEffects;
    std::vector<Effect> killEffects;

private:
    Player& owner;
    Weapon weapon;
};

// Bonus kinds without effects, so that the named handles are told apart
// before the real kinds exist. Kinds assigned earlier (the real ones) stay.
class InertBonus : public BonusTypeImpl
{
public:
    explicit InertBonus(const std::string& kindName) : name(kindName) {}
    std::string getName() const override { return name; }
    Texture getTexture() const override { return Texture(); }
    bool isOneTime() const override { return false; }
    bool isApplicable(Player&, World&) const override { return true; }
    void onApply(Player&, World&, int) const override {}
    void onExpire(Player&, World&) const override {}

private:
    std::string name;
};

// While it lives, the named bonus handles are told apart by kinds without
// effects, unless the real kinds are there already; afterwards everything is
// as it was, so that other tests find the registry untouched.
class InertBonusKinds
{
public:
    InertBonusKinds() : savedTypes(BonusType::types), savedCount(BonusType::implementations.size())
    {
        for (std::size_t i = 0; i < NAMED.size(); ++i) {
            saved[i] = *NAMED[i];
        }
        if (!BonusType::values().empty()) {
            return;
        }
        int number = 1;
        for (BonusType* type : NAMED) {
            type->assign(std::make_unique<InertBonus>("inert " + std::to_string(number++)));
        }
    }
    ~InertBonusKinds()
    {
        for (std::size_t i = 0; i < NAMED.size(); ++i) {
            *NAMED[i] = saved[i];
        }
        BonusType::types = savedTypes;
        BonusType::implementations.resize(savedCount);
    }
    InertBonusKinds(const InertBonusKinds&) = delete;
    InertBonusKinds& operator=(const InertBonusKinds&) = delete;

private:
    static constexpr std::array<BonusType*, 13> NAMED = {
        &BonusType::PLUS_LIFE,   &BonusType::MINUS_LIFE,     &BonusType::FULL_LIFE,
        &BonusType::FAST_RELOAD, &BonusType::POWERFUL_SHOTS, &BonusType::INVULNERABILITY,
        &BonusType::BULLETS,     &BonusType::FAST_MOVEMENT,  &BonusType::INVISIBILITY,
        &BonusType::SPLIT_FIRE,  &BonusType::VAMPIRE_SHOTS,  &BonusType::INFINITE_AMMO,
        &BonusType::SNORKEL};

    std::array<BonusType, 13> saved;
    std::vector<BonusType> savedTypes;
    std::size_t savedCount;
};

// A round's world built from a picture of the level, with fighters, their
// persons, one scoring listener for all and a counting weapon.
// Picture rows run from the top down: '#' wall, '.' empty, 'b', 'r', 'g'
// blue, red and green water.
class FighterWorld
{
public:
    explicit FighterWorld(const std::vector<std::string>& rows, std::size_t fighters = 1)
        : here(game.dir().path()), textureManager(".tga"), sound(20, console), input(console),
          controls(PlayerControls::keyboardControls("test keys", input, 1, 2, 3, 4, 5, 6, 7))
    {
        resources.load(console, textureManager, sound);
        game.write("levels/test.json", levelFile(rows));
        players.reserve(fighters);
        for (std::size_t i = 0; i < fighters; ++i) {
            persons.emplace_back("fighter " + std::to_string(i + 1));
            players.emplace_back(persons.back(), skin, sounds, *controls);
            players.back().setClock([this] { return clock; });
        }
        world = std::make_unique<World>(settings, players, resources, console, "levels/test.json", false);
        listener = std::make_unique<PlayerEventListener>(world->getMessageQueue(), settings);
        for (Player& player : players) {
            player.setEventListener(listener.get());
        }
    }

    ~FighterWorld()
    {
        // The water kinds outlive the test; they must not keep its samples.
        Water::initialize({});
    }

    FighterWorld(const FighterWorld&) = delete;
    FighterWorld& operator=(const FighterWorld&) = delete;

    Player& player(std::size_t index = 0) { return players.at(index); }
    Person& person(std::size_t index = 0) { return persons.at(index); }

    // Starts the round of one fighter at a cell, with the counting weapon by default.
    void start(std::size_t index, float x, float y, std::int32_t ammo = 10)
    {
        start(index, x, y, ammo, Weapon(&pistol));
    }
    void start(std::size_t index, float x, float y, std::int32_t ammo, const Weapon& weapon)
    {
        player(index).startRound(*world, x, y, ammo, weapon);
        started.push_back(index);
    }

    // What the game does between two rounds: every fighter's round ends, the
    // world goes and a new one is built on the same level, with its own
    // listener. No fighter is started in it yet.
    void nextRound()
    {
        for (Player& fighter : players) {
            fighter.endRound();
        }
        started.clear();
        listener.reset();
        world.reset();
        world = std::make_unique<World>(settings, players, resources, console, "levels/test.json", false);
        listener = std::make_unique<PlayerEventListener>(world->getMessageQueue(), settings);
        for (Player& fighter : players) {
            fighter.setEventListener(listener.get());
        }
    }

    // Fixed steps as the round runs them: every started fighter, then the
    // world. The world's step leaves out its random pick-ups, which would turn
    // up under the fighters now and then and change what a test measures.
    void step(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            for (std::size_t index : started) {
                players[index].update(*world, STEP);
            }
            world->getSpriteList().update(World::SPRITE_TICKS_PER_SECOND * STEP);
            world->getExplosionList().update(STEP);
            world->getLevelRenderData().update(STEP);
            world->getShotList().update(*world, STEP);
            world->getElevatorList().update(STEP);
            world->getMessageQueue().update(STEP);
            world->getBonusList().update(STEP);
            clock += 11;
        }
    }
    void runFor(float seconds) { step(static_cast<int>(seconds / STEP + 0.5f)); }

    // Runs the fighter on the ground for a moment and its round-start
    // invulnerability out.
    void settle() { runFor(2.1f); }

    // Sets controls held by the fighter until changed.
    void hold(std::size_t index, std::uint32_t buttons) { player(index).setControllerState(buttons); }

    World& getWorld() { return *world; }
    GameSettings settings;
    std::int64_t clock = 100000;
    CountingWeapon pistol{"counting pistol", 0.5f, false};
    CountingWeapon bow{"counting bow", 1.0f, true};
    std::unique_ptr<PlayerEventListener> listener;

private:
    static std::string levelFile(const std::vector<std::string>& rows)
    {
        std::string blocks;
        for (const std::string& row : rows) {
            for (char c : row) {
                const char* code = c == '#' ? "1" : c == 'b' ? "4" : c == 'r' ? "16" : c == 'g' ? "33" : "0";
                blocks += (blocks.empty() ? "" : ", ") + std::string(code);
            }
        }
        return "{\"width\": " + std::to_string(rows.empty() ? 0 : rows[0].size()) +
               ", \"height\": " + std::to_string(rows.size()) + ", \"blocks\": [" + blocks +
               "], \"elevators\": []}";
    }

    InertBonusKinds bonusKinds;
    RendererScope scope;
    GameDirectory game;
    WorkingDirectory here;
    Console console{2};
    TextureManager textureManager;
    Sound sound;
    Input input;
    std::unique_ptr<PlayerControls> controls;
    GameResources resources;
    PlayerSounds sounds;
    TextureList skin = TextureList(26, Texture{500, 500});
    std::deque<Person> persons;
    std::vector<Player> players;
    std::vector<std::size_t> started;
    std::unique_ptr<World> world;
};

} // namespace Korvo::Testing
