// The heads-up display of a frame on the real OpenGL renderer, read back: the
// counters, the live ranking, the messages and the fighters' name labels must
// each show whole, none covered by another. Runs at whatever size the X server's screen is (the
// build runs it at 1920 x 1080, where the HUD is drawn twice as large, and at 800 x 600).
#include "base/Image.h"
#include "base/math/Matrix.h"
#include "match/Game.h"
#include "match/Round.h"
#include "platform/Video.h"
#include "renderer/Renderer.h"
#include "support/WindowedMatch.h"
#include "view/ViewTuning.h"
#include "world/GameSettings.h"
#include "world/InfoMessageQueue.h"
#include "world/Player.h"
#include "world/Weapon.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using namespace Korvo;
using Korvo::Testing::WindowedMatch;

namespace {

// The black box of a counter (its text is white).
bool blackPixel(const Color& c)
{
    return std::max({c.r, c.g, c.b}) < 40;
}

// The translucent blue bar of a message or of a ranking row, or the yellow text on it.
bool barPixel(const Color& c)
{
    return c.b - std::max(c.r, c.g) > 60 || (c.r > 120 && c.g > 120 && c.b + 30 < c.r);
}

class HudGLTest : public ::testing::Test
{
protected:
    void play(std::size_t fighters, ScreenMode screenMode)
    {
        match.reset();
        match = std::make_unique<WindowedMatch>(KORVO_GAME_DIR, fighters);
        match->write("levels/hall.json", WindowedMatch::HALL);
        match->settings.setMaxRounds(5);
        match->settings.setShowFps(true);
        match->settings.setShowRanking(true);
        match->start("levels/hall.json", screenMode);
        // Past the markers of the round's first second.
        match->runFor(1.2f);
        width = match->getVideo().getScreen().clientWidth;
        height = match->getVideo().getScreen().clientHeight;
        f = ViewTuning::hudScale(width, height);
    }

    void frame()
    {
        match->render();
        screen.width = static_cast<std::uint64_t>(width);
        screen.height = static_cast<std::uint64_t>(height);
        screen.data.assign(screen.width * screen.height, Color());
        globRenderer->readScreenData(width, height, screen);
    }

    Color pixel(int x, int y) const
    {
        return screen.data[static_cast<std::size_t>(y) * screen.width + static_cast<std::size_t>(x)];
    }

    // How many of the rows from top down to bottom (both included) have the
    // pixel at x that the test likes.
    template <typename Test> int rows(int x, int top, int bottom, Test test) const
    {
        int count = 0;
        for (int y = top; y >= bottom; --y) {
            count += test(pixel(x, y)) ? 1 : 0;
        }
        return count;
    }

    // Where a point of the world appears in the first player's view, in window pixels.
    std::pair<int, int> onScreen(const Vector& point) const
    {
        const Camera& camera = match->getGame().getRound()->getCamera(0).getCamera();
        const ViewParameters& view = match->getVideo().getView();
        const Matrix projection =
            Matrix::perspective(view.fieldOfView, float(width) / float(height), view.nearClip, view.farClip);
        const Vector ndc =
            projection * Matrix::lookAt(camera.getPosition(), camera.getFront(), camera.getUp()) * point;
        return {static_cast<int>((ndc.x + 1.0f) / 2.0f * float(width)),
                static_cast<int>((ndc.y + 1.0f) / 2.0f * float(height))};
    }

    std::unique_ptr<WindowedMatch> match;
    Image screen;
    int width = 0;
    int height = 0;
    // The HUD's scale for the window.
    int f = 1;
};

TEST_F(HudGLTest, TheRoundsCounterAndTheMessageBelowItInASplitScreenShowWhole)
{
    play(4, ScreenMode::SplitScreen);
    // The second view is the top right one, and its left edge lies under the rounds counter.
    const PlayerView view = match->getGame().getRound()->getCamera(1).getView();
    ASSERT_LT(view.x, width / 2 + 68 * f);
    ASSERT_EQ(view.y + view.height, height - 2);
    InfoMessageQueue& queue = match->getGame().getRound()->getWorld().getMessageQueue();
    queue.clear();
    queue.add(match->getGame().getPlayers()[1], "hello");
    frame();

    // Inside both the counter's box and the first characters of the message.
    const int x = view.x + 6 * f;
    // The counter's box, 18 rows from 21 below the top (times the scale), keeps its rows...
    EXPECT_EQ(rows(x, height - 3 * f - 1, height - 21 * f, barPixel), 0);
    EXPECT_GE(rows(x, height - 3 * f - 1, height - 21 * f, blackPixel), 9 * f);
    // ...and the message line shows its whole bar of 14 rows below it.
    EXPECT_GE(rows(x, height - 22 * f, height - 60 * f, barPixel), 13 * f);
}

TEST_F(HudGLTest, TheFrameRateAndTheLiveRankingBelowItShowWhole)
{
    play(2, ScreenMode::FullScreen);
    frame();

    // Inside the frame rate's box, right of its text; then inside both it and the ranking.
    EXPECT_EQ(rows(width - 2, height - 3 * f - 1, height - 21 * f, blackPixel), 18 * f);
    const int x = width - 10 * f;
    EXPECT_EQ(rows(x, height - 3 * f - 1, height - 21 * f, barPixel), 0);
    // Two rows of 16 below it (a few pixels of the text edges are neither).
    EXPECT_GE(rows(x, height - 22 * f, height - 70 * f, barPixel), 28 * f);
}

TEST_F(HudGLTest, NameLabelsOfFightersStandingTogetherBothShow)
{
    play(2, ScreenMode::FullScreen);
    World& world = match->getGame().getRound()->getWorld();
    std::vector<Player>& fighters = world.getPlayers();
    fighters[0].startRound(world, 6.0f, 1.0f, 10, Weapon());
    fighters[1].startRound(world, 6.5f, 1.0f, 10, Weapon());
    match->runFor(1.5f);
    const auto labels = [&fighters](bool second) {
        for (std::size_t i = 0; i < 2; ++i) {
            Player& fighter = fighters[i];
            for (Indicator* indicator :
                 {&fighter.getLifeIndicator(), &fighter.getAirIndicator(), &fighter.getReloadIndicator(),
                  &fighter.getBonusIndicator(), &fighter.getBulletsIndicator()}) {
                indicator->set(0.0f, 0.0f);
            }
            fighter.setRoundKills(0);
            const bool shown = i == 0 || second;
            fighter.getNameIndicator().set(shown ? 4.0f : 0.0f, shown ? 1.0f : 0.0f);
        }
    };
    labels(false);
    frame();
    const Image alone = screen;
    labels(true);
    frame();

    // The first fighter's label, "fighter 1" in 0.15 a character and 0.3 high,
    // looks the same whether the second one's is up or not.
    const Rectangle body = fighters[0].getCollisionRect();
    const float cx = (body.leftBottom.x + body.rightTop.x) / 2;
    const float bottom = body.rightTop.y + 0.15f;
    const auto [x0, y0] = onScreen(Vector(cx - 0.675f, bottom, 0.5f));
    const auto [x1, y1] = onScreen(Vector(cx + 0.675f, bottom + 0.3f, 0.5f));
    ASSERT_GT(x1 - x0, 20);
    int changed = 0;
    int blue = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * screen.width + static_cast<std::size_t>(x);
            changed += alone.data[at] == screen.data[at] ? 0 : 1;
            blue += screen.data[at].b > 200 && screen.data[at].r < 60 ? 1 : 0;
        }
    }
    EXPECT_EQ(changed, 0);
    EXPECT_GT(blue, (x1 - x0) * (y1 - y0) / 4) << "the label is not there";
    // And the second label is drawn too, somewhere else.
    EXPECT_NE(alone.data, screen.data);
}

TEST_F(HudGLTest, TwoPlayersShareTheWholeWindowAndEachHalfShowsItsPlayersName)
{
    play(2, ScreenMode::SplitScreen);
    match->settings.setShowFps(false);
    match->settings.setMaxRounds(0);
    frame();
    const PlayerView top = match->getGame().getRound()->getCamera(0).getView();
    const PlayerView bottom = match->getGame().getRound()->getCamera(1).getView();
    EXPECT_EQ(top.width, width - 4);
    EXPECT_EQ(bottom.width, width - 4);
    EXPECT_GT(top.y, bottom.y);
    EXPECT_GE(top.height + bottom.height, height - 8);
    // The name's blue box at the top right of each half, a text line high.
    for (const PlayerView& view : {top, bottom}) {
        const int x = view.x + view.width - 4 * f - 2;
        EXPECT_GE(rows(x, view.y + view.height - 4 * f - 1, view.y + view.height - 22 * f, barPixel), 16 * f)
            << view.y;
    }
}

} // namespace
