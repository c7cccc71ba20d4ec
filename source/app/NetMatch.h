#pragma once

#include "match/Game.h"
#include "match/Replay.h"
#include "net/NetSession.h"
#include "people/Person.h"
#include "people/PlayerSounds.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Korvo {

class GameMode;
class GameSettings;
class PlayerControls;

// What every machine of a networked match must play alike besides the
// players and the seed: the game mode, the levels in the menu's order, the
// rounds, the level choice and the settings a round depends on. The screen
// mode stays each machine's own.
struct NetMatchSettings
{
    std::string mode;
    std::vector<std::string> levels;
    std::int32_t maxRounds = 0;
    std::int32_t levelSelection = 0;
    Replay::Settings game;

    static NetMatchSettings of(const GameSettings& settings, const std::string& mode,
                               const std::vector<std::string>& levels);
    std::string encode() const;
    // Anything but what encode writes, or a level outside the levels folder,
    // is a DataException: the text comes from another machine.
    static NetMatchSettings decode(const std::string& text);
    void applyTo(GameSettings& settings) const;
};

// A match played across machines: the game is built alike on every machine
// from the session's start (the host's order of players, its seed and
// settings), and it steps only when the session has every fighter's presses
// for the step. This machine's fighters are steered by their controls and
// scripts here, and their presses go to the others; everybody else's are
// injected as they come. A checksum goes out every second of game time;
// machines out of step end the match, a machine that leaves leaves its
// fighters standing.
class NetMatch
{
public:
    static constexpr const char* DESYNC_MESSAGE = "The machines went out of step: the match is ended";
    static constexpr const char* HOST_LOST_MESSAGE = "The connection to the host is lost: the match is ended";

    // local are this machine's players in the order the session was given
    // them; throws DataException when the settings cannot be played here.
    NetMatch(Game& game, Net::NetSession& session, const std::vector<Game::PlayerDefinition>& local,
             const std::vector<std::unique_ptr<GameMode>>& modes);
    ~NetMatch();

    NetMatch(const NetMatch&) = delete;
    NetMatch& operator=(const NetMatch&) = delete;

    // Takes the session's events: a desync or the host's loss ends the match.
    void handle(const std::vector<Net::SessionEvent>& events);
    // Why the match ended; empty while it goes on.
    const std::string& getEndMessage() const { return endMessage; }
    bool isOver() const { return !endMessage.empty(); }
    // Steps of the match run so far (every round's, frozen ones too).
    std::uint32_t getSteps() const { return steps; }
    // The checksums reported, one a second, in order.
    const std::vector<std::uint64_t>& getReported() const { return reported; }

private:
    bool gate(Round& round);
    void end(const std::string& message);

    Game& game;
    Net::NetSession& session;
    std::deque<Person> remotePersons;
    PlayerSounds sounds;
    std::unique_ptr<PlayerControls> noControls;
    std::vector<std::size_t> localFighters;
    std::vector<Net::Presses> localPresses;
    bool submitted = false;
    std::uint32_t steps = 0;
    std::vector<std::uint64_t> reported;
    std::string endMessage;
};

} // namespace Korvo
