#include "world/GameSettings.h"

#include <gtest/gtest.h>

using namespace Korvo;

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
}

// The console and the menu store and show these by number.
TEST(GameSettingsTest, ModeNumbers)
{
    EXPECT_EQ(static_cast<int>(ScreenMode::FullScreen), 0);
    EXPECT_EQ(static_cast<int>(ScreenMode::SplitScreen), 1);
    EXPECT_EQ(static_cast<int>(LevelSelectionMode::Random), 0);
    EXPECT_EQ(static_cast<int>(LevelSelectionMode::Shuffle), 1);
    EXPECT_EQ(static_cast<int>(ShotCollisionSetting::None), 0);
    EXPECT_EQ(static_cast<int>(ShotCollisionSetting::Large), 1);
    EXPECT_EQ(static_cast<int>(ShotCollisionSetting::All), 2);
}
