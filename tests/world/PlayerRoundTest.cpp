#include "base/math/Math.h"
#include "people/Person.h"
#include "platform/Video.h"
#include "support/FighterWorld.h"
#include "world/GameSettings.h"
#include "world/Player.h"
#include "world/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::FighterWorld;

namespace {

const std::vector<std::string> FLAT = {
    "........",
    "........",
    "........",
    "########",
};

std::vector<std::string> wideLevel(int width, int height)
{
    std::vector<std::string> rows(static_cast<std::size_t>(height - 1), std::string(width, '.'));
    rows.emplace_back(width, '#');
    return rows;
}

} // namespace

TEST(PlayerRoundTest, ARoundStartsFreshWhateverTheLastOneLeft)
{
    FighterWorld fighters(FLAT);
    Player& player = fighters.player();
    fighters.start(0, 3.0f, 1.0f, 12, Weapon(&fighters.bow));
    fighters.settle();
    player.hit(60.0f);
    player.airHit(50.0f);
    player.setRoundKills(3);
    fighters.hold(0, Player::CONTROL_DOWN);
    fighters.step();
    player.useTemporarySkin(player.getSkin());
    ASSERT_TRUE(player.hasFlag(Player::DUCKING));

    const std::size_t sprites = fighters.getWorld().getSpriteList().size();
    fighters.start(0, 5.0f, 2.0f, 7);
    EXPECT_EQ(fighters.getWorld().getSpriteList().size(), sprites + 2);
    EXPECT_EQ(player.getFlags(), Player::HAS_GUN);
    EXPECT_EQ(player.getLife(), 100.0f);
    EXPECT_EQ(player.getAir(), 200.0f);
    EXPECT_EQ(player.getAmmo(), 7);
    EXPECT_EQ(player.getRoundKills(), 0);
    EXPECT_EQ(player.getTempSkinDuration(), 0.0f);
    EXPECT_EQ(player.getWeapon(), Weapon(&fighters.pistol));
    EXPECT_EQ(player.getTimeToReload(), 0.0f);
    EXPECT_EQ(player.getBonus(), BonusType::INVULNERABILITY);
    EXPECT_EQ(player.getBonusRemainingTime(), 2.0f);
    EXPECT_EQ(player.getBonusDuration(), 2.0f);
    EXPECT_EQ(player.getHeadWater(), Water::NONE);
    EXPECT_EQ(player.getCollider().getPosition(), Vector(5.0f, 2.0001f, 0.0f));
    EXPECT_FLOAT_EQ(player.getCollisionRect().rightTop.y, 3.0001f);
    EXPECT_EQ(fighters.person().games, 2);

    EXPECT_FALSE(player.getLifeIndicator().isVisible());
    EXPECT_FALSE(player.getAirIndicator().isVisible());
    EXPECT_FALSE(player.getReloadIndicator().isVisible());
    EXPECT_EQ(player.getNameIndicator().getDuration(), 4.0f);
    EXPECT_EQ(player.getBulletsIndicator().getDuration(), 4.0f);
    EXPECT_EQ(player.getBonusIndicator().getDuration(), 2.0f);

    const Sprite& body = *player.getSprite();
    EXPECT_EQ(body.getAnimation(), Player::noAnim);
    EXPECT_EQ(body.getTextures(), &player.getSkin());
    EXPECT_EQ(body.getZ(), 0.5f);
    const Sprite& gun = *player.getGunSprite();
    EXPECT_EQ(gun.getAnimation(), Testing::CountingWeapon::GUN_ANIMATION);
    EXPECT_EQ(gun.getZ(), 0.5f);
    EXPECT_EQ(gun.getPosition(), player.getCollider().getPosition());

    // A chargeable weapon starts the round empty.
    fighters.start(0, 5.0f, 2.0f, 7, Weapon(&fighters.bow));
    EXPECT_EQ(player.getTimeToReload(), 1.0f);
}

TEST(PlayerRoundTest, TheFacingAtRoundStartIsRandom)
{
    FighterWorld fighters(FLAT);
    int right = 0;
    for (int i = 0; i < 60; ++i) {
        fighters.start(0, 3.0f, 1.0f);
        right += fighters.player().getOrientation() == Orientation::Right ? 1 : 0;
    }
    EXPECT_GT(right, 10);
    EXPECT_LT(right, 50);
}

TEST(PlayerRoundTest, TheRoundsTimesGoToThePersonOnce)
{
    FighterWorld fighters(FLAT, 2);
    // Never started: nothing to count.
    fighters.player(1).endRound();
    EXPECT_EQ(fighters.person(1).totalGameTime, 0);

    fighters.start(0, 1.0f, 1.0f);
    fighters.start(1, 5.0f, 1.0f);
    fighters.settle();
    fighters.clock += 10000;
    // Dies 12.1 s into the round: 12 s alive.
    fighters.player(1).hit(500.0f);
    EXPECT_EQ(fighters.person(1).timeAlive, 12);
    fighters.clock += 8000;

    for (std::size_t i = 0; i < 2; ++i) {
        fighters.player(i).endRound();
        fighters.player(i).endRound();
    }
    EXPECT_EQ(fighters.person(0).totalGameTime, 20);
    EXPECT_EQ(fighters.person(0).timeAlive, 20);
    EXPECT_EQ(fighters.person(1).totalGameTime, 20);
    EXPECT_EQ(fighters.person(1).timeAlive, 12);
    EXPECT_EQ(fighters.person(0).games, 1);
}

TEST(PlayerRoundTest, ATimedBonusAddsUpAndRunsOut)
{
    FighterWorld fighters(FLAT);
    fighters.start(0, 3.0f, 1.0f);
    fighters.settle();
    Player& player = fighters.player();
    ASSERT_EQ(player.getBonus(), BonusType::NONE);
    EXPECT_FALSE(player.getBonusIndicator().isVisible());

    player.setBonus(BonusType::FAST_RELOAD, 3.0f);
    player.setBonus(BonusType::FAST_RELOAD, 1.5f);
    EXPECT_EQ(player.getBonusRemainingTime(), 4.5f);
    EXPECT_EQ(player.getBonusDuration(), 4.5f);
    EXPECT_FLOAT_EQ(player.getReloadInterval(), 0.25f);
    EXPECT_TRUE(player.getBonusIndicator().isVisible());

    fighters.runFor(2.0f);
    EXPECT_NEAR(player.getBonusRemainingTime(), 2.5f, 0.02f);
    EXPECT_EQ(player.getBonusDuration(), 4.5f);

    // Another kind replaces it with its own time.
    player.setBonus(BonusType::SNORKEL, 1.0f);
    EXPECT_EQ(player.getBonus(), BonusType::SNORKEL);
    EXPECT_EQ(player.getBonusRemainingTime(), 1.0f);
    EXPECT_FLOAT_EQ(player.getReloadInterval(), 0.5f);
    fighters.runFor(1.05f);
    EXPECT_EQ(player.getBonus(), BonusType::NONE);
    EXPECT_EQ(player.getBonusDuration(), 0.0f);
    fighters.runFor(0.6f);
    EXPECT_FALSE(player.getBonusIndicator().isVisible());
}

TEST(PlayerRoundTest, StatusShowsTheIndicatorsAndATemporarySkinWearsOff)
{
    FighterWorld fighters(FLAT);
    fighters.start(0, 3.0f, 1.0f);
    fighters.settle();
    Player& player = fighters.player();
    fighters.hold(0, Player::CONTROL_STATUS);
    fighters.step();
    fighters.hold(0, 0);
    for (const Indicator* shown : {&player.getLifeIndicator(), &player.getAirIndicator(),
                                   &player.getNameIndicator(), &player.getBulletsIndicator()}) {
        EXPECT_TRUE(shown->isVisible());
    }
    EXPECT_FALSE(player.getReloadIndicator().isVisible());
    fighters.runFor(5.1f);
    EXPECT_FALSE(player.getNameIndicator().isVisible());

    const TextureList smear(26, Texture{77, 77});
    player.useTemporarySkin(smear);
    EXPECT_GE(player.getTempSkinDuration(), 10.0f);
    EXPECT_LT(player.getTempSkinDuration(), 15.0f);
    EXPECT_EQ(player.getSprite()->getTextures(), &smear);
    const float wearsOff = player.getTempSkinDuration();
    fighters.runFor(wearsOff - 0.1f);
    EXPECT_EQ(player.getSprite()->getTextures(), &smear);
    fighters.runFor(0.2f);
    EXPECT_EQ(player.getTempSkinDuration(), 0.0f);
    EXPECT_EQ(player.getSprite()->getTextures(), &player.getSkin());
}

TEST(PlayerRoundTest, TheFullScreenCameraShowsTheWholeLevel)
{
    const Video video(ScreenParameters{1600, 900, 32, 0, true});
    const float k = static_cast<float>(std::tan(45.0 * Math::Pi / 360.0));
    struct Case
    {
        int width;
        int height;
        float visibleWidth;
        float visibleHeight;
    };
    // 16:9: a level wider than that fills the width, a taller one the height.
    const Case cases[] = {{40, 10, 40.0f, 22.5f}, {10, 20, 20.0f * 16.0f / 9.0f, 20.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        FighterWorld fighters(wideLevel(c.width, c.height));
        fighters.start(0, 1.0f, 1.0f);
        Player& player = fighters.player();
        player.prepareCam(video, ScreenMode::FullScreen, 13, c.width, c.height);
        EXPECT_NEAR(player.getCameraRight() - player.getCameraLeft(), c.visibleWidth, 1e-3f);
        EXPECT_NEAR(player.getCameraTop() - player.getCameraBottom(), c.visibleHeight, 1e-3f);
        EXPECT_NEAR(player.getCameraLeft() + player.getCameraRight(), static_cast<float>(c.width), 1e-3f);
        EXPECT_NEAR(player.getCameraBottom() + player.getCameraTop(), static_cast<float>(c.height), 1e-3f);
        // Far enough for the field of view to take in the visible height.
        const Vector position = player.getCamera().getPosition();
        EXPECT_NEAR((position.z - 1.0f) * 2.0f * k, c.visibleHeight, 1e-3f);
        EXPECT_NEAR(player.getCameraToleranceX(), c.visibleWidth * 0.15f, 1e-3f);
        EXPECT_NEAR(player.getCameraToleranceY(), c.visibleHeight * 0.15f, 1e-3f);
        // The full-screen camera never follows.
        fighters.runFor(0.5f);
        EXPECT_EQ(player.getCamera().getPosition(), position);
    }
}

TEST(PlayerRoundTest, TheSplitScreenCameraFollowsUpToTheLevelsEdge)
{
    const Video video(ScreenParameters{1600, 900, 32, 0, true});
    FighterWorld fighters(wideLevel(40, 10));
    fighters.settings.setScreenMode(ScreenMode::SplitScreen);
    fighters.start(0, 20.0f, 1.0f);
    Player& player = fighters.player();
    player.prepareCam(video, ScreenMode::SplitScreen, 13, 40, 10);
    EXPECT_NEAR(player.getCameraRight() - player.getCameraLeft(), 13.0f, 1e-4f);
    EXPECT_NEAR(player.getCameraPosition().x, 20.0f, 1e-4f);

    // Within the dead zone the camera stays; beyond it it keeps the player at its edge.
    fighters.hold(0, Player::CONTROL_LEFT);
    bool followed = false;
    for (int i = 0; i < 90 * 25; ++i) {
        fighters.step();
        const float offset = player.getCameraPosition().x - player.getCentre().x;
        const bool atEdge = player.getCameraLeft() <= 1e-3f;
        ASSERT_TRUE(offset <= player.getCameraToleranceX() + 1e-3f || atEdge) << "step " << i;
        ASSERT_GE(player.getCameraLeft(), -1e-4f) << "step " << i;
        followed = followed || player.getCameraPosition().x < 19.0f;
        EXPECT_EQ(player.getCamera().getPosition(), player.getCameraPosition());
    }
    EXPECT_TRUE(followed);
    EXPECT_NEAR(player.getCameraLeft(), 0.0f, 1e-3f);
    EXPECT_NEAR(player.getCameraPosition().x, 6.5f, 1e-3f);

    fighters.hold(0, Player::CONTROL_RIGHT);
    fighters.runFor(40.0f);
    EXPECT_NEAR(player.getCameraRight(), 40.0f, 1e-3f);
}

TEST(PlayerRoundTest, ASplitScreenViewWiderThanTheLevelStaysPut)
{
    const Video video(ScreenParameters{1600, 900, 32, 0, true});
    FighterWorld fighters(wideLevel(4, 8));
    fighters.settings.setScreenMode(ScreenMode::SplitScreen);
    fighters.start(0, 1.0f, 1.0f);
    Player& player = fighters.player();
    player.prepareCam(video, ScreenMode::SplitScreen, 13, 4, 8);
    // The level is smaller than the zoom: its larger side is the visible width.
    EXPECT_NEAR(player.getCameraRight() - player.getCameraLeft(), 8.0f, 1e-4f);
    // Centred on the level, and it stays so.
    const float centreX = 2.0f;
    EXPECT_EQ(player.getCameraPosition().x, centreX);
    fighters.hold(0, Player::CONTROL_LEFT | Player::CONTROL_UP);
    fighters.runFor(3.0f);
    EXPECT_EQ(player.getCameraPosition().x, centreX);
    // The level is taller than the view, so upwards and downwards it follows.
    fighters.hold(0, Player::CONTROL_RIGHT | Player::CONTROL_UP);
    float highestTop = 0.0f;
    for (int i = 0; i < 270; ++i) {
        fighters.step();
        ASSERT_EQ(player.getCameraPosition().x, centreX) << "step " << i;
        ASSERT_GE(player.getCameraBottom(), -1e-4f) << "step " << i;
        highestTop = std::max(highestTop, player.getCameraTop());
    }
    EXPECT_GT(highestTop, 5.0f);
}
