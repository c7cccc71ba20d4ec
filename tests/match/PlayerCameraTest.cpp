#include "match/PlayerCamera.h"
#include "base/math/Math.h"
#include "platform/Video.h"
#include "support/FighterWorld.h"
#include "world/GameSettings.h"
#include "world/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::FighterWorld;

namespace {

std::vector<std::string> wideLevel(int width, int height)
{
    std::vector<std::string> rows(static_cast<std::size_t>(height - 1), std::string(width, '.'));
    rows.emplace_back(width, '#');
    return rows;
}

// One step of the fighter, after which the camera follows him, as a round in
// split screen does.
void step(FighterWorld& fighters, PlayerCamera& camera, int width, int height)
{
    fighters.step();
    camera.follow(fighters.player().getCentre(), width, height);
}

void run(FighterWorld& fighters, PlayerCamera& camera, float seconds, int width, int height)
{
    for (int i = 0; i < static_cast<int>(seconds * 90.0f); ++i) {
        step(fighters, camera, width, height);
    }
}

} // namespace

TEST(PlayerCameraTest, TheFullScreenCameraShowsTheWholeLevel)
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
        PlayerCamera camera;
        camera.prepare(video, ScreenMode::FullScreen, 13, c.width, c.height, player.getCentre());
        EXPECT_NEAR(camera.getRight() - camera.getLeft(), c.visibleWidth, 1e-3f);
        EXPECT_NEAR(camera.getTop() - camera.getBottom(), c.visibleHeight, 1e-3f);
        EXPECT_NEAR(camera.getLeft() + camera.getRight(), static_cast<float>(c.width), 1e-3f);
        EXPECT_NEAR(camera.getBottom() + camera.getTop(), static_cast<float>(c.height), 1e-3f);
        // Far enough for the field of view to take in the visible height.
        const Vector position = camera.getCamera().getPosition();
        EXPECT_NEAR((position.z - 1.0f) * 2.0f * k, c.visibleHeight, 1e-3f);
        EXPECT_NEAR(camera.getToleranceX(), c.visibleWidth * 0.15f, 1e-3f);
        EXPECT_NEAR(camera.getToleranceY(), c.visibleHeight * 0.15f, 1e-3f);
    }
}

TEST(PlayerCameraTest, TheSplitScreenCameraFollowsUpToTheLevelsEdge)
{
    const Video video(ScreenParameters{1600, 900, 32, 0, true});
    FighterWorld fighters(wideLevel(40, 10));
    fighters.start(0, 20.0f, 1.0f);
    Player& player = fighters.player();
    PlayerCamera camera;
    camera.prepare(video, ScreenMode::SplitScreen, 13, 40, 10, player.getCentre());
    EXPECT_NEAR(camera.getRight() - camera.getLeft(), 13.0f, 1e-4f);
    EXPECT_NEAR(camera.getPosition().x, 20.0f, 1e-4f);

    // Within the dead zone the camera stays; beyond it it keeps the player at its edge.
    fighters.hold(0, Player::CONTROL_LEFT);
    bool followed = false;
    for (int i = 0; i < 90 * 25; ++i) {
        step(fighters, camera, 40, 10);
        const float offset = camera.getPosition().x - player.getCentre().x;
        const bool atEdge = camera.getLeft() <= 1e-3f;
        ASSERT_TRUE(offset <= camera.getToleranceX() + 1e-3f || atEdge) << "step " << i;
        ASSERT_GE(camera.getLeft(), -1e-4f) << "step " << i;
        followed = followed || camera.getPosition().x < 19.0f;
        EXPECT_EQ(camera.getCamera().getPosition(), camera.getPosition());
    }
    EXPECT_TRUE(followed);
    EXPECT_NEAR(camera.getLeft(), 0.0f, 1e-3f);
    EXPECT_NEAR(camera.getPosition().x, 6.5f, 1e-3f);

    fighters.hold(0, Player::CONTROL_RIGHT);
    run(fighters, camera, 40.0f, 40, 10);
    EXPECT_NEAR(camera.getRight(), 40.0f, 1e-3f);
}

TEST(PlayerCameraTest, ASplitScreenViewWiderThanTheLevelStaysPut)
{
    const Video video(ScreenParameters{1600, 900, 32, 0, true});
    FighterWorld fighters(wideLevel(4, 8));
    fighters.start(0, 1.0f, 1.0f);
    Player& player = fighters.player();
    PlayerCamera camera;
    camera.prepare(video, ScreenMode::SplitScreen, 13, 4, 8, player.getCentre());
    // The level is smaller than the zoom: its larger side is the visible width.
    EXPECT_NEAR(camera.getRight() - camera.getLeft(), 8.0f, 1e-4f);
    // Centred on the level, and it stays so.
    const float centreX = 2.0f;
    EXPECT_EQ(camera.getPosition().x, centreX);
    fighters.hold(0, Player::CONTROL_LEFT | Player::CONTROL_UP);
    run(fighters, camera, 3.0f, 4, 8);
    EXPECT_EQ(camera.getPosition().x, centreX);
    // The level is taller than the view, so upwards and downwards it follows.
    fighters.hold(0, Player::CONTROL_RIGHT | Player::CONTROL_UP);
    float highestTop = 0.0f;
    for (int i = 0; i < 270; ++i) {
        step(fighters, camera, 4, 8);
        ASSERT_EQ(camera.getPosition().x, centreX) << "step " << i;
        ASSERT_GE(camera.getBottom(), -1e-4f) << "step " << i;
        highestTop = std::max(highestTop, camera.getTop());
    }
    EXPECT_GT(highestTop, 5.0f);
}

TEST(PlayerCameraTest, AViewOfAnotherShapeShowsAsManyRowsAndAsMuchMoreWidthAsItsShapeGives)
{
    const Video video(ScreenParameters{1600, 900, 32, 0, true});
    FighterWorld fighters(wideLevel(60, 30));
    fighters.start(0, 30.0f, 10.0f);
    struct Case
    {
        PlayerView view;
        float visibleWidth;
    };
    // Shaped like the window, the zoom is the width; a half as wide as the
    // window shows twice that, a half as high as the window half of it.
    const Case cases[] = {
        {{0, 0, 800, 450}, 13.0f},
        {{0, 0, 1600, 450}, 26.0f},
        {{0, 0, 800, 900}, 6.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view.width);
        PlayerCamera camera;
        camera.setView(c.view);
        camera.prepare(video, ScreenMode::SplitScreen, 13, 60, 30, fighters.player().getCentre());
        EXPECT_NEAR(camera.getRight() - camera.getLeft(), c.visibleWidth, 1e-3f);
        EXPECT_NEAR(camera.getTop() - camera.getBottom(), 13.0f * 9.0f / 16.0f, 1e-3f);
        EXPECT_NEAR(camera.getToleranceX(), c.visibleWidth * 0.15f, 1e-3f);
    }
}
