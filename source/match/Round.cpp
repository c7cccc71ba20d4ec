#include "match/Round.h"

#include "base/Exception.h"
#include "base/Format.h"
#include "console/Console.h"
#include "match/Game.h"
#include "match/modes/GameMode.h"
#include "match/modes/RoundState.h"
#include "platform/AppService.h"
#include "platform/Event.h"
#include "platform/Key.h"
#include "platform/Screenshot.h"
#include "platform/Video.h"
#include "world/GameResources.h"
#include "world/GameSettings.h"
#include "world/InfoMessageQueue.h"
#include "world/Level.h"
#include "world/Player.h"
#include "world/Sprite.h"
#include "world/World.h"
#include "world/WorldChecksum.h"

#include <algorithm>

namespace Korvo {

namespace {

// The opacity of a ghost against its normal one.
constexpr float GHOST_ALPHA = 0.1f;

// What every fighter reads when the clock, not the game mode, brings sudden
// death, and when the flooded level calls the round off.
constexpr const char* SUDDEN_DEATH_MESSAGE = "Sudden death - the water rises!";
constexpr const char* CALLED_OFF_MESSAGE = "Time is up - no winner";

} // namespace

Round::Round(Game& currentGame, std::int32_t number, const std::string& path, bool mirror,
             std::uint32_t roundSeed)
    : game(currentGame), roundNumber(number),
      world(std::make_unique<World>(game.getSettings(), game.getPlayers(), game.getResources(),
                                    game.getAppService().console, path, mirror)),
      seed(roundSeed), levelPath(path), mirrored(mirror)
{
}

Round::~Round()
{
    // A round dropped without end (the game goes away mid-round) must not
    // leave the players pointing into its world.
    for (Player& player : game.getPlayers()) {
        if (player.getWorld() == world.get()) {
            player.endRound();
        }
    }
    releaseListener();
}

void Round::releaseListener()
{
    if (modeState == nullptr) {
        return;
    }
    for (Player& player : game.getPlayers()) {
        if (player.getEventListener() == &modeState->getListener()) {
            player.setEventListener(nullptr);
        }
    }
}

std::int64_t Round::roundTime() const
{
    return static_cast<std::int64_t>(steppedTime * 1000.0);
}

std::uint64_t Round::checksum() const
{
    return WorldChecksum::of(*world);
}

void Round::injectPresses(std::size_t fighter, std::uint8_t bits)
{
    if (fighter >= game.getPlayers().size()) {
        return;
    }
    if (injected.size() <= fighter) {
        injected.resize(fighter + 1, 0);
        isInjected.resize(fighter + 1, false);
    }
    injected[fighter] = bits & StepPresses::ALL_CONTROLS;
    isInjected[fighter] = true;
}

void Round::injectPresses(const StepPresses& step)
{
    for (std::size_t i = 0; i < step.fighters.size(); ++i) {
        injectPresses(i, step.fighters[i]);
    }
}

std::uint8_t Round::takePresses(std::size_t index, Player& player)
{
    if (index < isInjected.size() && isInjected[index]) {
        isInjected[index] = false;
        player.setControllerState(injected[index]);
    } else {
        player.updateControllerStatus();
        updatePersonScripts(player, roundTime());
    }
    // What the fighter acts on is exactly what is recorded: bits a script set
    // beyond the seven controls mean nothing to him.
    const auto bits = static_cast<std::uint8_t>(player.getControllerState() & StepPresses::ALL_CONTROLS);
    player.setControllerState(bits);
    return bits;
}

std::uint8_t Round::samplePresses(std::size_t fighter)
{
    std::vector<Player>& players = game.getPlayers();
    if (fighter >= players.size()) {
        return 0;
    }
    Player& player = players[fighter];
    player.updateControllerStatus();
    updatePersonScripts(player, roundTime());
    return static_cast<std::uint8_t>(player.getControllerState() & StepPresses::ALL_CONTROLS);
}

void Round::start()
{
    roundStartTime = game.getTime();
    std::vector<Player>& players = game.getPlayers();
    const GameMode& mode = game.getMode();
    mode.initializePlayerPositions(game.getAppService().console, players, *world);
    setPlayerViews();
    modeState = mode.initializeRound(players, *world);
    if (modeState == nullptr) {
        KORVO_THROW(GameException, "The game mode prepared no round");
    }
    for (Player& player : players) {
        player.setEventListener(&modeState->getListener());
    }
    rememberLives();
    startPersonScripts();
}

void Round::begin()
{
    // The round's time counts from its first step, not from the get-ready.
    roundStartTime = game.getTime();
    game.getResources().getRoundStartSample().play();
}

void Round::update(float elapsedTime)
{
    if (isGettingReady()) {
        return;
    }
    if (roundOver) {
        sinceDecision += elapsedTime;
        overTimer -= elapsedTime;
        if (overTimer < 0.0f) {
            overTimer = 0.0f;
            return;
        }
        // The world goes on for the first second of the end phase only.
        if (overTimer < MatchTuning::FROZEN_PHASE) {
            return;
        }
    } else {
        checkWinner();
    }

    const GameSettings& settings = game.getSettings();
    std::vector<Player>& players = game.getPlayers();
    presses.step = stepCount;
    presses.fighters.assign(players.size(), 0);
    for (std::size_t i = 0; i < players.size(); ++i) {
        Player& player = players[i];
        presses.fighters[i] = takePresses(i, player);
        player.update(*world, elapsedTime);
        followWithCamera(i);
        if (settings.isGhostEnabled() && player.hasFlag(Player::DEAD) && !player.hasFlag(Player::GHOST) &&
            !player.hasFlag(Player::LYING)) {
            player.setFlag(Player::GHOST);
            if (Sprite* body = player.getSprite()) {
                body->setAlpha(GHOST_ALPHA * body->getAlpha());
            }
            if (Sprite* gun = player.getGunSprite()) {
                gun->setAlpha(GHOST_ALPHA);
            }
        }
    }
    if (pressObserver) {
        pressObserver(presses);
    }
    world->update(elapsedTime);
    if (!roundOver) {
        watchTheClock(elapsedTime);
    }

    if (suddenDeath) {
        waterRaiseTimer += elapsedTime;
        if (waterRaiseTimer > MatchTuning::WATER_RAISE_INTERVAL) {
            waterRaiseTimer = 0.0f;
            world->raiseWater();
        }
    }
    youAreHereTimer = std::max(0.0f, youAreHereTimer - MatchTuning::YOU_ARE_HERE_SPEED * elapsedTime);
    ++stepCount;
    steppedTime += elapsedTime;
    if (stepCount % CHECKSUM_STEPS == 0) {
        checksums.push_back(checksum());
    }
}

void Round::checkWinner()
{
    alivePlayers.clear();
    for (Player& player : game.getPlayers()) {
        if (player.isAlive()) {
            alivePlayers.push_back(&player);
        }
    }
    if (modeState == nullptr) {
        // Not started: there is nothing to judge yet.
        return;
    }
    const GameMode& mode = game.getMode();
    if (!suddenDeath && mode.checkForSuddenDeathMode(*world, alivePlayers)) {
        suddenDeath = true;
    }
    if (!suddenDeath && isStalled()) {
        suddenDeath = true;
        for (Player& player : game.getPlayers()) {
            world->getMessageQueue().add(player, SUDDEN_DEATH_MESSAGE);
        }
    }
    if (mode.checkRoundOver(*modeState, *world, alivePlayers)) {
        decide();
    } else if (floodedTime > MatchTuning::FLOODED_GRACE) {
        for (Player& player : game.getPlayers()) {
            world->getMessageQueue().add(player, CALLED_OFF_MESSAGE);
        }
        decide();
    }
}

void Round::decide()
{
    roundOver = true;
    overTimer = MatchTuning::END_PHASE;
    sinceDecision = 0.0f;
    game.getResources().getGameOverSample().play();
}

bool Round::isStalled() const
{
    const GameSettings& settings = game.getSettings();
    return playTime >= static_cast<float>(settings.getSuddenDeathTime()) ||
           calmTime >= static_cast<float>(settings.getSuddenDeathCalm());
}

void Round::rememberLives()
{
    const std::vector<Player>& players = game.getPlayers();
    lives.resize(players.size());
    for (std::size_t i = 0; i < players.size(); ++i) {
        lives[i] = players[i].isAlive() ? players[i].getLife() : 0.0f;
    }
}

void Round::watchTheClock(float elapsedTime)
{
    playTime += elapsedTime;
    calmTime += elapsedTime;
    const std::vector<Player>& players = game.getPlayers();
    for (std::size_t i = 0; i < players.size() && i < lives.size(); ++i) {
        const float life = players[i].isAlive() ? players[i].getLife() : 0.0f;
        if (life < lives[i]) {
            calmTime = 0.0f;
        }
    }
    rememberLives();
    const Level& level = world->getLevel();
    if (suddenDeath && level.getWaterLevel() >= level.getHeight() - 1) {
        floodedTime += elapsedTime;
    }
}

bool Round::isOver() const
{
    return roundOver && overTimer <= 0.0f;
}

bool Round::isLast() const
{
    // Reached or passed: a limit lowered below the rounds already played
    // (a resumed match) ends the match instead of never.
    const std::int32_t maxRounds = game.getSettings().getMaxRounds();
    return maxRounds > 0 && roundNumber + 1 >= maxRounds;
}

void Round::end()
{
    if (ended) {
        return;
    }
    ended = true;
    endPersonScripts(roundTime());
    for (Player& player : game.getPlayers()) {
        player.endRound();
    }
    releaseListener();
}

void Round::keyEvent(const KeyPressEvent& event)
{
    if (event.code == Key::F2) {
        switchScreenMode();
    } else if (event.code == Key::F4) {
        GameSettings& settings = game.getSettings();
        settings.setShowRanking(!settings.isShowRanking());
    } else if (event.code == Key::F10) {
        Console& console = game.getAppService().console;
        // A full disk or a thousand screenshots already is no reason to stop playing.
        try {
            console.printLine(Format("Screenshot saved to {0}")
                              << Util::saveScreenTga(game.getAppService().video));
        } catch (const IoException& error) {
            console.printLine(Format("Screenshot not saved: {0}") << error.getMessage());
        }
    }
}

void Round::switchScreenMode()
{
    if (game.getPlayers().size() > MatchTuning::MAX_SPLIT_PLAYERS) {
        return;
    }
    GameSettings& settings = game.getSettings();
    settings.setScreenMode(settings.getScreenMode() == ScreenMode::FullScreen ? ScreenMode::SplitScreen
                                                                              : ScreenMode::FullScreen);
    setPlayerViews();
}

void Round::setPlayerViews()
{
    GameSettings& settings = game.getSettings();
    std::vector<Player>& players = game.getPlayers();
    if (settings.getScreenMode() == ScreenMode::SplitScreen &&
        players.size() > MatchTuning::MAX_SPLIT_PLAYERS) {
        // Five views would not fit; the menu never asks for them.
        game.getAppService().console.printLine(
            Format("...Split screen is for at most {0} players: full screen instead")
            << MatchTuning::MAX_SPLIT_PLAYERS);
        settings.setScreenMode(ScreenMode::FullScreen);
    }
    const Video& video = game.getAppService().video;
    const Level& level = world->getLevel();
    cameras.assign(players.size(), PlayerCamera());
    const std::int32_t w = video.getScreen().clientWidth;
    const std::int32_t h = video.getScreen().clientHeight;
    if (settings.getScreenMode() == ScreenMode::FullScreen || players.size() < 2) {
        // One player in split screen follows his fighter over the whole window.
        for (PlayerCamera& camera : cameras) {
            camera.setView(PlayerView{0, 0, w, h});
        }
    } else if (players.size() == 2) {
        // Two views as wide as the window, the first on top: shots fly
        // sideways and the levels are wider than high, so each player sees
        // twice as far along his row as a quarter would show, at the same
        // size of the blocks.
        splitScreenView(0, 0, h / 2, w, h - h / 2);
        splitScreenView(1, 0, 0, w, h / 2);
    } else {
        // Quarters in the players' order as the eye reads them: the top row
        // left to right, then the bottom row; a third player gets the
        // middle of the bottom row.
        const std::int32_t left = w / 2;
        const std::int32_t right = w - w / 2;
        const std::int32_t bottom = h / 2;
        const std::int32_t top = h - h / 2;
        splitScreenView(0, 0, bottom, left, top);
        splitScreenView(1, left, bottom, right, top);
        if (players.size() == 3) {
            splitScreenView(2, w / 4, 0, left, bottom);
        } else {
            splitScreenView(2, 0, 0, left, bottom);
            splitScreenView(3, left, 0, right, bottom);
        }
    }
    // The camera takes in as much of the level as its view's shape allows.
    for (std::size_t i = 0; i < players.size(); ++i) {
        cameras[i].prepare(video, settings.getScreenMode(), settings.getScreenZoom(), level.getWidth(),
                           level.getHeight(), players[i].getCentre());
    }
}

void Round::splitScreenView(std::size_t player, std::int32_t x, std::int32_t y, std::int32_t width,
                            std::int32_t height)
{
    // The view keeps its red frame inside the part of the window it is given.
    const std::int32_t border = MatchTuning::VIEW_BORDER;
    cameras.at(player).setView(PlayerView{x + border, y + border, width - 2 * border, height - 2 * border});
}

void Round::followWithCamera(std::size_t player)
{
    if (game.getSettings().getScreenMode() != ScreenMode::SplitScreen || player >= cameras.size()) {
        return;
    }
    const Level& level = world->getLevel();
    cameras[player].follow(game.getPlayers()[player].getCentre(), level.getWidth(), level.getHeight());
}

} // namespace Korvo
