#pragma once

#include "match/Game.h"
#include "match/Replay.h"
#include "people/Person.h"
#include "people/PlayerSounds.h"
#include "platform/Context.h"
#include "world/GameSettings.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace Korvo {

class GameMode;
class PlayerControls;

// The screen that plays a recorded round back in the normal views: a game
// of its own, with fighters of its own made from the recording (their
// persons are not the menu's, so no statistic changes and nothing is
// saved), fed the recorded presses step by step. Space pauses, F runs four
// steps a frame's step instead of one, N takes one step while paused,
// Escape leaves. Each second the world's checksum is compared with the one
// recorded; at the first difference the playback stops and says so.
class ReplayGame : public Context
{
public:
    static constexpr std::int32_t PAUSE_KEY = ' ';
    static constexpr std::int32_t FAST_KEY = 'f';
    static constexpr std::int32_t STEP_KEY = 'n';
    static constexpr int FAST_STEPS = 4;

    static constexpr const char* MISMATCH_MESSAGE = "This replay does not match this game's data";
    static constexpr const char* END_MESSAGE = "End of the replay";
    // The folder every level of a replay must be in.
    static constexpr const char* LEVEL_FOLDER = "levels/";
    // Shown to every fighter as the playback starts.
    static constexpr const char* KEYS_HINT = "Replay - Space: pause, F: x4, N: one step, Esc: leave";

    // Refuses (DataException, the reason in its message) a replay of other
    // game data, of a game mode or a weapon this game does not have.
    ReplayGame(const AppService& appService, const GameResources& resources, const Replay& replay);
    ~ReplayGame() override;

    // The game that plays it, for the program to draw.
    Game& getGame() { return *game; }
    const Game& getGame() const { return *game; }
    bool isPaused() const { return paused; }
    bool isFast() const { return fast; }
    // Why the playback stopped (END_MESSAGE, MISMATCH_MESSAGE); "" while it runs.
    const std::string& getOutcome() const { return outcome; }
    // The step of the recording played next.
    std::uint32_t getStep() const;
    const Replay& getReplay() const { return replay; }

    void keyEvent(const KeyPressEvent& event) override;
    void textInputEvent(const TextInputEvent&) override {}
    void mouseButtonEvent(const MouseButtonEvent&) override {}
    void mouseMotionEvent(const MouseMotionEvent&) override {}
    void mouseWheelEvent(const MouseWheelEvent&) override {}
    void joyDeviceAddedEvent(const JoyDeviceAddedEvent&) override {}
    void joyDeviceRemovedEvent(const JoyDeviceRemovedEvent&) override {}
    void update(float elapsedTime) override;
    void render() const override;
    // The random engine is the rounds': the one of a match underneath is
    // put back as it was when the playback ends.
    void beforeStart(Context* previous) override;
    void beforeClose(Context* next) override;

    // One recorded step (the frozen end phase takes none); false once the
    // playback has stopped.
    bool step(float elapsedTime);

private:
    void stop(const std::string& why);

    const AppService& service;
    Replay replay;
    GameSettings settings;
    std::deque<Person> persons;
    PlayerSounds sounds;
    std::unique_ptr<PlayerControls> controls;
    std::vector<std::unique_ptr<GameMode>> modes;
    std::unique_ptr<Game> game;
    std::minstd_rand0 savedEngine;
    bool paused = false;
    bool fast = false;
    bool stepOnce = false;
    std::string outcome;
};

} // namespace Korvo
