/*
 * Draws a whole frame of a match: first the players' views, then the overlays across the window.
 * Each view either puts back a stored picture of its scenery or draws the scenery and stores it,
 * and adds the moving things afterwards. The overlays reserve their boxes in a layout before they
 * are drawn, so that later texts can move out of the way of earlier ones. The scenery copies are
 * the only state drawing changes, which is why they are mutable behind const methods.
 */
#include "view/WorldRenderer.h"

#include "base/Utf8.h"
#include "base/math/Matrix.h"
#include "match/Game.h"
#include "match/MatchTuning.h"
#include "match/Round.h"
#include "match/modes/GameMode.h"
#include "people/Person.h"
#include "platform/Font.h"
#include "platform/Video.h"
#include "renderer/Renderer.h"
#include "view/InfoMessageRenderer.h"
#include "view/ViewTuning.h"
#include "view/WorldView.h"
#include "world/GameSettings.h"
#include "world/InfoMessageQueue.h"
#include "world/LevelRenderData.h"
#include "world/Player.h"
#include "world/World.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace Korvo {

namespace {

InfoMessageQueue::View messageView(const PlayerView& view)
{
    return {view.x, view.y, view.width, view.height};
}

// The first line of the shared messages lies this far below the top of the window.
const int MESSAGE_OFFSET = 20;
// A view's name label: the colours of the name above a fighter.
const Color NAME_GROUND(0, 0, 255, 178);
const Color NAME_INK = Color::YELLOW;

} // namespace

// All four arguments are kept as references and must outlive this object. No scenery copy exists
// yet; sceneryOf makes them when a view first asks.
WorldRenderer::WorldRenderer(Renderer& target, const Font& textFont, const Video& screenVideo,
                             const Game& currentGame)
    : renderer(target), font(textFont), video(screenVideo), game(currentGame)
{
}

WorldRenderer::~WorldRenderer() = default;

void WorldRenderer::render() const
{
    const Round* round = game.getRound();
    const std::vector<Player>& players = game.getPlayers();
    // Everything below reads the round and the camera of the first player, so without either of
    // them the frame is only cleared.
    if (round == nullptr || players.empty()) {
        renderer.clearBuffers();
        return;
    }
    const GameSettings& settings = game.getSettings();
    const bool split = settings.getScreenMode() == ScreenMode::SplitScreen;
    const WorldView worldView(renderer, font, video, round->getWorld(), round->getYouAreHereTimer());
    // Split screen clears the window here, once for all views. Full screen decides for itself,
    // because a stored picture can spare it the colour clear.
    if (split) {
        renderer.clearBuffers();
        splitScreen(worldView);
    } else {
        fullScreen(worldView);
    }

    const ScreenParameters& screen = video.getScreen();
    // The views leave a perspective projection and their own viewport behind; the overlays are
    // placed in pixels of the whole window and need both reset.
    video.setMode(Video::Mode::Orthogonal);
    renderer.setViewport(0, 0, screen.clientWidth, screen.clientHeight);

    // Asked for once: the live ranking and both tables show the same one.
    std::optional<Ranking> ranking;
    // Works the ranking out at the first call and returns the same object afterwards, so a frame
    // that shows no ranking never asks the mode for one. Without a mode the ranking is empty.
    auto currentRanking = [&]() -> const Ranking& {
        if (!ranking) {
            ranking = game.hasMode() ? game.getMode().getRanking(players) : Ranking();
        }
        return *ranking;
    };

    // The counters keep the top edge; the live ranking goes below them where
    // they meet, and the messages keep clear of both.
    const int scale = ViewTuning::hudScale(screen.clientWidth, screen.clientHeight);
    const HudCounters counters(renderer, font, screen.clientWidth, screen.clientHeight);
    // Read once, so that the box reserved for the counter is measured from the very number printed
    // later.
    const float fps = video.getFps();
    HudLayout counterBoxes;
    if (settings.isShowFps()) {
        counterBoxes.take(counters.fpsBox(fps));
    }
    if (settings.getMaxRounds() > 0) {
        counterBoxes.take(counters.roundsBox());
    }
    const ScoreTable table(renderer, font, screen.clientWidth, screen.clientHeight);
    const bool showRanking = settings.isShowRanking() && !split;
    const PlayerView& firstView = round->getCamera(0).getView();
    // A copy, because the ranking's box must not get into counterBoxes: playerRankings works its
    // place out again from the same counterBoxes, and would otherwise dodge itself.
    HudLayout messageLayout = counterBoxes;
    if (showRanking) {
        messageLayout.take(table.rankingArea(currentRanking(), firstView, counterBoxes));
    }
    if (split) {
        // Has to come before the messages, since it adds the name labels to the layout that they
        // avoid.
        viewNames(messageLayout, scale);
    }
    messages(split, messageLayout, scale);

    if (settings.isShowFps()) {
        counters.fpsCounter(fps);
    }
    if (showRanking) {
        table.playerRankings(currentRanking(), firstView, counterBoxes);
    }
    if (settings.getMaxRounds() > 0) {
        counters.roundsPlayed(game.getRoundCounter(), settings.getMaxRounds());
    }
    if (game.isDisplayScoreTab()) {
        table.roundOverSummary(currentRanking());
    }
    if (round->isRoundOver()) {
        table.roundOverSummary(currentRanking());
    }
    // Only one hint shows at a time, and the one for the end of the match goes first.
    if (round->isLast() && round->isRoundOver()) {
        counters.hint(END_HINT);
    } else if (game.getLeaveHintTime() > 0.0f) {
        counters.hint(LEAVE_HINT);
    }
}

// Needs the scenery's signature before anything is cleared, because it decides how much to clear;
// the same key then goes on to playerView, so it is worked out once a frame.
void WorldRenderer::fullScreen(const WorldView& worldView) const
{
    const PlayerCamera& first = game.getRound()->getCamera(0);
    const std::optional<std::uint64_t> key = sceneryKey(0);
    // A copy of the whole window puts back every pixel's colour: clearing them
    // first would be a pass over the window for nothing.
    const SceneryCache* copy = key ? sceneryOf(0) : nullptr;
    if (copy != nullptr && copy->holds(*key) && copy->coversWindow(video.getScreen())) {
        // Depth is cleared even when the colours are put back: the walls' depth is drawn anew each
        // frame, and the old values would hide parts of it.
        renderer.clearDepth();
    } else {
        renderer.clearBuffers();
    }
    viewport(first.getView());
    // Normally still the 2D mode of the previous frame's overlay; set again so
    // that the first frame after another screen draws the picture flat too.
    video.setMode(Video::Mode::Orthogonal);
    playerView(worldView, 0, key, [this] { video.setMode(Video::Mode::Perspective); });
    const Round& round = *game.getRound();
    if (round.isRoundOver()) {
        worldView.screenCurtain(getGameOverOverlay(round.getOverTimer()));
    }
}

// Draws the views one after another, with the camera of the same index as the player. The tint of
// a dead player goes on last, while that player's viewport is still set.
void WorldRenderer::splitScreen(const WorldView& worldView) const
{
    const std::vector<Player>& players = game.getPlayers();
    for (std::size_t i = 0; i < players.size(); ++i) {
        const Player& player = players[i];
        const PlayerCamera& camera = game.getRound()->getCamera(i);
        // The view before left the perspective mode on, but the box and the background or stored
        // picture are drawn flat.
        video.setMode(Video::Mode::Orthogonal);
        worldView.splitBox(camera.getView());
        viewport(camera.getView());
        playerView(worldView, i, sceneryKey(i), [this, &camera] {
            video.setMode(Video::Mode::Perspective);
            // A view of another shape than the window keeps its picture undistorted.
            const PlayerView& view = camera.getView();
            // Replaces the window's proportions with the view's: half of a 1920 x 1080 window, 960
            // x 1080, gets 0.89 instead of 1.78. A view without height would divide by zero, so it
            // keeps the mode's own projection.
            if (view.width > 0 && view.height > 0) {
                const ViewParameters& optics = video.getView();
                renderer.setProjectionMatrix(Matrix::perspective(
                    optics.fieldOfView, static_cast<float>(view.width) / static_cast<float>(view.height),
                    optics.nearClip, optics.farClip));
            }
        });
        if (!player.isAlive()) {
            worldView.screenCurtain(DEAD_PLAYER_CURTAIN);
        }
    }
}

// Asks for the copy first, so that the signature, which takes in every wall and sprite face, is
// not computed when no copy could use it.
std::optional<std::uint64_t> WorldRenderer::sceneryKey(std::size_t index) const
{
    if (sceneryOf(index) == nullptr) {
        return std::nullopt;
    }
    const PlayerCamera& camera = game.getRound()->getCamera(index);
    return SceneryCache::signature(game.getRound()->getWorld(), camera.getCamera(), camera.getView(),
                                   video.getScreen(), video.getView());
}

// Takes one of three ways: everything drawn directly when there is no copy, the stored picture
// plus fresh wall depth when the copy matches, or the scenery drawn and then stored. The caller
// must have set the 2D mode and the viewport; perspective() is called exactly once, between the
// flat picture and the 3D drawing.
void WorldRenderer::playerView(const WorldView& worldView, std::size_t index,
                               const std::optional<std::uint64_t>& sceneryKey,
                               const std::function<void()>& perspective) const
{
    const PlayerCamera& camera = game.getRound()->getCamera(index);
    SceneryCache* copy = sceneryKey ? sceneryOf(index) : nullptr;
    if (copy == nullptr) {
        worldView.background();
        perspective();
        worldView.view(camera.getCamera());
        return;
    }
    const std::uint64_t key = *sceneryKey;
    if (copy->holds(key)) {
        // Goes before perspective(), as the copy may be put back as a flat quad.
        copy->draw(video.getScreen());
        perspective();
        worldView.sceneryDepth(camera.getCamera(),
                               copy->wallDepth(game.getRound()->getWorld().getLevelRenderData().getWalls()));
    } else {
        worldView.background();
        perspective();
        worldView.scenery(camera.getCamera());
        // Stored after the scenery and before the things: any later, and the fighters would be
        // frozen into the picture and reappear in the next frames.
        copy->store(key, camera.getView());
    }
    // Comes last in both cases, when the scenery's depth is in place to hide what stands behind
    // walls.
    worldView.things();
}

SceneryCache* WorldRenderer::sceneryOf(std::size_t index) const
{
    // Wireframe shows every edge of the scenery, which a copy would freeze.
    if (!sceneryReused || game.getSettings().isWireframe()) {
        return nullptr;
    }
    // Fills up to the index asked for, so index 2 on an empty deque makes three copies. A deque
    // does not move its elements when it grows at the end, so pointers handed out earlier stay
    // valid, and the copies, which cannot be copied, never need to be.
    while (sceneries.size() <= index) {
        sceneries.emplace_back(renderer);
    }
    SceneryCache& copy = sceneries[index];
    return copy.usable() ? &copy : nullptr;
}

void WorldRenderer::viewport(const PlayerView& view) const
{
    renderer.setViewport(view.x, view.y, view.width, view.height);
}

void WorldRenderer::viewNames(HudLayout& layout, int scale) const
{
    const std::vector<Player>& players = game.getPlayers();
    // The layout as it was before the labels, so each label avoids the counters but not the labels
    // of other views.
    const HudLayout taken = layout;
    const int cell = ViewTuning::TEXT_CELL_WIDTH * scale;
    const int lineHeight = ViewTuning::MESSAGE_LINE_HEIGHT * scale;
    for (std::size_t i = 0; i < players.size(); ++i) {
        const PlayerView& view = game.getRound()->getCamera(i).getView();
        const std::string& name = players[i].getPerson().name;
        // As wide as the view allows, with a margin of half a cell at each end.
        const std::size_t fits = static_cast<std::size_t>(std::max(0, view.width / cell - 1));
        const std::string shown = Utf8::prefix(name, fits);
        const int boxWidth = (static_cast<int>(Font::printedLength(shown)) + 1) * cell;
        const ScreenBox label{view.x + view.width - boxWidth - 4 * scale, 0, boxWidth,
                              lineHeight + 2 * scale};
        // The label's own y is 0, so the base returned is directly its bottom edge. At scale 1 the
        // label is 18 high and starts 22 below the view's top, unless a box is in the way.
        const int y = taken.clearBase(view.y + view.height - 4 * scale - label.height, {label});
        const ScreenBox placed{label.x, y, label.width, label.height};
        layout.take(placed);
        renderer.setBlendFunc(Renderer::BlendFunc::SrcAlpha);
        renderer.quadXY(Vector(static_cast<float>(placed.x), static_cast<float>(placed.y), 0.0f),
                        Vector(static_cast<float>(placed.width), static_cast<float>(placed.height), 0.0f),
                        NAME_GROUND);
        renderer.setBlendFunc(Renderer::BlendFunc::None);
        font.print(static_cast<float>(placed.x + cell / 2), static_cast<float>(placed.y + scale), 0.0f,
                   NAME_INK, shown, static_cast<float>(lineHeight));
    }
}

// In split screen each view shows the messages for its own player; otherwise the first view shows
// them all, with the players' names looked up through the function passed in. Either way the lines
// keep clear of the layout.
void WorldRenderer::messages(bool split, const HudLayout& layout, int scale) const
{
    const InfoMessageQueue& queue = game.getRound()->getWorld().getMessageQueue();
    const std::vector<Player>& players = game.getPlayers();
    const InfoMessageRenderer lines(renderer, font, scale);
    if (split) {
        for (std::size_t i = 0; i < players.size(); ++i) {
            lines.renderPlayerMessages(queue, players[i],
                                       messageView(game.getRound()->getCamera(i).getView()), layout);
        }
        return;
    }
    lines.renderAllMessages(
        queue, messageView(game.getRound()->getCamera(0).getView()), MESSAGE_OFFSET,
        [](const Player& player) { return player.getPerson().name; }, layout);
}

// The timer counts down, so the tint grows: alpha is 0 at END_PHASE, 100 at half of it and 200,
// still translucent, at 0.
Color WorldRenderer::getGameOverOverlay(float overTimer)
{
    // The timer never leaves 0 to 6 in a round; the clamp keeps the alpha a byte if it does.
    const float alpha =
        std::clamp(std::trunc(200.0f - overTimer / MatchTuning::END_PHASE * 200.0f), 0.0f, 200.0f);
    return Color{128, 0, 0, static_cast<std::uint8_t>(alpha)};
}

} // namespace Korvo
