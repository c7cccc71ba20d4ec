#pragma once

#include "base/Texture.h"
#include "world/Bonus.h"
#include "world/LyingWeapon.h"

#include <cstdint>
#include <vector>

namespace Korvo {

class CollidingEntity;
class GameResources;
class GameSettings;
class Player;
class World;

// The bonuses and weapons lying in one round's world: where new ones appear,
// how they move, and who collects them. Both lists keep the order in which
// things were put down, and neither grows beyond its limit in the settings:
// a level carpeted with pick-ups can no longer be read.
class BonusList
{
public:
    // Random places tried for a new pick-up before giving up for this time.
    static constexpr int SPAWN_ATTEMPTS = 50;
    // Nothing appears closer than this to a fighter, in blocks.
    static constexpr float PLAYER_DISTANCE = 2.0f;

    // settings decide the weapons that may appear; the resources give the
    // generic picture. All three must outlive the list.
    BonusList(const GameSettings& gameSettings, const GameResources& resources, World& roundWorld);

    BonusList(const BonusList&) = delete;
    BonusList& operator=(const BonusList&) = delete;

    // Tries to put a weapon or a bonus, one of each half of the time, at a
    // free random place; with none found nothing appears.
    void addRandomBonus();
    // Moves the lying weapons and counts down their pick timeouts.
    void update(float elapsedTime);
    // The living player collects every applicable bonus he touches.
    void checkBonus(Player& player);
    // The player takes the first pickable weapon he touches, putting his own
    // down first if it still has bullets.
    void checkWeapon(Player& player);
    // The player's weapon with its bullets and reload time leaves his hands
    // where entity is, the body he drops it from.
    void addPlayerGun(Player& player, const CollidingEntity& entity);

    // Free for a pick-up: a cell inside the level that is not a wall, nothing
    // lying in it, no fighter near; a weapon needs a floor except on the
    // bottom row.
    bool isValidPosition(std::int32_t x, std::int32_t y, bool forWeapon) const;

    // Puts a bonus or a weapon down as given (scripts and tests). Like every
    // pick-up, it takes the place of the oldest of its kind once as many lie
    // as the settings allow.
    void addBonus(const Bonus& bonus);
    void addWeapon(const LyingWeapon& weapon);

    const std::vector<Bonus>& getBonuses() const { return bonuses; }
    const std::vector<LyingWeapon>& getWeapons() const { return weapons; }
    const Texture& getGenericTexture() const { return genericTexture; }

private:
    void addRandomWeapon(std::int32_t x, std::int32_t y);
    void addRandomBonus(std::int32_t x, std::int32_t y);

    const GameSettings& settings;
    Texture genericTexture;
    World& world;
    std::vector<Bonus> bonuses;
    std::vector<LyingWeapon> weapons;
};

} // namespace Korvo
