/*
 * Plays a recorded round back in a game of its own and stops when the two differ. The constructor
 * checks level, fingerprint and mode, rebuilds settings and fighters and starts the game, or
 * throws DataException. After that update decides how many steps a frame takes, and step feeds the
 * recorded presses to the round and compares checksums. The first call of stop fixes the outcome
 * and closes the screen. The random engine is shared with the program, so it is put aside before
 * the start and put back in beforeClose.
 */
#include "match/ReplayGame.h"

#include "base/Exception.h"
#include "base/File.h"
#include "base/Format.h"
#include "base/math/Math.h"
#include "console/Console.h"
#include "match/Round.h"
#include "match/modes/GameMode.h"
#include "people/PlayerControls.h"
#include "platform/AppService.h"
#include "platform/Event.h"
#include "platform/Key.h"
#include "world/GameResources.h"

namespace Korvo {

ReplayGame::ReplayGame(const AppService& appService, const GameResources& resources, const Replay& recorded)
    : service(appService), replay(recorded), controls(PlayerControls::noControls("replay")),
      modes(GameMode::createOffered())
{
    // The level is named by the file: only a level of the game's own folder
    // is read for it, never a file elsewhere the name might lead to.
    const std::string folder = LEVEL_FOLDER;
    const bool inFolder =
        replay.level.compare(0, folder.size(), folder) == 0 && replay.level.size() > folder.size();
    try {
        if (!inFolder) {
            // Thrown only to reach the handler below, so that a name outside the folder and one
            // File::inside rejects end in the same message.
            KORVO_THROW(IoException, replay.level);
        }
        File::inside(folder, replay.level.substr(folder.size()));
    } catch (const IoException&) {
        KORVO_THROW(DataException, Format("{0}: the level {1} is not one of {2}")
                                       << MISMATCH_MESSAGE << Format::clip(replay.level) << folder);
    }
    // This reads the level file, so it has to come after the folder check.
    if (replay.dataHash != Replay::dataHashOf(replay.level)) {
        KORVO_THROW(DataException, Format("{0} (level {1})") << MISMATCH_MESSAGE << replay.level);
    }
    GameMode* mode = nullptr;
    for (const std::unique_ptr<GameMode>& offered : modes) {
        if (offered->getName() == replay.mode) {
            mode = offered.get();
        }
    }
    if (mode == nullptr) {
        KORVO_THROW(DataException, Format("{0}: no game mode {1}") << MISMATCH_MESSAGE << replay.mode);
    }
    replay.settings.applyTo(settings);
    settings.setMaxRounds(0);
    std::vector<Game::PlayerDefinition> definitions;
    for (const Replay::Fighter& fighter : replay.fighters) {
        // All persons are made before the first address is taken below, so no later growth of the
        // container can move one a definition points at.
        persons.emplace_back(fighter.name);
    }
    for (std::size_t i = 0; i < replay.fighters.size(); ++i) {
        // The fighters share one controls object without keys; their presses reach the round
        // through injectPresses.
        definitions.push_back({&persons[i], replay.fighters[i].colors, &sounds, controls.get()});
    }
    game = std::make_unique<Game>(service, resources, settings);
    mode->initializePlayers(definitions);
    // The recorded colours are the ones the mode gave; a mode of another
    // version might give others, and the recording is what was seen.
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        definitions[i].colors = replay.fighters[i].colors;
    }
    // The counter and the level, mirroring and seed must be set before start, which already makes
    // the round.
    game->setRoundCounter(replay.roundNumber);
    game->playNextRoundAs({replay.level, replay.mirror, replay.seed});
    savedEngine = Math::randomEngine;
    game->start(definitions, {replay.level}, {}, ScreenMode::FullScreen, settings.getScreenZoom(), *mode);
    if (game->getRound() == nullptr) {
        // beforeClose does not run for an object whose constructor throws, so the engine is put
        // back here.
        Math::randomEngine = savedEngine;
        KORVO_THROW(DataException, Format("{0}: {1} cannot be played") << MISMATCH_MESSAGE << replay.level);
    }
    game->tellPlayers(KEYS_HINT);
    service.console.printLine(Format("...Playing back round {0} on {1} ({2} steps)")
                              << replay.roundNumber + 1 << replay.level << replay.getSteps());
}

ReplayGame::~ReplayGame()
{
    // The game goes first, while the persons, sounds, controls and modes it was given still exist.
    game.reset();
}

std::uint32_t ReplayGame::getStep() const
{
    const Round* round = game->getRound();
    return round != nullptr ? round->getStep() : 0;
}

void ReplayGame::stop(const std::string& why)
{
    // The first reason stands: a later call neither replaces it nor closes a second time.
    if (!outcome.empty()) {
        return;
    }
    outcome = why;
    service.console.printLine(why);
    close();
}

bool ReplayGame::step(float elapsedTime)
{
    Round* round = game->getRound();
    if (!outcome.empty() || round == nullptr) {
        return false;
    }
    // The round's own counter picks the presses, so a call that takes no recorded step offers the
    // same ones again next time.
    const std::uint32_t next = round->getStep();
    if (next >= replay.getSteps() || round->isOver()) {
        stop(END_MESSAGE);
        return false;
    }
    round->injectPresses(replay.stepAt(next));
    // The recorded round ends here; the game must not go on to another.
    round->update(elapsedTime);
    const std::vector<std::uint64_t>& sums = round->getChecksums();
    // Only the newest sum is compared: with 3 so far it is index 2 on both sides. Until the next
    // one is added the same pair is compared again, and sums beyond the recorded ones are passed
    // over.
    const std::size_t compared = sums.size();
    if (compared > 0 && compared <= replay.checksums.size() &&
        sums[compared - 1] != replay.checksums[compared - 1]) {
        stop(MISMATCH_MESSAGE);
        return false;
    }
    return true;
}

void ReplayGame::update(float elapsedTime)
{
    if (paused && !stepOnce) {
        return;
    }
    // Pausing outranks the fast mode, which stays switched on and applies again once the replay
    // goes on.
    const int steps = paused ? 1 : fast ? FAST_STEPS : 1;
    stepOnce = false;
    for (int i = 0; i < steps; ++i) {
        const Round* round = game->getRound();
        const std::uint32_t before = round != nullptr ? round->getStep() : 0;
        // Frozen steps of the end phase take no recorded step; a paused
        // step goes on to the next one that does.
        bool stepped = step(elapsedTime);
        // step returned true, so the round exists. The loop ends at the latest when step reports
        // the end of the replay or a mismatch.
        while (stepped && paused && game->getRound()->getStep() == before) {
            stepped = step(elapsedTime);
        }
        if (!stepped) {
            return;
        }
    }
}

void ReplayGame::keyEvent(const KeyPressEvent& event)
{
    if (event.released) {
        return;
    }
    if (event.code == Key::ESCAPE) {
        stop("Replay left");
    } else if (event.code == PAUSE_KEY) {
        paused = !paused;
        game->tellPlayers(paused ? "Replay paused" : "Replay goes on");
    } else if (event.code == FAST_KEY) {
        fast = !fast;
    } else if (event.code == STEP_KEY) {
        // Pressed while the replay runs, this key also pauses it. Several presses before the next
        // update still give one step, as stepOnce is only a switch.
        paused = true;
        stepOnce = true;
    } else if (event.code == Key::TAB || event.code == Key::F2 || event.code == Key::F4) {
        // The views' own keys: the score table, split screen, the ranking.
        game->keyEvent(event);
    }
}

void ReplayGame::render() const
{
    game->render();
}

void ReplayGame::beforeStart(Context*)
{
    service.video.showCursor(false);
}

void ReplayGame::beforeClose(Context*)
{
    Math::randomEngine = savedEngine;
}

} // namespace Korvo
