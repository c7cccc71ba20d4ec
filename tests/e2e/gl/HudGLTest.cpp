// The heads-up display of a frame on the real OpenGL renderer, read back: the
// counters, the live ranking and the messages must each show whole, none
// covered by another. Runs at whatever size the X server's screen is (the
// build runs it at 1920 x 1080 and at 800 x 600).
#include "base/Image.h"
#include "match/Game.h"
#include "match/Round.h"
#include "platform/Video.h"
#include "renderer/Renderer.h"
#include "support/WindowedMatch.h"
#include "world/GameSettings.h"
#include "world/InfoMessageQueue.h"
#include "world/Player.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using namespace Korvo;
using Korvo::Testing::WindowedMatch;

namespace {

const char* const HALL = R"({"width": 16, "height": 9, "background": "coast.tga", "elevators": [], "blocks": [
1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,
1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,
1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,
1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,
1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,
1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,
1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,
1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,
1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1]})";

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
        match->write("levels/hall.json", HALL);
        match->settings.setMaxRounds(5);
        match->settings.setShowFps(true);
        match->settings.setShowRanking(true);
        match->start("levels/hall.json", screenMode);
        // Past the markers of the round's first second.
        match->runFor(1.2f);
        width = match->getVideo().getScreen().clientWidth;
        height = match->getVideo().getScreen().clientHeight;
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

    std::unique_ptr<WindowedMatch> match;
    Image screen;
    int width = 0;
    int height = 0;
};

TEST_F(HudGLTest, TheRoundsCounterAndTheMessageBelowItInASplitScreenShowWhole)
{
    play(4, ScreenMode::SplitScreen);
    // The fourth view is the top right one, and its left edge lies under the rounds counter.
    const PlayerView view = match->getGame().getRound()->getCamera(3).getView();
    ASSERT_LT(view.x, width / 2 + 68);
    ASSERT_EQ(view.y + view.height, height - 2);
    InfoMessageQueue& queue = match->getGame().getRound()->getWorld().getMessageQueue();
    queue.clear();
    queue.add(match->getGame().getPlayers()[3], "hello");
    frame();

    // Inside both the counter's box and the first characters of the message.
    const int x = view.x + 6;
    // The counter's box, 18 rows from 21 below the top, keeps its rows...
    EXPECT_EQ(rows(x, height - 4, height - 21, barPixel), 0);
    EXPECT_GE(rows(x, height - 4, height - 21, blackPixel), 9);
    // ...and the message line shows its whole bar of 14 rows below it.
    EXPECT_GE(rows(x, height - 22, height - 60, barPixel), 13);
}

TEST_F(HudGLTest, TheFrameRateAndTheLiveRankingBelowItShowWhole)
{
    play(2, ScreenMode::FullScreen);
    frame();

    // Inside the frame rate's box, right of its text; then inside both it and the ranking.
    EXPECT_EQ(rows(width - 2, height - 4, height - 21, blackPixel), 18);
    const int x = width - 10;
    EXPECT_EQ(rows(x, height - 4, height - 21, barPixel), 0);
    // Two rows of 16 below it (a few pixels of the text edges are neither).
    EXPECT_GE(rows(x, height - 22, height - 70, barPixel), 28);
}

} // namespace
