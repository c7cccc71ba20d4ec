#pragma once

#include "console/Console.h"
#include "match/Game.h"
#include "people/Person.h"
#include "people/PlayerControls.h"
#include "people/PlayerControlsManager.h"
#include "people/PlayerSounds.h"
#include "platform/AppService.h"
#include "platform/Font.h"
#include "platform/Input.h"
#include "platform/Sound.h"
#include "platform/TextureManager.h"
#include "platform/Video.h"
#include "support/DrawingFixture.h"
#include "support/GameDirectory.h"
#include "support/TempDir.h"
#include "world/GameResources.h"
#include "world/GameSettings.h"
#include "world/InfoMessageQueue.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Korvo {
class GameMode;
class Player;
class Round;
class RoundState;
} // namespace Korvo

namespace Korvo::Testing {

// A whole match without a window or sound: a temporary copy of the game
// directory as working directory, the recording renderer, the shared
// resources, persons with keyboard controls, and a Game played in fixed steps
// of 1/90 s on a clock of its own. Only one fixture may live at a time, since
// it is the working directory and loads the program's shared kinds.
//
// The fighters are steered through their controls exactly as players steer
// them: before every step each fighter's controls for that step are pressed
// on the keyboard the game reads. They come from hold (kept until changed)
// or from a pilot, a function asked once per fighter and step.
class MatchFixture
{
public:
    static constexpr float STEP = 1.0f / 90.0f;
    static constexpr std::int64_t START_TIME = 100000;
    static constexpr std::int32_t SCREEN_WIDTH = 1280;
    static constexpr std::int32_t SCREEN_HEIGHT = 720;

    // Returns the Player::CONTROL_* bits the fighter holds in the next step.
    using Pilot = std::function<std::uint32_t(std::size_t index, Player& player, Game& game)>;

    // What the fixture saw of a round while it ran.
    struct RoundRecord
    {
        std::int32_t number = 0;
        // Steps the game ran while this was its round.
        int steps = 0;
        // Steps until the game mode decided it; -1 while it is undecided.
        int decidedAfter = -1;
        bool suddenDeath = false;
        // The messages the players were told, as "name: text", in order.
        std::vector<std::string> messages;
    };

    // A pilot that walks towards the nearest living fighter it may shoot at
    // (any other, unless isTarget says otherwise), faces him and fires.
    static Pilot fighter(std::function<bool(std::size_t self, std::size_t other)> isTarget = {});

    // fighters persons named "fighter 1", "fighter 2" ...; the random engine
    // is seeded with seed, so that a match plays the same every time.
    explicit MatchFixture(std::size_t fighters = 2, unsigned seed = 1);
    ~MatchFixture();

    MatchFixture(const MatchFixture&) = delete;
    MatchFixture& operator=(const MatchFixture&) = delete;

    // Writes a level drawn as text rows, the top row first ('#' wall, '.'
    // empty, 'b', 'r', 'g' blue, red and green water) as levels/<name>.json
    // and returns its path as the game names it.
    std::string addLevel(const std::string& name, const std::vector<std::string>& rows,
                         const std::string& background = "");
    // Any file of the game directory (a damaged level, say); returns its relative path.
    std::string writeFile(const std::string& name, const std::string& content);

    // Every weapon but the named one off; "" turns every weapon off.
    void useOnlyWeapon(const std::string& name);

    // Starts a match as the menu does: the mode sees the definitions first,
    // then the game starts with them on the levels. A fixture plays any
    // number of matches; the round counter and the persons' statistics carry
    // over unless the test resets them (newMatch).
    void start(GameMode& mode, const std::vector<std::string>& levels);

    // What the menu does before a new match: round counter 0 and, as the
    // statistics button does, the persons' statistics cleared.
    void newMatch();

    // The fighter plays the next match with this control set (a game
    // controller, say) instead of his keyboard keys.
    void useControls(std::size_t index, const PlayerControls& set) { chosenControls.at(index) = &set; }

    void hold(std::size_t index, std::uint32_t controls);
    // Replaces holding; an empty pilot goes back to it.
    void setPilot(Pilot newPilot) { pilot = std::move(newPilot); }

    // Fixed steps of the game.
    void step(int count = 1);
    void runFor(float seconds);
    // Steps until the condition holds, at most for the given seconds of
    // play; true when it held.
    bool runUntil(const std::function<bool()>& condition, float maxSeconds);
    // Until the game mode has decided the current round.
    bool runUntilDecided(float maxSeconds = 120.0f);

    // Kills the fighter at once, as the environment does (a penalty and a
    // death for its person), round-start protection or not.
    void kill(std::size_t index);

    // A key pressed while the game is the screen.
    void press(std::int32_t key, std::uint16_t modifiers = 0);
    // One frame drawn; the recording renderer keeps its calls.
    void render();

    Game& getGame() { return *game; }
    Round& round();
    // What the game mode prepared for the current round; throws before the
    // round started.
    const RoundState& roundState();
    // The same as the mode's own kind (PredatorRound, TeamRound); a round of
    // another kind throws std::bad_cast.
    template <typename State> const State& roundState() { return dynamic_cast<const State&>(roundState()); }
    Player& player(std::size_t index);
    Person& person(std::size_t index) { return persons.at(index); }
    std::size_t fighters() const { return persons.size(); }
    // The current round's messages for one fighter, oldest first.
    std::vector<std::string> messagesOf(std::size_t index);
    // Every round the game has started while the fixture ran it, in order.
    const std::vector<RoundRecord>& getRounds() const { return rounds; }
    // The console's log, oldest first.
    std::string log() const;
    RecordingRenderer& renderer() { return scope.renderer; }
    Console& getConsole() { return console; }
    Input& getInput() { return input; }
    PlayerControlsManager& getControlsManager() { return controlsManager; }
    const AppService& getService() const { return service; }
    const GameResources& getResources() const { return resources; }
    // Times the game asked to save the persons.
    int getSaves() const { return saves; }

    // Milliseconds of the fixture's clock: it keeps pace with the steps.
    std::int64_t clock = START_TIME;
    GameSettings settings;

private:
    void pressControls();
    void observe();

    RendererScope scope;
    GameDirectory directory;
    WorkingDirectory here;
    TrueTypeScope trueType;
    Console console;
    Font font;
    TextureManager textureManager;
    Video video;
    Input input;
    PlayerControlsManager controlsManager;
    Sound sound;
    AppService service;
    GameResources resources;
    PlayerSounds sounds;
    std::deque<Person> persons;
    std::vector<std::unique_ptr<PlayerControls>> controls;
    std::vector<const PlayerControls*> chosenControls;
    std::vector<std::uint32_t> held;
    Pilot pilot;
    std::vector<RoundRecord> rounds;
    std::int32_t lastCounter = -1;
    std::deque<InfoMessageQueue::Message> lastMessages;
    int saves = 0;
    std::int64_t steps = 0;
    std::unique_ptr<Game> game;
    Renderer* drawnOn = nullptr;
};

} // namespace Korvo::Testing
