#include "world/BonusList.h"

#include "base/Format.h"
#include "base/math/Collision.h"
#include "base/math/Math.h"
#include "people/PlayerSounds.h"
#include "world/GameResources.h"
#include "world/GameSettings.h"
#include "world/InfoMessageQueue.h"
#include "world/Level.h"
#include "world/Player.h"
#include "world/World.h"

#include <algorithm>
#include <cstddef>

namespace Korvo {

namespace {

// Seconds a timed bonus lasts: MIN_DURATION plus a draw below DURATION_RANGE.
constexpr int MIN_DURATION = 13;
constexpr int DURATION_RANGE = 17;
// Bullets of a weapon appearing in the level: MIN_BULLETS plus a draw below BULLETS_RANGE.
constexpr int MIN_BULLETS = 10;
constexpr int BULLETS_RANGE = 10;
// One bonus in this many shows the generic picture instead of its own.
constexpr int HIDDEN_ONE_IN = 6;

// The oldest make room, so that what just appeared, or just fell from a
// fighter's hand, is always there to be taken.
template <typename Pickup> void putDown(std::vector<Pickup>& list, const Pickup& pickup, std::int32_t limit)
{
    const std::size_t most = static_cast<std::size_t>(std::max(limit, 1));
    if (list.size() >= most) {
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(list.size() - most + 1));
    }
    list.push_back(pickup);
}

Rectangle cell(std::int32_t x, std::int32_t y)
{
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    return {Vector(fx, fy, 0.0f), Vector(fx + 1.0f, fy + 1.0f, 0.0f)};
}

} // namespace

BonusList::BonusList(const GameSettings& gameSettings, const GameResources& resources, World& roundWorld)
    : settings(gameSettings), world(roundWorld)
{
    const TextureList& pictures = resources.getBonusTextures();
    if (!pictures.empty()) {
        genericTexture = pictures.front();
    }
}

void BonusList::addRandomBonus()
{
    const Level& level = world.getLevel();
    const bool weaponWanted = Math::random(2) == 1;
    for (int attempt = 0; attempt < SPAWN_ATTEMPTS; ++attempt) {
        const std::int32_t x = Math::random(level.getWidth());
        const std::int32_t y = Math::random(level.getHeight());
        if (isValidPosition(x, y, weaponWanted)) {
            if (weaponWanted) {
                addRandomWeapon(x, y);
            } else {
                addRandomBonus(x, y);
            }
            return;
        }
    }
}

void BonusList::addRandomWeapon(std::int32_t x, std::int32_t y)
{
    const Weapon weapon = Weapon::getRandomEnabled(settings);
    // With every weapon disabled there is only the empty hand, nothing to lie here.
    if (weapon.isNone()) {
        return;
    }
    const std::int32_t bullets = Math::random(BULLETS_RANGE) + MIN_BULLETS;
    addWeapon(LyingWeapon(weapon, bullets, static_cast<float>(x), static_cast<float>(y)));
}

void BonusList::addRandomBonus(std::int32_t x, std::int32_t y)
{
    const std::vector<BonusType>& kinds = BonusType::values();
    if (kinds.empty()) {
        return;
    }
    const BonusType type = kinds[static_cast<std::size_t>(Math::random(static_cast<int>(kinds.size())))];
    const bool hidden = Math::random(HIDDEN_ONE_IN) == 0;
    const std::int32_t duration = type.isOneTime() ? 0 : Math::random(DURATION_RANGE) + MIN_DURATION;
    const Vector position(static_cast<float>(x) + Bonus::INSET, static_cast<float>(y) + Bonus::INSET, 0.5f);
    addBonus(Bonus(type, duration, position, hidden ? genericTexture : type.getTexture()));
}

bool BonusList::isValidPosition(std::int32_t x, std::int32_t y, bool forWeapon) const
{
    const Level& level = world.getLevel();
    if (!level.isInside(x, y) || level.isWall(x, y, true)) {
        return false;
    }
    if (forWeapon && level.isInside(x, y - 1) && !level.isWall(x, y - 1, true)) {
        return false;
    }

    if (world.hasPlayers()) {
        const float fx = static_cast<float>(x);
        const float fy = static_cast<float>(y);
        const Rectangle surroundings{Vector(fx - PLAYER_DISTANCE, fy - PLAYER_DISTANCE, 0.0f),
                                     Vector(fx + PLAYER_DISTANCE, fy + PLAYER_DISTANCE, 0.0f)};
        for (const Player& player : world.getPlayers()) {
            if (Collision::rectangles(player.getCollisionRect(), surroundings)) {
                return false;
            }
        }
    }

    const Rectangle block = cell(x, y);
    for (const Bonus& bonus : bonuses) {
        if (Collision::rectangles(bonus.getCollisionRect(), block)) {
            return false;
        }
    }
    for (const LyingWeapon& weapon : weapons) {
        if (Collision::rectangles(weapon.getCollisionRect(), block)) {
            return false;
        }
    }
    return true;
}

void BonusList::update(float elapsedTime)
{
    for (LyingWeapon& weapon : weapons) {
        weapon.update(world.getElevatorList(), world.getLevel(), elapsedTime);
    }
}

void BonusList::checkBonus(Player& player)
{
    // By index: collecting may tell the world, never this list, but an index
    // survives either way.
    std::size_t i = 0;
    // A bonus that killed him ends the collecting: the dead take no life.
    while (i < bonuses.size() && player.isAlive()) {
        const Bonus& bonus = bonuses[i];
        const BonusType type = bonus.getType();
        if (!Collision::rectangles(bonus.getCollisionRect(), player.getCollisionRect()) ||
            !type.isApplicable(player, world)) {
            ++i;
            continue;
        }
        if (type.isOneTime()) {
            type.onApply(player, world, 0);
        } else {
            const float duration = static_cast<float>(bonus.getDuration());
            // The same kind again lengthens it by half of this one's time.
            player.setBonus(type, player.getBonus() == type ? duration / 2.0f : duration);
        }
        player.getSounds().getRandomSample(PlayerSounds::Type::PickedBonus).play();
        bonuses.erase(bonuses.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void BonusList::checkWeapon(Player& player)
{
    const Rectangle body = player.getCollisionRect();
    for (auto it = weapons.begin(); it != weapons.end(); ++it) {
        if (!it->isPickable() || !Collision::rectangles(it->getCollisionRect(), body)) {
            continue;
        }
        // Taken off the list first: putting the player's own weapon down adds to it.
        const LyingWeapon taken = *it;
        weapons.erase(it);
        if (player.hasFlag(Player::HAS_GUN) && player.getAmmo() > 0) {
            addPlayerGun(player, player.getCollider());
        }
        // Usable again once the pick-up animation is over.
        player.clearFlag(Player::HAS_GUN);
        player.pickWeapon(taken.getWeapon(), taken.getBullets(), taken.getRemainingReloadTime());
        world.getMessageQueue().add(player, Format("You picked up gun {0}") << taken.getWeapon().getName());
        return;
    }
}

void BonusList::addPlayerGun(Player& player, const CollidingEntity& entity)
{
    if (player.getWeapon().isNone()) {
        return;
    }
    addWeapon(LyingWeapon(player.getWeapon(), player.getAmmo(), player.getTimeToReload(), entity));
}

void BonusList::addBonus(const Bonus& bonus)
{
    putDown(bonuses, bonus, settings.getMaxLyingBonuses());
}

void BonusList::addWeapon(const LyingWeapon& weapon)
{
    putDown(weapons, weapon, settings.getMaxLyingWeapons());
}

} // namespace Korvo
