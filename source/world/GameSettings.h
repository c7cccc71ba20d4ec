#pragma once

#include "world/ShotCollisionSetting.h"
#include "world/Weapon.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace Korvo {

enum class ScreenMode
{
    // One view of the whole level.
    FullScreen = 0,
    // One view per player.
    SplitScreen = 1
};

enum class LevelSelectionMode
{
    Random = 0,
    // The level list of the match, shuffled once and played in that order.
    Shuffle = 1
};

// The options of a match, changed by the menu and the console.
class GameSettings
{
public:
    using AmmoRange = std::pair<std::int32_t, std::int32_t>;

    // Range (min, max) of the ammunition a player starts a round with.
    const AmmoRange& getAmmoRange() const { return ammoRange; }
    void setAmmoRange(const AmmoRange& range) { ammoRange = range; }
    // Rounds in a match; 0 or less plays for ever.
    std::int32_t getMaxRounds() const { return maxRounds; }
    void setMaxRounds(std::int32_t rounds) { maxRounds = rounds; }
    ScreenMode getScreenMode() const { return screenMode; }
    void setScreenMode(ScreenMode mode) { screenMode = mode; }
    // Visible width in blocks of a split-screen view.
    std::int32_t getScreenZoom() const { return screenZoom; }
    void setScreenZoom(std::int32_t zoom) { screenZoom = zoom; }
    bool isWireframe() const { return wireframe; }
    void setWireframe(bool enable) { wireframe = enable; }
    bool isShowFps() const { return showFps; }
    void setShowFps(bool enable) { showFps = enable; }
    // The live ranking of the full-screen view.
    bool isShowRanking() const { return showRanking; }
    void setShowRanking(bool enable) { showRanking = enable; }
    // Dead players go on as ghosts.
    bool isGhostEnabled() const { return ghostEnabled; }
    void setGhostEnabled(bool enable) { ghostEnabled = enable; }
    bool isQuickLiquid() const { return quickLiquid; }
    void setQuickLiquid(bool enable) { quickLiquid = enable; }
    bool isGlobalAssistances() const { return globalAssistances; }
    void setGlobalAssistances(bool enable) { globalAssistances = enable; }
    ShotCollisionSetting getShotCollision() const { return shotCollision; }
    void setShotCollision(ShotCollisionSetting setting) { shotCollision = setting; }
    LevelSelectionMode getLevelSelectionMode() const { return levelSelectionMode; }
    void setLevelSelectionMode(LevelSelectionMode mode) { levelSelectionMode = mode; }

    // Seconds after which a round goes into sudden death whatever the game
    // mode says: once it has lasted suddenDeathTime, or once no fighter has
    // been hurt for suddenDeathCalm. Fighters who cannot reach each other
    // would otherwise stand there for ever. Both are kept within
    // [SUDDEN_DEATH_MIN, SUDDEN_DEATH_MAX], so that every round ends.
    static constexpr std::int32_t SUDDEN_DEATH_MIN = 5;
    static constexpr std::int32_t SUDDEN_DEATH_MAX = 3600;
    std::int32_t getSuddenDeathTime() const { return suddenDeathTime; }
    std::int32_t getSuddenDeathCalm() const { return suddenDeathCalm; }
    void setSuddenDeathTimes(std::int32_t roundSeconds, std::int32_t calmSeconds)
    {
        suddenDeathTime = std::clamp(roundSeconds, SUDDEN_DEATH_MIN, SUDDEN_DEATH_MAX);
        suddenDeathCalm = std::clamp(calmSeconds, SUDDEN_DEATH_MIN, SUDDEN_DEATH_MAX);
    }

    // At most this many bonuses, and this many weapons, lie in a level at
    // once; a new one takes the place of the oldest. At least 1 each.
    std::int32_t getMaxLyingBonuses() const { return maxLyingBonuses; }
    std::int32_t getMaxLyingWeapons() const { return maxLyingWeapons; }
    void setMaxLying(std::int32_t bonuses, std::int32_t weapons)
    {
        maxLyingBonuses = std::max(bonuses, 1);
        maxLyingWeapons = std::max(weapons, 1);
    }

    // The weapons that fighters get at the start of a round and that appear
    // lying in the level; empty until the application enables them.
    bool isWeaponEnabled(const Weapon& weapon) const { return enabledWeapons.count(weapon) != 0; }
    const Weapon::Set& getEnabledWeapons() const { return enabledWeapons; }
    void enableWeapon(const Weapon& weapon, bool enable)
    {
        if (enable) {
            enabledWeapons.insert(weapon);
        } else {
            enabledWeapons.erase(weapon);
        }
    }

private:
    AmmoRange ammoRange{15, 15};
    std::int32_t maxRounds = 0;
    ScreenMode screenMode = ScreenMode::FullScreen;
    std::int32_t screenZoom = 13;
    bool wireframe = false;
    bool showFps = false;
    bool showRanking = true;
    bool ghostEnabled = false;
    bool quickLiquid = false;
    bool globalAssistances = false;
    ShotCollisionSetting shotCollision = ShotCollisionSetting::None;
    Weapon::Set enabledWeapons;
    LevelSelectionMode levelSelectionMode = LevelSelectionMode::Random;
    std::int32_t suddenDeathTime = 150;
    std::int32_t suddenDeathCalm = 60;
    std::int32_t maxLyingBonuses = 6;
    std::int32_t maxLyingWeapons = 6;
};

} // namespace Korvo
