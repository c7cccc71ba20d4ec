#include "match/Game.h"

#include "base/Exception.h"
#include "base/Format.h"
#include "base/math/Math.h"
#include "console/Console.h"
#include "match/MatchRenderer.h"
#include "match/MatchTuning.h"
#include "match/Replay.h"
#include "match/ReplayFolder.h"
#include "match/ReplayGame.h"
#include "match/Round.h"
#include "match/modes/GameMode.h"
#include "people/Person.h"
#include "people/PersonProfile.h"
#include "people/PlayerControls.h"
#include "people/PlayerSkin.h"
#include "platform/AppService.h"
#include "platform/Event.h"
#include "platform/Key.h"
#include "platform/Video.h"
#include "world/GameResources.h"
#include "world/GameSettings.h"
#include "world/InfoMessageQueue.h"
#include "world/Player.h"
#include "world/World.h"

#include <algorithm>
#include <chrono>
#include <numeric>
#include <sstream>
#include <utility>

namespace Korvo {

namespace {

std::int64_t steadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The one number the engine's state is (the linear congruential generator
// keeps nothing else); seeding with it puts the engine back to it.
std::uint32_t engineState()
{
    std::ostringstream text;
    text << Math::randomEngine;
    return static_cast<std::uint32_t>(std::stoul(text.str()));
}

bool shiftHeld(const KeyPressEvent& event)
{
    return (event.modifiers & Key::MOD_SHIFT) != 0;
}

// The keys with a meaning of their own during a round (and the console's
// key, which reaches the game as the console closes); they never stand for
// "any key" to go on.
bool isCommandKey(std::int32_t code)
{
    return code == Key::ESCAPE || code == Key::TAB || code == Key::F1 || code == Key::F2 || code == Key::F4 ||
           code == Key::F10 || code == Key::BACKQUOTE || code == Game::WATCH_AGAIN_KEY;
}

} // namespace

Game::Game(const AppService& appService, const GameResources& gameResources, GameSettings& gameSettings)
    : service(appService), resources(gameResources), settings(gameSettings), now(steadyMilliseconds),
      keepReplays(ReplayFolder::DEFAULT_KEEP)
{
}

Game::~Game()
{
    // The round refers to the players; it goes first.
    round.reset();
}

void Game::start(const std::vector<PlayerDefinition>& playerDefinitions,
                 const std::vector<std::string>& levels, const std::vector<std::int32_t>& backgrounds,
                 ScreenMode screenMode, std::int32_t screenZoom, GameMode& gameMode)
{
    Console& console = service.console;
    console.printLine("\n=== Starting new game ===");
    console.printLine(Format("...Rounds: {0}") << settings.getMaxRounds());
    leaveMessage.clear();

    // The round of the previous players is ended once (leaving the match
    // ended it already) and goes with them: a resumed match must not end it
    // again for the new players, whose rounds have not started.
    endRound();
    round.reset();
    players.clear();
    playerSkins.clear();
    playerColors.clear();

    players.reserve(playerDefinitions.size());
    playerSkins.reserve(playerDefinitions.size());
    for (const PlayerDefinition& definition : playerDefinitions) {
        console.printLine(Format("...Generating player for person: {0}") << definition.person->name);
        playerSkins.emplace_back(SKIN_FOLDER, definition.colors, service.textureManager);
        playerColors.push_back(definition.colors);
        players.emplace_back(*definition.person, playerSkins.back(), *definition.sounds,
                             *definition.controls);
        players.back().setClock(now);
    }

    levelPaths = levels;
    std::shuffle(levelPaths.begin(), levelPaths.end(), Math::randomEngine);
    backgroundIndices = backgrounds;

    mode = &gameMode;
    settings.setScreenMode(screenMode);
    settings.setScreenZoom(screenZoom);
    mode->initializeGame(players, settings.isQuickLiquid(), settings.isGlobalAssistances());
    nextRound();
}

void Game::tellPlayers(const std::string& text)
{
    if (text.empty()) {
        return;
    }
    // Between two rounds (the persons are saved then) the next round tells it.
    if (round == nullptr || round->isEnded()) {
        untold = text;
        return;
    }
    for (const Player& player : players) {
        round->getWorld().getMessageQueue().add(player, text);
    }
}

void Game::endRound()
{
    if (round == nullptr || round->isEnded()) {
        return;
    }
    storeRecording();
    round->end();
    if (personSaver) {
        personSaver();
    }
}

std::vector<std::size_t> Game::levelChoice() const
{
    const std::size_t count = levelPaths.size();
    std::size_t first = 0;
    if (settings.getLevelSelectionMode() == LevelSelectionMode::Shuffle) {
        first = static_cast<std::size_t>(std::max(roundCounter, 0)) % count;
    } else {
        first = static_cast<std::size_t>(Math::random(static_cast<int>(count)));
    }
    // Should that level fail, the others of the match in their order.
    std::vector<std::size_t> choice(count);
    for (std::size_t i = 0; i < count; ++i) {
        choice[i] = (first + i) % count;
    }
    return choice;
}

std::unique_ptr<Round> Game::makeRound(std::size_t pathIndex)
{
    const std::string path = nextChoice ? nextChoice->level : levelPaths[pathIndex];
    const bool mirror = nextChoice ? nextChoice->mirror : Math::random(2) == 0;
    // A round's seed is the engine's state as the round is built: the round
    // is then the seed and the fighters' presses, whatever the menu or the
    // rounds before drew, and seeding the engine with it changes nothing
    // of a round played the first time.
    const std::uint32_t seed = nextChoice ? nextChoice->seed : engineState();
    nextChoice.reset();
    Math::randomEngine.seed(seed);
    Console& console = service.console;
    console.printLine(Format("\n===Loading level {0}===") << path);
    console.printLine(Format("...Parameters: mirror: {0}") << (mirror ? "true" : "false"));
    // A missing or damaged level file must not end the program in the middle
    // of a match: the round is played on another level.
    try {
        return std::make_unique<Round>(*this, roundCounter, path, mirror, seed);
    } catch (const Exception& error) {
        console.printLine(Format("...Level {0} cannot be played: {1}") << path << error.getMessage());
        return nullptr;
    }
}

void Game::nextRound()
{
    displayScoreTab = false;
    endRound();
    // The old world goes before the next is loaded.
    round.reset();
    if (mode == nullptr) {
        leave("No game mode chosen");
        return;
    }
    if (levelPaths.empty()) {
        leave("No level to play");
        return;
    }
    // A round played again is on its own level, or on none.
    const std::vector<std::size_t> choice = nextChoice ? std::vector<std::size_t>{0} : levelChoice();
    for (std::size_t index : choice) {
        std::unique_ptr<Round> next = makeRound(index);
        if (next != nullptr) {
            round = std::move(next);
            ++roundCounter;
            watchHintShown = false;
            record();
            round->start();
            sliceFrame = framesDrawn;
            tellPlayers(std::exchange(untold, std::string()));
            return;
        }
    }
    leave("None of the levels of this match can be played");
}

void Game::record()
{
    recording = std::make_unique<Replay>();
    Replay& replay = *recording;
    replay.mode = mode->getName();
    replay.roundNumber = round->getRoundNumber();
    replay.level = round->getLevelPath();
    replay.mirror = round->isMirrored();
    replay.seed = round->getSeed();
    replay.dataHash = Replay::dataHashOf(replay.level);
    replay.settings = Replay::Settings::of(settings);
    for (std::size_t i = 0; i < players.size() && i < Replay::MAX_FIGHTERS; ++i) {
        const Player& player = players[i];
        Replay::Fighter fighter;
        fighter.name = player.getPerson().name;
        fighter.controls = player.getControls().getDescription();
        const PersonProfile* profile = player.getPerson().profile;
        fighter.scripted = profile != nullptr && !profile->getScripts().empty();
        fighter.colors = playerColors[i];
        replay.fighters.push_back(std::move(fighter));
    }
    Replay* kept = recording.get();
    round->setPressObserver([kept](const StepPresses& presses) { kept->addStep(presses); });
}

std::unique_ptr<Replay> Game::takeRecording() const
{
    if (recording == nullptr || round == nullptr) {
        return nullptr;
    }
    auto copy = std::make_unique<Replay>(*recording);
    copy->checksums = round->getChecksums();
    return copy;
}

void Game::storeRecording()
{
    if (replayFolder.empty() || recording == nullptr || recording->getSteps() == 0) {
        return;
    }
    try {
        const std::unique_ptr<Replay> replay = takeRecording();
        ReplayFolder::store(replayFolder, *replay, keepReplays);
    } catch (const Exception& error) {
        // A full disk costs the recording, not the match.
        service.console.printLine(Format("...Replay not saved: {0}") << error.getMessage());
    }
}

bool Game::isFrozen() const
{
    // Only once the world stands still: R is a key of a keyboard set, and a
    // fighter still shooting in the end phase's live second means no replay.
    return round != nullptr && round->isRoundOver() &&
           round->getTimeSinceDecision() >= MatchTuning::END_PHASE - MatchTuning::FROZEN_PHASE;
}

void Game::showWatchAgainHint()
{
    if (watchAgain && !watchHintShown && isFrozen()) {
        watchHintShown = true;
        tellPlayers(WATCH_AGAIN_HINT);
    }
}

void Game::releasePlayers()
{
    endRound();
    round.reset();
    players.clear();
}

void Game::leave(const std::string& message)
{
    leaveMessage = message;
    service.console.printLine(message + ": back to the menu");
    close();
}

void Game::update(float elapsedTime)
{
    if (round == nullptr) {
        return;
    }
    leaveHintTime = std::max(0.0f, leaveHintTime - elapsedTime);
    if (!round->isOver()) {
        if (round->isGettingReady() && !getReady()) {
            return;
        }
        if (stepGate && !stepGate(*round)) {
            return;
        }
        round->update(elapsedTime);
        showWatchAgainHint();
    } else if (!round->isLast()) {
        nextRound();
    }
}

bool Game::getReady()
{
    if (sliceFrame == framesDrawn) {
        return false;
    }
    sliceFrame = framesDrawn;
    const std::int64_t begin = now();
    do {
        round->getReadyNext();
    } while (round->isGettingReady() && now() - begin < MatchTuning::GET_READY_SLICE);
    return !round->isGettingReady();
}

void Game::keyEvent(const KeyPressEvent& event)
{
    if (event.released || round == nullptr) {
        if (!event.released && event.code == Key::ESCAPE) {
            close();
        }
        return;
    }
    const bool shift = shiftHeld(event);
    const bool decided = round->isRoundOver();
    if (event.code == Key::ESCAPE && ((round->isLast() && decided) || shift)) {
        close();
        return;
    }
    // Escape alone would end a match by a slip of the finger; say what does.
    if (event.code == Key::ESCAPE) {
        leaveHintTime = MatchTuning::LEAVE_HINT_TIME;
    }
    if (event.code == Key::TAB && !decided) {
        displayScoreTab = !displayScoreTab;
    }
    if (event.code == WATCH_AGAIN_KEY && isFrozen() && watchAgain && !stepGate) {
        if (const std::unique_ptr<Replay> replay = takeRecording()) {
            watchAgain(*replay);
        }
        return;
    }
    if (!round->isLast() && !stepGate) {
        const bool skip = event.code == Key::F1 && (decided || shift);
        const bool anyKey = !isCommandKey(event.code) && decided &&
                            round->getTimeSinceDecision() > MatchTuning::ANY_KEY_DELAY;
        if (skip || anyKey) {
            nextRound();
            return;
        }
    }
    round->keyEvent(event);
}

void Game::beforeStart(Context*)
{
    service.video.showCursor(false);
}

void Game::beforeClose(Context* next)
{
    // Watching a replay pauses the match underneath; it goes on afterwards.
    if (dynamic_cast<ReplayGame*>(next) != nullptr) {
        return;
    }
    endRound();
}

void Game::setMatchRenderer(std::unique_ptr<MatchRenderer> renderer)
{
    matchRenderer = std::move(renderer);
}

void Game::render() const
{
    ++framesDrawn;
    if (round != nullptr && matchRenderer != nullptr) {
        matchRenderer->render();
    }
}

} // namespace Korvo
