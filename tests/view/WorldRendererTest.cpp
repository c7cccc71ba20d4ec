/*
 * Checks the whole frame that WorldRenderer draws for a running match, by reading the calls a
 * recording renderer logs instead of comparing pixels. A test sets up a match with play(), may
 * change settings or fighters through the fixture, and then calls frame(), which empties the log
 * and draws once. The helper functions pick texts, coloured boxes and backgrounds out of that log,
 * along with the viewport and switches in force at each call. One log serves all frames of a
 * match, so anything a test needs from a frame has to be read before the next one is drawn.
 */
#include "view/WorldRenderer.h"
#include "match/Game.h"
#include "match/Round.h"
#include "match/modes/DeathMatch.h"
#include "platform/Key.h"
#include "platform/LruFontCache.h"
#include "support/DrawnCalls.h"
#include "support/MatchFixture.h"
#include "world/GameSettings.h"
#include "world/InfoMessageQueue.h"
#include "world/Player.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Korvo;
using namespace Korvo::Testing;

namespace {

constexpr int W = MatchFixture::SCREEN_WIDTH;
constexpr int H = MatchFixture::SCREEN_HEIGHT;

// The walls close the room on all sides, and every row has the same 16 cells. All tests here play
// in this one level, so changing its shape touches each of them.
const std::vector<std::string> ARENA = {
    "################", "#..............#", "#..............#",
    "#..............#", "#..............#", "################",
};

using Rect = std::vector<int>;

// Gives the numbers in the same order as viewportOf(), x, y, width, height, so the two can be
// compared directly. As a vector, a mismatch is also printed by GoogleTest with all four values.
Rect rectOf(const PlayerView& view)
{
    return {view.x, view.y, view.width, view.height};
}

Rect viewportOf(const DrawnCall& drawn)
{
    return Rect(drawn.viewport, drawn.viewport + 4);
}

// A text drawn in the frame, found by its texture in the text cache.
struct Text
{
    std::string text;
    Vector position;
    float height;
    // Its place in the renderer's log.
    std::size_t order;
};

// Turns textured quads back into the strings they show. The log knows only texture numbers, so
// each one is looked up in the global font cache as it stands now; a text no longer in the cache
// is left out. Call it right after the frame. The strings are copied, so the result stays valid
// when the log is cleared.
std::vector<Text> texts(const RecordingRenderer& renderer)
{
    std::vector<Text> result;
    const std::vector<RecordingRenderer::Call>& log = renderer.calls();
    for (std::size_t i = 0; i < log.size(); ++i) {
        const RecordingRenderer::Call& quad = log[i];
        // Only quads logged at depth 0 count, and untextured ones cannot be text. Textured quads
        // that are not text, such as the background, get past this line and drop out below because
        // no cache entry has their texture.
        if (quad.operation != "quadXY" || quad.depth != 0 || !quad.textured) {
            continue;
        }
        for (const LruFontCache::Entry& entry : LruFontCache::global().getEntries()) {
            if (entry.texture.id == quad.texture) {
                result.push_back({entry.text, quad.vectors[0], quad.vectors[1].y, i});
            }
        }
    }
    return result;
}

// Matches the entire string, so padding counts: "Rounds:   1|  5" is found only with exactly these
// spaces.
std::size_t countText(const std::vector<Text>& all, const std::string& text)
{
    return static_cast<std::size_t>(
        std::count_if(all.begin(), all.end(), [&text](const Text& t) { return t.text == text; }));
}

// The flat quads covering the whole window in a colour, with their viewports.
std::vector<DrawnCall> windowBoxes(const RecordingRenderer& renderer, const Color& color)
{
    std::vector<DrawnCall> result;
    for (const DrawnCall& drawn : drawnCalls(renderer, {"quadXY"})) {
        // The size compared is in the projection's units, not in pixels on screen. A box meant for
        // one split view also measures W by H here, and only its recorded viewport tells which
        // part of the window it fills.
        if (!drawn.call.textured && drawn.call.color == color && drawn.call.vectors[0] == Vector::ZERO &&
            drawn.call.vectors[1] == Vector(W, H, 0)) {
            result.push_back(drawn);
        }
    }
    return result;
}

std::vector<DrawnCall> backgrounds(const RecordingRenderer& renderer)
{
    std::vector<DrawnCall> result;
    for (const DrawnCall& drawn : drawnCalls(renderer, {"quadXY"})) {
        // Being textured and W by H is what sets a background apart from the flat boxes, which
        // windowBoxes() collects. The position is not compared.
        if (drawn.call.textured && drawn.call.vectors[1] == Vector(W, H, 0)) {
            result.push_back(drawn);
        }
    }
    return result;
}

class WorldRendererTest : public ::testing::Test
{
protected:
    void play(std::size_t fighters, ScreenMode screenMode)
    {
        // The old fixture is destroyed before the new one is built. Without this line make_unique
        // would construct the second match while the first was still alive, since the assignment
        // frees the old one only afterwards.
        match.reset();
        match = std::make_unique<MatchFixture>(fighters);
        // The screen mode is set before start(), so the round begins with the mode already chosen.
        // The other settings are changed by the tests after play() returns.
        match->settings.setScreenMode(screenMode);
        match->start(mode, {match->addLevel("arena", ARENA)});
    }
    // Clears the log first, so the calls returned come from this one frame and not from the start
    // of the match or an earlier frame. The reference is to the same renderer each time within a
    // match.
    RecordingRenderer& frame()
    {
        match->renderer().clear();
        match->render();
        return match->renderer();
    }

    // Declared before the match so that it is destroyed after it: members go in reverse order, and
    // the match was started with this mode.
    DeathMatch mode;
    std::unique_ptr<MatchFixture> match;
};

TEST_F(WorldRendererTest, SplitScreenFramesEveryViewInRedAndTintsTheDeadPlayersView)
{
    for (std::size_t fighters = 2; fighters <= 4; ++fighters) {
        SCOPED_TRACE(fighters);
        play(fighters, ScreenMode::SplitScreen);
        // The last fighter is the one killed, so the tinted view has a different index for each
        // number of fighters: 1, 2 and 3.
        const std::size_t dead = fighters - 1;
        match->kill(dead);
        const RecordingRenderer& renderer = frame();

        std::vector<Rect> boxes;
        for (const DrawnCall& box : windowBoxes(renderer, Color::RED)) {
            EXPECT_FALSE(box.depthTest);
            boxes.push_back(viewportOf(box));
        }
        std::vector<Rect> framed;
        std::vector<Rect> views;
        for (std::size_t i = 0; i < fighters; ++i) {
            const PlayerView& view = match->round().getCamera(i).getView();
            // The red box reaches 2 pixels beyond the view on each side, hence 4 more in width and
            // height. A view at x 202 and 396 wide gets a box at 200 that is 400 wide.
            framed.push_back({view.x - 2, view.y - 2, view.width + 4, view.height + 4});
            views.push_back(rectOf(view));
        }
        // Comparing whole lists checks the number and the order too: one box per camera, drawn in
        // the order of the players.
        EXPECT_EQ(boxes, framed);
        std::vector<Rect> pictures;
        for (const DrawnCall& background : backgrounds(renderer)) {
            pictures.push_back(viewportOf(background));
        }
        EXPECT_EQ(pictures, views);

        // This tint differs from the dark red that getGameOverOverlay() gives, so the curtain over
        // a dead player's view cannot be mistaken for the one over a decided round.
        const std::vector<DrawnCall> curtains = windowBoxes(renderer, Color(255, 0, 0, 128));
        ASSERT_EQ(curtains.size(), 1u);
        EXPECT_EQ(viewportOf(curtains[0]), views[dead]);
        EXPECT_EQ(curtains[0].blend, Renderer::BlendFunc::SrcAlpha);
    }
}

TEST_F(WorldRendererTest, FrameStartsClearAndEndsWithTheOverlayOverTheWholeWindow)
{
    play(2, ScreenMode::FullScreen);
    match->settings.setShowFps(true);
    match->settings.setMaxRounds(5);
    const RecordingRenderer& renderer = frame();
    ASSERT_FALSE(renderer.calls().empty());
    EXPECT_EQ(renderer.calls().front().operation, "clearBuffers");

    const std::vector<DrawnCall> pictures = backgrounds(renderer);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(viewportOf(pictures[0]), (Rect{0, 0, W, H}));
    EXPECT_FALSE(pictures[0].depthTest);

    // The frame rate, the ranking and the rounds counter, in this order, flat
    // over the whole window.
    const std::vector<Text> all = texts(renderer);
    const auto find = [&all](const std::string& text) {
        return std::find_if(all.begin(), all.end(), [&text](const Text& t) { return t.text == text; });
    };
    const auto fps = find("FPS - 0");
    const auto rounds = find("Rounds:   1|  5");
    ASSERT_NE(fps, all.end());
    ASSERT_NE(rounds, all.end());
    std::vector<const Text*> ranked;
    for (const Text& text : all) {
        // rfind with start 0 can match only at the very beginning, which makes it a prefix test.
        // The height keeps out texts that start with the same words but are drawn in another size.
        if (text.height == 16.0f && text.text.rfind("fighter ", 0) == 0) {
            ranked.push_back(&text);
        }
    }
    ASSERT_EQ(ranked.size(), 2u);
    // "fighter 1" is 9 characters: 15 columns of 8 pixels, 3 from the right
    // edge; the first row's box ends where the frame-rate counter's begins.
    EXPECT_EQ(ranked[0]->position, Vector(W - 8 * 15 - 3 + 5, H - 38, 0));
    // The second row lies 16 pixels under the first, 38 + 16 = 54, which is just the height of a
    // row's text, so rows touch without overlapping.
    EXPECT_EQ(ranked[1]->position, Vector(W - 8 * 15 - 3 + 5, H - 54, 0));
    EXPECT_LT(fps->order, ranked[0]->order);
    EXPECT_LT(ranked[1]->order, rounds->order);
    for (const DrawnCall& drawn : drawnCalls(renderer, {"quadXY"})) {
        // Both numbers are places in the same log, so this takes the frame-rate text and every
        // flat quad after it. All of these must cover the whole window's viewport, or the overlay
        // would be squeezed into a player's view.
        if (drawn.index >= fps->order) {
            EXPECT_EQ(viewportOf(drawn), (Rect{0, 0, W, H}));
            EXPECT_FALSE(drawn.depthTest);
        }
    }
    EXPECT_EQ(renderer.getProjectionMatrix(), Matrix::orthographic(0, W, 0, H, -1, 1));
}

// Where the renderer can keep the screen, the scenery drawn once comes back as
// a copy; a full-screen frame then clears only the depth, since the copy
// puts back every pixel's colour, and draws the walls' depth under it.
TEST_F(WorldRendererTest, KeptSceneryComesBackOverAFrameWhoseDepthAloneIsCleared)
{
    for (const ScreenMode screenMode : {ScreenMode::FullScreen, ScreenMode::SplitScreen}) {
        SCOPED_TRACE(screenMode == ScreenMode::FullScreen ? "full screen" : "split screen");
        play(2, screenMode);
        match->renderer().storesScreens = true;
        const std::size_t views = screenMode == ScreenMode::FullScreen ? 1 : 2;
        // This refers to the match's renderer, not to a copy of its log. Everything about the
        // first frame is checked before frame() runs again, because from then on both names show
        // the second frame.
        const RecordingRenderer& first = frame();
        EXPECT_EQ(first.calls().front().operation, "clearBuffers");
        EXPECT_EQ(first.count("storeScreen"), views);
        EXPECT_EQ(first.count("restoreScreen"), 0u);
        EXPECT_EQ(backgrounds(first).size(), views);

        const RecordingRenderer& next = frame();
        // Split views keep the red border between them from the cleared frame.
        EXPECT_EQ(next.calls().front().operation,
                  screenMode == ScreenMode::FullScreen ? "clearDepth" : "clearBuffers");
        EXPECT_EQ(next.count("restoreScreen"), views);
        EXPECT_EQ(next.count("storeScreen"), 0u);
        // The picture comes back as part of the stored copy, so drawing a background again would
        // mean that the copy was not used.
        EXPECT_TRUE(backgrounds(next).empty());
        std::size_t depthOnly = 0;
        // Triangles without a texture are taken as those that write only the walls' depth. There
        // must be some, or fighters behind a wall would show through the copied picture.
        for (const RecordingRenderer::Call& call : next.calls("triangle")) {
            depthOnly += call.textured ? 0 : 1;
        }
        EXPECT_GT(depthOnly, 0u);
    }
}

TEST_F(WorldRendererTest, RankingShowsOnlyInFullScreenAndTheRoundsCounterOnlyForAFixedMatch)
{
    struct Case
    {
        ScreenMode screenMode;
        bool showRanking;
        std::int32_t maxRounds;
        bool ranking;
        bool rounds;
    };
    const Case cases[] = {
        {ScreenMode::FullScreen, true, 3, true, true},     {ScreenMode::FullScreen, false, 3, false, true},
        {ScreenMode::FullScreen, true, 0, true, false},    {ScreenMode::SplitScreen, true, 3, false, true},
        {ScreenMode::SplitScreen, true, -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.screenMode) << c.showRanking << c.maxRounds);
        play(2, c.screenMode);
        match->settings.setShowRanking(c.showRanking);
        match->settings.setMaxRounds(c.maxRounds);
        // The settings were changed after the match had started, so this also shows that the frame
        // reads them when it is drawn. Both fighters still have no points, which is why the
        // ranking's points column is expected twice.
        const std::vector<Text> all = texts(frame());
        // The points column of the live ranking.
        EXPECT_EQ(countText(all, "|   0"), c.ranking ? 2u : 0u);
        EXPECT_EQ(countText(all, "Rounds:   1|  3"), c.rounds ? 1u : 0u);
    }
}

TEST_F(WorldRendererTest, ScoreTableShowsOnTabAndOnceMoreWhenTheRoundIsDecided)
{
    struct Case
    {
        bool tab;
        bool decided;
        std::size_t tables;
    };
    // The two reasons add up instead of excluding each other: holding the key while the round is
    // decided gives two tables in one frame.
    const Case cases[] = {{false, false, 0}, {true, false, 1}, {false, true, 1}, {true, true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tab " << c.tab << ", decided " << c.decided);
        play(2, ScreenMode::FullScreen);
        if (c.tab) {
            match->press(Key::TAB);
        }
        if (c.decided) {
            match->kill(1);
            // The kill alone does not decide the round for this test; a step lets the match take
            // notice, and the assertion below stops the case if it did not.
            match->step();
            ASSERT_TRUE(match->round().isRoundOver());
        }
        const RecordingRenderer& renderer = frame();
        EXPECT_EQ(countText(texts(renderer), "---SCORE---"), c.tables);
        // The overlay's colour follows the timer, so the expected one is computed from the round's
        // present value instead of a fixed colour. In an undecided round no box of that colour may
        // appear.
        EXPECT_EQ(
            windowBoxes(renderer, WorldRenderer::getGameOverOverlay(match->round().getOverTimer())).size(),
            c.decided ? 1u : 0u);
    }
}

TEST_F(WorldRendererTest, DecidedRoundFadesToRedInFullScreen)
{
    play(2, ScreenMode::FullScreen);
    match->kill(1);
    match->runFor(3.0f);
    const float overTimer = match->round().getOverTimer();
    ASSERT_NEAR(overTimer, 3.0f, 0.02f);
    const std::vector<DrawnCall> curtains =
        windowBoxes(frame(), WorldRenderer::getGameOverOverlay(overTimer));
    ASSERT_EQ(curtains.size(), 1u);
    EXPECT_NEAR(curtains[0].call.color.a, 100, 1);
    EXPECT_EQ(curtains[0].blend, Renderer::BlendFunc::SrcAlpha);

    struct Case
    {
        float overTimer;
        std::uint8_t alpha;
    };
    // The expected alpha is 200 x (1 - timer / 6): 4.5 gives 50, 3 gives the 100 checked above,
    // 1.5 gives 150. Below zero it stays at 200 and does not grow further.
    for (const Case& c :
         {Case{6.0f, 0}, Case{4.5f, 50}, Case{1.5f, 150}, Case{0.0f, 200}, Case{-1.0f, 200}}) {
        EXPECT_EQ(WorldRenderer::getGameOverOverlay(c.overTimer), Color(128, 0, 0, c.alpha)) << c.overTimer;
    }
}

TEST_F(WorldRendererTest, MessagesGoToEveryonesViewOrToTheirOwnPlayersView)
{
    for (ScreenMode screenMode : {ScreenMode::FullScreen, ScreenMode::SplitScreen}) {
        SCOPED_TRACE(static_cast<int>(screenMode));
        play(2, screenMode);
        InfoMessageQueue& queue = match->round().getWorld().getMessageQueue();
        // Empties the queue of anything added at the start of the round, so that the new message
        // is the first line and its position is known.
        queue.clear();
        queue.add(match->player(1), "hello");
        const std::vector<Text> all = texts(frame());
        const auto line = std::find_if(
            all.begin(), all.end(), [](const Text& t) { return t.text.find("hello") != std::string::npos; });
        ASSERT_NE(line, all.end());
        if (screenMode == ScreenMode::FullScreen) {
            // With one shared view the line names its player. In split screen the view itself
            // tells whose message it is, so the name is left out there.
            EXPECT_EQ(line->text, "fighter 2: hello");
            EXPECT_EQ(line->position, Vector(4, H - 20, 0));
        } else {
            const PlayerView& view = match->round().getCamera(1).getView();
            EXPECT_EQ(line->text, "hello");
            EXPECT_EQ(line->position, Vector(view.x + 4, view.y + view.height - 24, 0));
        }
    }
}

TEST_F(WorldRendererTest, TheHudsBoxesAndTextsNeverCoverEachOther)
{
    struct Message
    {
        std::size_t player;
        std::size_t length;
    };
    struct Case
    {
        ScreenMode screenMode;
        std::size_t fighters;
        bool fps;
        // Lines long enough to reach the counters or the next view.
        std::vector<Message> messages;
    };
    const Case cases[] = {
        {ScreenMode::FullScreen, 2, true, {{0, 10}, {1, 100}, {0, 200}}},
        {ScreenMode::FullScreen, 2, false, {{1, 150}}},
        {ScreenMode::SplitScreen, 2, true, {{1, 5}, {0, 90}}},
        {ScreenMode::SplitScreen, 3, true, {{2, 5}, {0, 90}, {1, 3}}},
        {ScreenMode::SplitScreen, 4, true, {{3, 5}, {2, 90}, {3, 40}, {1, 90}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fighters << " fighters, split " << static_cast<int>(c.screenMode)
                                        << ", fps " << c.fps);
        play(c.fighters, c.screenMode);
        match->settings.setShowFps(c.fps);
        match->settings.setShowRanking(true);
        match->settings.setMaxRounds(5);
        InfoMessageQueue& queue = match->round().getWorld().getMessageQueue();
        queue.clear();
        for (const Message& message : c.messages) {
            queue.add(match->player(message.player), std::string(message.length, 'm'));
        }
        const RecordingRenderer& renderer = frame();

        // The HUD is all that is drawn after the viewport goes back to the whole window.
        std::size_t hudStart = 0;
        // Each match overwrites the last, so the final switch to the whole window wins. This
        // matters in full screen, where the world itself may be drawn with the same viewport.
        for (const DrawnCall& drawn : drawnCalls(renderer, {"setViewport"})) {
            if (viewportOf(drawn) == Rect{0, 0, W, H}) {
                hudStart = drawn.index;
            }
        }
        std::vector<RecordingRenderer::Call> hud;
        for (const DrawnCall& drawn : drawnCalls(renderer, {"quadXY"})) {
            if (drawn.index > hudStart) {
                hud.push_back(drawn.call);
            }
        }
        // In the order drawn: in split screen a box and a name per view, a
        // bar and a text per message line, the frame rate's box and text, the
        // ranking's rows of three, the rounds' box and text.
        const bool split = c.screenMode == ScreenMode::SplitScreen;
        const std::size_t names = split ? c.fighters : 0;
        // Each entry is the number of quads that make up one piece of the HUD. With 2 split views,
        // 2 messages and the frame rate, this gives six pieces of 2 quads, 12 in all; full screen
        // with 3 messages gives 3 x 2 + 2 + 6 + 2 = 16.
        std::vector<std::size_t> parts(names + c.messages.size(), 2);
        if (c.fps) {
            parts.push_back(2);
        }
        if (c.screenMode == ScreenMode::FullScreen) {
            parts.push_back(3 * c.fighters);
        }
        parts.push_back(2);
        std::size_t total = 0;
        for (std::size_t n : parts) {
            total += n;
        }
        // Has to stop the test on failure: the loops below index the quads by these counts and
        // would read past the end or mix up the pieces.
        ASSERT_EQ(hud.size(), total);

        struct Area
        {
            float left, bottom, right, top;
        };
        std::vector<Area> areas;
        std::size_t next = 0;
        for (std::size_t n : parts) {
            // Starts inside out, so the first quad replaces all four edges and later ones can only
            // widen the area.
            Area area{1e9f, 1e9f, -1e9f, -1e9f};
            for (std::size_t i = next; i < next + n; ++i) {
                const Vector& at = hud[i].vectors[0];
                const Vector& size = hud[i].vectors[1];
                area = {std::min(area.left, at.x), std::min(area.bottom, at.y),
                        std::max(area.right, at.x + size.x), std::max(area.top, at.y + size.y)};
            }
            next += n;
            areas.push_back(area);
        }
        for (std::size_t i = 0; i < areas.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                const Area& a = areas[i];
                const Area& b = areas[j];
                // Two areas overlap only if they do so both across and up. The comparisons are
                // strict, so pieces that merely share an edge, such as rows of the ranking, are
                // allowed.
                EXPECT_FALSE(a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top)
                    << "piece " << i << " (" << a.left << ", " << a.bottom << ")-(" << a.right << ", "
                    << a.top << ") covers piece " << j << " (" << b.left << ", " << b.bottom << ")-("
                    << b.right << ", " << b.top << ")";
            }
        }
        // Every message line stays inside the view it belongs to; in split
        // screen the views take their players' messages in turn.
        std::vector<Message> drawnOrder = c.messages;
        if (c.screenMode == ScreenMode::SplitScreen) {
            // Must be stable, because one player may have several lines. The messages for players
            // 3, 2, 3, 1 become 1, 2, 3, 3, with the line of 5 letters still before the one of 40.
            std::stable_sort(drawnOrder.begin(), drawnOrder.end(),
                             [](const Message& a, const Message& b) { return a.player < b.player; });
        }
        for (std::size_t i = 0; i < drawnOrder.size(); ++i) {
            const PlayerView view = c.screenMode == ScreenMode::SplitScreen
                                        ? match->round().getCamera(drawnOrder[i].player).getView()
                                        : PlayerView{0, 0, W, H};
            // The names come first in the list of pieces, one per split view and none in full
            // screen, so message i is at names + i.
            EXPECT_GE(areas[names + i].left, static_cast<float>(view.x)) << "line " << i;
            EXPECT_LE(areas[names + i].right, static_cast<float>(view.x + view.width)) << "line " << i;
        }
    }
}

TEST_F(WorldRendererTest, YouAreHereShowsDuringTheFirstSecondOfARound)
{
    play(2, ScreenMode::FullScreen);
    // Each of the two fighters has a circle of 36 lines. The times add up across the calls: the
    // circles are still there after 0.9 seconds and gone after 1.1.
    EXPECT_EQ(frame().count("line"), 2u * 36u);
    match->runFor(0.9f);
    EXPECT_EQ(frame().count("line"), 2u * 36u);
    match->runFor(0.2f);
    EXPECT_EQ(frame().count("line"), 0u);
}

} // namespace

namespace {

TEST_F(WorldRendererTest, EverySplitViewShowsItsPlayersNameInsideItsTopRight)
{
    for (std::size_t fighters = 2; fighters <= 4; ++fighters) {
        SCOPED_TRACE(fighters);
        play(fighters, ScreenMode::SplitScreen);
        // The name holds a letter that takes two bytes in UTF-8, so the label must cope with more
        // bytes than letters. It is changed after the match has started, and the frame has to show
        // the new one.
        match->player(fighters - 1).getPerson().name = "J\xC3\xBCrgen";
        const std::vector<Text> all = texts(frame());
        for (std::size_t i = 0; i < fighters; ++i) {
            const std::string& name = match->player(i).getPerson().name;
            // The flat one; the fighter carries his name in the level too.
            const auto label = std::find_if(all.begin(), all.end(), [&name](const Text& t) {
                return t.text == name && t.position.z == 0.0f;
            });
            ASSERT_NE(label, all.end()) << name;
            const PlayerView& view = match->round().getCamera(i).getView();
            // The label's left edge must lie in the right half of its own view and its whole
            // height in the upper half. A label drawn in another player's view would fail here
            // even though its text was found.
            EXPECT_GT(label->position.x, static_cast<float>(view.x + view.width / 2));
            EXPECT_LT(label->position.x, static_cast<float>(view.x + view.width));
            EXPECT_GT(label->position.y, static_cast<float>(view.y + view.height / 2));
            EXPECT_LT(label->position.y + label->height, static_cast<float>(view.y + view.height));
        }
    }
}

TEST_F(WorldRendererTest, EscapeAloneTellsThatShiftEscapeLeavesAndTheEndOfTheMatchTellsEscape)
{
    play(2, ScreenMode::FullScreen);
    EXPECT_EQ(countText(texts(frame()), WorldRenderer::LEAVE_HINT), 0u);
    match->press(Key::ESCAPE);
    // Escape by itself must leave the match open, or there would be no frame left to show the hint
    // in.
    ASSERT_FALSE(match->getGame().isClosed());
    EXPECT_EQ(countText(texts(frame()), WorldRenderer::LEAVE_HINT), 1u);
    // For a few seconds, then it goes.
    match->runFor(2.5f);
    // After 2.5 seconds the hint is still there, and after 3.5 in all it is gone, so it has to end
    // somewhere between these two.
    EXPECT_EQ(countText(texts(frame()), WorldRenderer::LEAVE_HINT), 1u);
    match->runFor(1.0f);
    EXPECT_EQ(countText(texts(frame()), WorldRenderer::LEAVE_HINT), 0u);

    // The last round decided, Escape alone leaves, and the screen says so.
    match->settings.setMaxRounds(1);
    // With a limit of one round the current round is already the last, yet the hint must wait
    // until that round is decided.
    EXPECT_EQ(countText(texts(frame()), WorldRenderer::END_HINT), 0u);
    match->kill(1);
    match->step();
    ASSERT_TRUE(match->round().isLast() && match->round().isRoundOver());
    const std::vector<Text> end = texts(frame());
    EXPECT_EQ(countText(end, WorldRenderer::END_HINT), 1u);
    EXPECT_EQ(countText(end, WorldRenderer::LEAVE_HINT), 0u);
}

} // namespace
