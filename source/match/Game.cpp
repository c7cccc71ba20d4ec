#include "match/Game.h"

#include "base/Exception.h"
#include "base/Format.h"
#include "base/math/Math.h"
#include "console/Console.h"
#include "match/MatchRenderer.h"
#include "match/MatchTuning.h"
#include "match/Round.h"
#include "match/modes/GameMode.h"
#include "people/Person.h"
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
#include <utility>

namespace Korvo {

namespace {

std::int64_t steadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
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
           code == Key::F10 || code == Key::BACKQUOTE;
}

} // namespace

Game::Game(const AppService& appService, const GameResources& gameResources, GameSettings& gameSettings)
    : service(appService), resources(gameResources), settings(gameSettings), now(steadyMilliseconds)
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

    players.reserve(playerDefinitions.size());
    playerSkins.reserve(playerDefinitions.size());
    for (const PlayerDefinition& definition : playerDefinitions) {
        console.printLine(Format("...Generating player for person: {0}") << definition.person->name);
        playerSkins.emplace_back(SKIN_FOLDER, definition.colors, service.textureManager);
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
    const std::string& path = levelPaths[pathIndex];
    const bool mirror = Math::random(2) == 0;
    Console& console = service.console;
    console.printLine(Format("\n===Loading level {0}===") << path);
    console.printLine(Format("...Parameters: mirror: {0}") << (mirror ? "true" : "false"));
    // A missing or damaged level file must not end the program in the middle
    // of a match: the round is played on another level.
    try {
        return std::make_unique<Round>(*this, roundCounter, path, mirror);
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
    for (std::size_t index : levelChoice()) {
        std::unique_ptr<Round> next = makeRound(index);
        if (next != nullptr) {
            round = std::move(next);
            ++roundCounter;
            round->start();
            sliceFrame = framesDrawn;
            tellPlayers(std::exchange(untold, std::string()));
            return;
        }
    }
    leave("None of the levels of this match can be played");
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
        round->update(elapsedTime);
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
    if (!round->isLast()) {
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

void Game::beforeClose(Context*)
{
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
