#pragma once

#include "match/MatchTuning.h"
#include "match/PlayerCamera.h"
#include "match/RoundScriptRunner.h"
#include "match/StepPresses.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Korvo {

class Game;
class KeyPressEvent;
class Player;
class RoundState;
class World;

// One level of a match: places the fighters, steps them and the world, asks
// the game mode whether the round is decided, then runs the end phase of one
// second of play and five frozen.
class Round
{
public:
    // Steps between two of the checksums a round keeps: one a second.
    static constexpr std::uint32_t CHECKSUM_STEPS = 90;

    // Told of every step's presses once every fighter has his (after his
    // person scripts), before the world moves on.
    using PressObserver = std::function<void(const StepPresses&)>;

    // seed is the one the random engine was seeded with for this round; it
    // is kept so that a recording can start the round again.
    Round(Game& game, std::int32_t roundNumber, const std::string& path, bool mirror, std::uint32_t seed = 0);
    ~Round();

    Round(const Round&) = delete;
    Round& operator=(const Round&) = delete;

    // Places the players and prepares the round. The players' person scripts
    // get their round start at once, or, when the game starts rounds in
    // slices, one by one through getReadyNext; the round begins (its clock
    // starts, the start sample plays) once every script has started.
    void start();
    // Person scripts still wait for their round start; the world is not
    // stepped meanwhile.
    bool isGettingReady() const;
    void getReadyNext();
    // Steps nothing while the round is getting ready.
    void update(float elapsedTime);
    void keyEvent(const KeyPressEvent& event);
    // Ends the players' round; a second call does nothing.
    void end();
    // Decided and the end phase has run out.
    bool isOver() const;
    bool isLast() const;
    void setPlayerViews();
    // Gives the player the view of that part of the window, inside its frame.
    void splitScreenView(std::size_t player, std::int32_t x, std::int32_t y, std::int32_t width,
                         std::int32_t height);
    void switchScreenMode();
    void checkWinner();

    // The fighter's presses for the next step the world takes, instead of
    // reading his controls and running his person scripts: a recording
    // played back, or a fighter on another machine. Bits beyond the seven
    // controls are dropped; a fighter the game does not have is ignored.
    void injectPresses(std::size_t fighter, std::uint8_t presses);
    // Every fighter's presses for the next step.
    void injectPresses(const StepPresses& presses);
    void setPressObserver(PressObserver observer) { pressObserver = std::move(observer); }
    // What the fighter presses now, from his controls and his person
    // scripts, without the world moving: a fighter of this machine in a
    // networked match, whose presses act some steps later on every machine
    // alike (and reach the world through injectPresses then).
    std::uint8_t samplePresses(std::size_t fighter);
    // Steps the world has taken; the frozen part of the end phase takes none.
    std::uint32_t getStep() const { return stepCount; }
    std::uint32_t getSeed() const { return seed; }
    const std::string& getLevelPath() const { return levelPath; }
    bool isMirrored() const { return mirrored; }
    // The world's checksum now (WorldChecksum).
    std::uint64_t checksum() const;
    // The checksum after every CHECKSUM_STEPS steps, in order.
    const std::vector<std::uint64_t>& getChecksums() const { return checksums; }

    World& getWorld() { return *world; }
    const World& getWorld() const { return *world; }
    std::int32_t getRoundNumber() const { return roundNumber; }
    // Decided by the game mode (the end phase may still run).
    bool isRoundOver() const { return roundOver; }
    bool isSuddenDeath() const { return suddenDeath; }
    float getYouAreHereTimer() const { return youAreHereTimer; }
    // 6 when the round is decided, down to 0.
    float getOverTimer() const { return overTimer; }
    // Seconds of the end phase run so far; 0 while the round is on.
    float getTimeSinceDecision() const { return sinceDecision; }
    // Seconds the round has been played until it was decided.
    float getPlayTime() const { return playTime; }
    // Seconds since any fighter was last hurt (or since the start).
    float getCalmTime() const { return calmTime; }
    bool isEnded() const { return ended; }
    // The view of the game's player with this index (in the game's order).
    const PlayerCamera& getCamera(std::size_t player) const { return cameras.at(player); }
    // What the game mode prepared for this round (its listener, predator,
    // teams); null before start.
    const RoundState* getModeState() const { return modeState.get(); }

private:
    // Where the players' person scripts are run: told of the round's start,
    // of every step of their player (before it moves, so that they can press
    // its controls) and of the round's end, with the milliseconds since the
    // round started.
    void startPersonScripts();
    void updatePersonScripts(Player& player, std::int64_t roundTime);
    void endPersonScripts(std::int64_t roundTime);
    // Milliseconds of the steps taken since the round began: the time
    // scripts see follows the game, not the wall clock, so that they act the
    // same however fast the machine draws.
    std::int64_t roundTime() const;
    // The presses of the player with this index for this step: injected,
    // or read from his controls and scripts.
    std::uint8_t takePresses(std::size_t index, Player& player);
    // Every script has had its round start: the clock starts.
    void begin();
    // In split screen the player's camera goes after his fighter.
    void followWithCamera(std::size_t player);
    // No player keeps reporting to this round's listener once the round is
    // done with.
    void releaseListener();
    // Counts the round's time, the time without anybody hurt and the time
    // the level has been full of water.
    void watchTheClock(float elapsedTime);
    void rememberLives();
    // Played long enough, or quietly enough, to call for sudden death.
    bool isStalled() const;
    void decide();

    Game& game;
    std::int32_t roundNumber;
    std::unique_ptr<World> world;
    // After the world: the listener writes into the world's messages, so it
    // goes first.
    std::unique_ptr<RoundState> modeState;
    bool suddenDeath = false;
    float waterRaiseTimer = 0.0f;
    float youAreHereTimer = MatchTuning::YOU_ARE_HERE_TIME;
    float overTimer = 0.0f;
    float sinceDecision = 0.0f;
    float playTime = 0.0f;
    float calmTime = 0.0f;
    // Seconds of sudden death with the water at the top row.
    float floodedTime = 0.0f;
    // Each player's life at the last step (0 for the dead): a drop is a hurt.
    std::vector<float> lives;
    std::int64_t roundStartTime = 0;
    std::uint32_t seed = 0;
    std::string levelPath;
    bool mirrored = false;
    std::uint32_t stepCount = 0;
    // Seconds of the steps taken.
    double steppedTime = 0.0;
    std::vector<std::uint64_t> checksums;
    // Per fighter: presses for the next step were injected.
    std::vector<std::uint8_t> injected;
    std::vector<bool> isInjected;
    StepPresses presses;
    PressObserver pressObserver;
    bool roundOver = false;
    std::vector<Player*> alivePlayers;
    std::vector<PlayerCamera> cameras;
    bool ended = false;
    // Made when the round starts.
    std::optional<Script::RoundScriptRunner> personScripts;
};

} // namespace Korvo
