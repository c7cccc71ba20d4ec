#pragma once

#include "people/PlayerSkinColors.h"
#include "platform/Context.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Korvo {

struct AppService;
class GameMode;
class GameResources;
class GameSettings;
class Person;
class Player;
class PlayerControls;
class PlayerSkin;
class PlayerSounds;
class Replay;
class Round;
class MatchRenderer;
enum class ScreenMode;

// The screen that plays a match: it makes the fighters from the players the
// menu chose, picks a level for every round, and starts, steps and ends the
// rounds until Escape takes the players back.
class Game : public Context
{
public:
    // One fighter to be: who plays, in which colours, with which voice and keys.
    struct PlayerDefinition
    {
        Person* person;
        PlayerSkinColors colors;
        const PlayerSounds* sounds;
        const PlayerControls* controls;
    };

    // Called at the end of every round and whenever a round is left, so that
    // the statistics reach the persons file (the menu saves them).
    using PersonSaver = std::function<void()>;

    // Milliseconds of a steady clock: the rounds' start times and the
    // players' statistics are measured with it.
    using Clock = std::function<std::int64_t()>;

    // How a round is started, for a round played again: the level, whether
    // it is mirrored and the seed of the random engine.
    struct RoundChoice
    {
        std::string level;
        bool mirror = false;
        std::uint32_t seed = 0;
    };

    // Asked to play the given recording of the round just played (the
    // end phase's "watch again").
    using WatchAgain = std::function<void(const Replay&)>;

    // The key of the end phase that plays the round just played again.
    static constexpr std::int32_t WATCH_AGAIN_KEY = 'r';
    // Told to every fighter once the end phase has frozen the world.
    static constexpr const char* WATCH_AGAIN_HINT = "R: watch again";

    // The folder of the template pictures every fighter's skin is made from.
    static constexpr const char* SKIN_FOLDER = "textures/man/";

    Game(const AppService& appService, const GameResources& gameResources, GameSettings& gameSettings);
    ~Game() override;

    // Starts a match; the round counter is kept, so that the menu can resume
    // an unfinished match (setRoundCounter(0) before a new one).
    void start(const std::vector<PlayerDefinition>& playerDefinitions, const std::vector<std::string>& levels,
               const std::vector<std::int32_t>& backgrounds, ScreenMode screenMode, std::int32_t screenZoom,
               GameMode& gameMode);
    void nextRound();

    void keyEvent(const KeyPressEvent& event) override;
    void textInputEvent(const TextInputEvent&) override {}
    void mouseButtonEvent(const MouseButtonEvent&) override {}
    void mouseMotionEvent(const MouseMotionEvent&) override {}
    void mouseWheelEvent(const MouseWheelEvent&) override {}
    void joyDeviceAddedEvent(const JoyDeviceAddedEvent&) override {}
    void joyDeviceRemovedEvent(const JoyDeviceRemovedEvent&) override {}
    void update(float elapsedTime) override;
    void render() const override;
    void beforeStart(Context* previous) override;
    void beforeClose(Context* next) override;

    // With slices on, a new round gets ready over the next frames: each drawn
    // frame lets its update run person scripts' round starts for at most
    // MatchTuning::GET_READY_SLICE ms (at least one), and the world takes its
    // first step once they all ran. Off, they all run as the round starts
    // (headless matches, which draw no frames).
    void setRoundStartInSlices(bool slices) { roundStartInSlices = slices; }
    bool isRoundStartInSlices() const { return roundStartInSlices; }

    void setPersonSaver(PersonSaver saver) { personSaver = std::move(saver); }
    // The next round is started so instead of choosing a level (once).
    void playNextRoundAs(const RoundChoice& choice) { nextChoice = choice; }
    // Every round is recorded; with a folder, each recording is stored there
    // as its round ends, keeping the newest replaysKeep (the console's
    // replays_keep).
    void setReplayFolder(const std::string& folder) { replayFolder = folder; }
    const std::string& getReplayFolder() const { return replayFolder; }
    int& replaysKeep() { return keepReplays; }
    // The recording of the current round so far (its checksums included);
    // null before the first round.
    std::unique_ptr<Replay> takeRecording() const;
    void setWatchAgain(WatchAgain watch) { watchAgain = std::move(watch); }
    // Asked before every step of a round; it may inject the fighters'
    // presses for it, and false lets the step wait for a later update (a
    // networked match whose presses are still on their way). With a gate
    // the rounds follow only the steps: no key skips a round or pauses the
    // match for a replay, since the other machines would not.
    using StepGate = std::function<bool(Round&)>;
    void setStepGate(StepGate gate) { stepGate = std::move(gate); }
    bool hasStepGate() const { return static_cast<bool>(stepGate); }
    // Ends the match with the message, back to the menu.
    void stop(const std::string& message) { leave(message); }
    // Lets go of the match's players for good: the round is ended (its
    // statistics kept as at any end), then the round and the players go, so
    // that nothing of the game points at persons their owner drops.
    void releasePlayers();
    // Shows a text to every fighter as a message of the running round, or of
    // the next one when none is running.
    void tellPlayers(const std::string& text);
    // What draws the rounds; without one the game draws nothing.
    void setMatchRenderer(std::unique_ptr<MatchRenderer> renderer);
    // Replaces the steady clock, for this game and the players it makes
    // from now on (tests run rounds on their own time).
    void setClock(Clock clock) { now = std::move(clock); }
    std::int64_t getTime() const { return now(); }

    const AppService& getAppService() const { return service; }
    std::vector<Player>& getPlayers() { return players; }
    const std::vector<Player>& getPlayers() const { return players; }
    // Null before the first round of the first match.
    Round* getRound() { return round.get(); }
    const Round* getRound() const { return round.get(); }
    GameSettings& getSettings() { return settings; }
    const GameSettings& getSettings() const { return settings; }
    const GameResources& getResources() const { return resources; }
    // Set by start; the game must not be asked before.
    GameMode& getMode() const { return *mode; }
    bool hasMode() const { return mode != nullptr; }
    // Rounds started in this match (and in the one it resumes).
    std::int32_t getRoundCounter() const { return roundCounter; }
    void setRoundCounter(std::int32_t rounds) { roundCounter = rounds; }
    bool isDisplayScoreTab() const { return displayScoreTab; }
    // Seconds left of the reminder that Shift+Escape leaves; 0 when none is due.
    float getLeaveHintTime() const { return leaveHintTime; }
    const std::vector<std::string>& getLevels() const { return levelPaths; }
    const std::vector<std::int32_t>& getBackgrounds() const { return backgroundIndices; }
    // Why the game closed itself (no level of the match could be played);
    // empty otherwise. The menu may show it.
    const std::string& getLeaveMessage() const { return leaveMessage; }

private:
    // Ends the current round once, then lets the menu save the persons.
    void endRound();
    // The round on the path with the given index, or null (after saying why
    // on the console) when its level cannot be loaded.
    std::unique_ptr<Round> makeRound(std::size_t pathIndex);
    // The path indices to try for the next round, the chosen one first.
    std::vector<std::size_t> levelChoice() const;
    void leave(const std::string& message);
    // One slice of the round's get-ready, once per drawn frame; true when the
    // round is ready to be stepped.
    bool getReady();

    const AppService& service;
    const GameResources& resources;
    GameSettings& settings;
    GameMode* mode = nullptr;
    std::unique_ptr<Round> round;
    std::unique_ptr<MatchRenderer> matchRenderer;
    PersonSaver personSaver;
    std::vector<std::string> levelPaths;
    std::vector<std::int32_t> backgroundIndices;
    std::int32_t roundCounter = 0;
    std::vector<Player> players;
    std::vector<PlayerSkin> playerSkins;
    std::vector<PlayerSkinColors> playerColors;
    bool displayScoreTab = false;
    float leaveHintTime = 0.0f;
    Clock now;
    std::string leaveMessage;
    bool roundStartInSlices = false;
    // Frames drawn, and the frame of the last get-ready slice: the first
    // slice waits for the new level to be drawn, each further one for the
    // next frame.
    mutable std::uint64_t framesDrawn = 0;
    std::uint64_t sliceFrame = 0;
    std::string untold;
    std::optional<RoundChoice> nextChoice;
    // The current round's recording.
    std::unique_ptr<Replay> recording;
    std::string replayFolder;
    int keepReplays;
    WatchAgain watchAgain;
    StepGate stepGate;
    // Starts the recording of the round just made.
    void record();
    // Stores the recording of the round that ends, when there is a folder.
    void storeRecording();
    // The round is decided and its world no longer moves.
    bool isFrozen() const;
    void showWatchAgainHint();
    bool watchHintShown = false;
};

} // namespace Korvo
