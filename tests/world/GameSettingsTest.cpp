/*
 * Pins the values a match starts with, the limits its setters enforce and the numbers behind the
 * mode enums. The setters accept out-of-range input without an error and store the nearest allowed
 * value, which the tests read back through the getters.
 */
#include "world/GameSettings.h"

#include <gtest/gtest.h>

using namespace Korvo;

// A changed default has to be changed here as well; of the on/off settings, only the ranking
// starts switched on.
TEST(GameSettingsTest, InitialValuesOfAMatch)
{
    const GameSettings settings;
    EXPECT_EQ(settings.getAmmoRange(), GameSettings::AmmoRange(15, 15));
    EXPECT_EQ(settings.getMaxRounds(), 0);
    EXPECT_EQ(settings.getScreenMode(), ScreenMode::FullScreen);
    EXPECT_EQ(settings.getScreenZoom(), 13);
    EXPECT_FALSE(settings.isWireframe());
    EXPECT_FALSE(settings.isShowFps());
    EXPECT_TRUE(settings.isShowRanking());
    EXPECT_FALSE(settings.isGhostEnabled());
    EXPECT_FALSE(settings.isQuickLiquid());
    EXPECT_FALSE(settings.isGlobalAssistances());
    EXPECT_EQ(settings.getShotCollision(), ShotCollisionSetting::None);
    EXPECT_EQ(settings.getLevelSelectionMode(), LevelSelectionMode::Random);
    EXPECT_EQ(settings.getSuddenDeathTime(), 150);
    EXPECT_EQ(settings.getSuddenDeathCalm(), 60);
    EXPECT_EQ(settings.getMaxLyingBonuses(), 6);
    EXPECT_EQ(settings.getMaxLyingWeapons(), 6);
}

// Whatever the menu or the console asks, a round keeps an end and a lying
// pick-up a place.
TEST(GameSettingsTest, TheRoundClockAndThePickupLimitsStayInRange)
{
    // Input and stored result side by side; the two times are limited independently but share the
    // same bounds.
    struct Case
    {
        std::int32_t round, calm;
        std::int32_t expectedRound, expectedCalm;
    };
    // The first row passes unchanged, so the lower bound is at most 30. The others fall outside on
    // both values: 0 and -1 rise to the minimum, 1000000 and 3601 drop to the maximum.
    const Case cases[] = {
        {120, 30, 120, 30},
        {0, -1, GameSettings::SUDDEN_DEATH_MIN, GameSettings::SUDDEN_DEATH_MIN},
        {1000000, 3601, GameSettings::SUDDEN_DEATH_MAX, GameSettings::SUDDEN_DEATH_MAX},
    };
    for (const Case& c : cases) {
        GameSettings settings;
        settings.setSuddenDeathTimes(c.round, c.calm);
        EXPECT_EQ(settings.getSuddenDeathTime(), c.expectedRound) << c.round;
        EXPECT_EQ(settings.getSuddenDeathCalm(), c.expectedCalm) << c.calm;
    }
    GameSettings settings;
    // The floor is 1 for both limits, so neither zero nor a negative number can switch lying
    // pick-ups off.
    settings.setMaxLying(0, -5);
    EXPECT_EQ(settings.getMaxLyingBonuses(), 1);
    EXPECT_EQ(settings.getMaxLyingWeapons(), 1);
}

// The console and the menu store and show these by number.
TEST(GameSettingsTest, ModeNumbers)
{
    // Adding an enumerator in front of or between these would shift the numbers after it and
    // change the meaning of a stored value.
    EXPECT_EQ(static_cast<int>(ScreenMode::FullScreen), 0);
    EXPECT_EQ(static_cast<int>(ScreenMode::SplitScreen), 1);
    EXPECT_EQ(static_cast<int>(LevelSelectionMode::Random), 0);
    EXPECT_EQ(static_cast<int>(LevelSelectionMode::Shuffle), 1);
    EXPECT_EQ(static_cast<int>(ShotCollisionSetting::None), 0);
    EXPECT_EQ(static_cast<int>(ShotCollisionSetting::Large), 1);
    EXPECT_EQ(static_cast<int>(ShotCollisionSetting::All), 2);
}
