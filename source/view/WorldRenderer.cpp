#include "view/WorldRenderer.h"

#include "match/Game.h"
#include "match/MatchTuning.h"
#include "match/Round.h"
#include "match/modes/GameMode.h"
#include "people/Person.h"
#include "platform/Font.h"
#include "platform/Video.h"
#include "renderer/Renderer.h"
#include "view/InfoMessageRenderer.h"
#include "view/WorldView.h"
#include "world/GameSettings.h"
#include "world/InfoMessageQueue.h"
#include "world/Player.h"
#include "world/World.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Korvo {

namespace {

InfoMessageQueue::View messageView(const PlayerView& view)
{
    return {view.x, view.y, view.width, view.height};
}

// The first line of the shared messages lies this far below the top of the window.
const int MESSAGE_OFFSET = 20;

} // namespace

WorldRenderer::WorldRenderer(Renderer& target, const Font& textFont, const Video& screenVideo,
                             const Game& currentGame)
    : renderer(target), font(textFont), video(screenVideo), game(currentGame)
{
}

WorldRenderer::~WorldRenderer() = default;

void WorldRenderer::render() const
{
    renderer.clearBuffers();
    const Round* round = game.getRound();
    const std::vector<Player>& players = game.getPlayers();
    if (round == nullptr || players.empty()) {
        return;
    }
    const GameSettings& settings = game.getSettings();
    const bool split = settings.getScreenMode() == ScreenMode::SplitScreen;
    const WorldView worldView(renderer, font, video, round->getWorld(), round->getYouAreHereTimer());
    if (split) {
        splitScreen(worldView);
    } else {
        fullScreen(worldView);
    }

    const ScreenParameters& screen = video.getScreen();
    video.setMode(Video::Mode::Orthogonal);
    renderer.setViewport(0, 0, screen.clientWidth, screen.clientHeight);

    // Asked for once: the live ranking and both tables show the same one.
    std::optional<Ranking> ranking;
    auto currentRanking = [&]() -> const Ranking& {
        if (!ranking) {
            ranking = game.hasMode() ? game.getMode().getRanking(players) : Ranking();
        }
        return *ranking;
    };

    // The counters keep the top edge; the live ranking goes below them where
    // they meet, and the messages keep clear of both.
    const HudCounters counters(renderer, font, screen.clientWidth, screen.clientHeight);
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
    HudLayout messageLayout = counterBoxes;
    if (showRanking) {
        messageLayout.take(table.rankingArea(currentRanking(), firstView, counterBoxes));
    }
    messages(split, messageLayout);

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
}

void WorldRenderer::fullScreen(const WorldView& worldView) const
{
    const PlayerCamera& first = game.getRound()->getCamera(0);
    viewport(first.getView());
    // Normally still the 2D mode of the previous frame's overlay; set again so
    // that the first frame after another screen draws the picture flat too.
    video.setMode(Video::Mode::Orthogonal);
    worldView.background();
    video.setMode(Video::Mode::Perspective);
    worldView.view(first.getCamera());
    const Round& round = *game.getRound();
    if (round.isRoundOver()) {
        worldView.screenCurtain(getGameOverOverlay(round.getOverTimer()));
    }
}

void WorldRenderer::splitScreen(const WorldView& worldView) const
{
    const std::vector<Player>& players = game.getPlayers();
    for (std::size_t i = 0; i < players.size(); ++i) {
        const Player& player = players[i];
        const PlayerCamera& camera = game.getRound()->getCamera(i);
        video.setMode(Video::Mode::Orthogonal);
        worldView.splitBox(camera.getView());
        viewport(camera.getView());
        worldView.background();
        video.setMode(Video::Mode::Perspective);
        worldView.view(camera.getCamera());
        if (!player.isAlive()) {
            worldView.screenCurtain(DEAD_PLAYER_CURTAIN);
        }
    }
}

void WorldRenderer::viewport(const PlayerView& view) const
{
    renderer.setViewport(view.x, view.y, view.width, view.height);
}

void WorldRenderer::messages(bool split, const HudLayout& layout) const
{
    const InfoMessageQueue& queue = game.getRound()->getWorld().getMessageQueue();
    const std::vector<Player>& players = game.getPlayers();
    const InfoMessageRenderer lines(renderer, font);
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

Color WorldRenderer::getGameOverOverlay(float overTimer)
{
    // The timer never leaves 0 to 6 in a round; the clamp keeps the alpha a byte if it does.
    const float alpha =
        std::clamp(std::trunc(200.0f - overTimer / MatchTuning::END_PHASE * 200.0f), 0.0f, 200.0f);
    return Color{128, 0, 0, static_cast<std::uint8_t>(alpha)};
}

} // namespace Korvo
