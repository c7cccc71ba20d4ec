/*
 * Plays one match in step with other machines. The host's choices travel as lines of text, which
 * the constructor decodes, checks and applies before it lines up the fighters, seeds the random
 * numbers and starts the game. From then on the game asks the gate before a step; the gate passes
 * on this machine's presses and lets the step run once the session has the presses of all
 * fighters. Session events and the gate share the end message: once it is set, no further step
 * runs.
 */
#include "app/NetMatch.h"

#include "base/Exception.h"
#include "base/File.h"
#include "base/Format.h"
#include "base/math/Math.h"
#include "console/Console.h"
#include "match/Round.h"
#include "match/modes/GameMode.h"
#include "people/PlayerControls.h"
#include "platform/AppService.h"
#include "world/GameSettings.h"

#include <sstream>

namespace Korvo {

namespace {

// The slash at the end is part of the check in decode: without it a folder whose name merely
// begins with "levels" would pass.
const char* const LEVEL_FOLDER = "levels/";

// Does not return, so the code after a failed check can rely on the value being good.
[[noreturn]] void refuse(const std::string& why)
{
    KORVO_THROW(DataException, "The host's match settings cannot be played here: " + why);
}

// Takes the next number from the line, so repeated calls read its fields in order: "ammo 2 5"
// gives 2, then 5. A missing, unreadable or overflowing number fails the extraction, and the
// limits make the narrowing cast exact.
std::int32_t readNumber(std::istringstream& in, const std::string& key)
{
    long long value = 0;
    if (!(in >> value) || value < -1000000 || value > 1000000) {
        refuse("a bad number for " + key);
    }
    return static_cast<std::int32_t>(value);
}

bool readFlag(std::istringstream& in, const std::string& key)
{
    const std::int32_t value = readNumber(in, key);
    if (value != 0 && value != 1) {
        refuse(key + " is neither 0 nor 1");
    }
    return value == 1;
}

} // namespace

NetMatchSettings NetMatchSettings::of(const GameSettings& settings, const std::string& mode,
                                      const std::vector<std::string>& levels)
{
    NetMatchSettings kept;
    kept.mode = mode;
    kept.levels = levels;
    kept.maxRounds = settings.getMaxRounds();
    kept.levelSelection = static_cast<std::int32_t>(settings.getLevelSelectionMode());
    kept.game = Replay::Settings::of(settings);
    return kept;
}

// The text after the key runs to the end of the line, so names with spaces survive. Weapons and
// levels take a line each, and decode keeps their order.
std::string NetMatchSettings::encode() const
{
    // One line a setting: names and paths never hold a line break.
    std::ostringstream out;
    out << "mode " << mode << '\n';
    out << "rounds " << maxRounds << '\n';
    out << "selection " << levelSelection << '\n';
    out << "ammo " << game.ammoMin << ' ' << game.ammoMax << '\n';
    out << "flags " << int(game.ghosts) << ' ' << int(game.quickLiquid) << ' ' << int(game.globalAssistances)
        << '\n';
    // As an int the value is written in digits; a byte would go out as a single character, which
    // readNumber could not read.
    out << "shots " << int(game.shotCollision) << '\n';
    out << "sudden " << game.suddenDeathTime << ' ' << game.suddenDeathCalm << '\n';
    out << "lying " << game.maxLyingBonuses << ' ' << game.maxLyingWeapons << '\n';
    for (const std::string& weapon : game.weapons) {
        out << "weapon " << weapon << '\n';
    }
    for (const std::string& level : levels) {
        out << "level " << level << '\n';
    }
    return out.str();
}

// Reads line by line and refuses unknown keys and bad values by throwing. Settings whose line is
// absent keep their defaults, except that a mode and at least one level are required.
NetMatchSettings NetMatchSettings::decode(const std::string& text)
{
    NetMatchSettings settings;
    // The weapon lines are appended, so weapons present by default must not remain in front of
    // them.
    settings.game.weapons.clear();
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // A line without a space is all key with an empty rest, since substr up to npos takes
        // everything.
        const std::size_t space = line.find(' ');
        const std::string key = line.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
        std::istringstream in(rest);
        if (key == "mode") {
            settings.mode = rest;
        } else if (key == "rounds") {
            settings.maxRounds = readNumber(in, key);
        } else if (key == "selection") {
            settings.levelSelection = readNumber(in, key);
            // applyTo casts this number to an enumeration, so other values must stop here.
            if (settings.levelSelection < 0 || settings.levelSelection > 1) {
                refuse("no such level choice");
            }
        } else if (key == "ammo") {
            settings.game.ammoMin = readNumber(in, key);
            settings.game.ammoMax = readNumber(in, key);
        } else if (key == "flags") {
            // The reads follow the order in encode: "flags 1 0 1" turns ghosts and global
            // assistances on and quick liquid off.
            settings.game.ghosts = readFlag(in, key);
            settings.game.quickLiquid = readFlag(in, key);
            settings.game.globalAssistances = readFlag(in, key);
        } else if (key == "shots") {
            const std::int32_t value = readNumber(in, key);
            if (value < 0 || value > 255) {
                refuse("no such shot collision");
            }
            settings.game.shotCollision = static_cast<std::uint8_t>(value);
        } else if (key == "sudden") {
            settings.game.suddenDeathTime = readNumber(in, key);
            settings.game.suddenDeathCalm = readNumber(in, key);
        } else if (key == "lying") {
            settings.game.maxLyingBonuses = readNumber(in, key);
            settings.game.maxLyingWeapons = readNumber(in, key);
        } else if (key == "weapon") {
            settings.game.weapons.push_back(rest);
        } else if (key == "level") {
            // Only a level of the game's own folder, never a file elsewhere a
            // name from the network might lead to.
            const std::string folder = LEVEL_FOLDER;
            // The text must start with the folder and go on after it, so "levels/" alone is
            // refused. An empty result from File::inside and an IoException both count as outside.
            bool inside = rest.compare(0, folder.size(), folder) == 0 && rest.size() > folder.size();
            try {
                inside = inside && !File::inside(folder, rest.substr(folder.size())).empty();
            } catch (const IoException&) {
                inside = false;
            }
            if (!inside) {
                refuse("the level " + Format::clip(rest) + " is not one of " + folder);
            }
            settings.levels.push_back(rest);
        } else if (!key.empty()) {
            refuse("an unknown setting " + Format::clip(key));
        }
    }
    if (settings.mode.empty() || settings.levels.empty()) {
        refuse("no game mode or no level");
    }
    return settings;
}

void NetMatchSettings::applyTo(GameSettings& settings) const
{
    settings.setMaxRounds(maxRounds);
    settings.setLevelSelectionMode(static_cast<LevelSelectionMode>(levelSelection));
    game.applyTo(settings);
}

// Throws if the session has no start yet or the start cannot be played here. The gate is set only
// after the last of these checks, because a constructor that throws runs no destructor to take it
// off again.
NetMatch::NetMatch(Game& playing, Net::NetSession& netSession,
                   const std::vector<Game::PlayerDefinition>& local,
                   const std::vector<std::unique_ptr<GameMode>>& modes)
    : game(playing), session(netSession), noControls(PlayerControls::noControls("network"))
{
    const std::optional<Net::MatchStart>& start = session.match();
    const Net::Lockstep* lockstep = session.steps();
    if (!start || lockstep == nullptr) {
        KORVO_THROW(DataException, "The network match has not started");
    }
    const NetMatchSettings settings = NetMatchSettings::decode(start->settings);
    GameMode* mode = nullptr;
    for (const std::unique_ptr<GameMode>& offered : modes) {
        if (offered->getName() == settings.mode) {
            mode = offered.get();
        }
    }
    if (mode == nullptr) {
        refuse("no game mode " + Format::clip(settings.mode));
    }
    // Values the game's settings reject are reported in the same words as other refusals.
    try {
        settings.applyTo(game.getSettings());
    } catch (const DataException& error) {
        refuse(error.getMessage());
    }

    // The host's order; each fighter of this machine is its local player
    // of that number, everybody else a person of the network with no keys.
    std::vector<Game::PlayerDefinition> definitions;
    const std::vector<Net::PeerPlayer>& roster = session.players().players;
    for (std::size_t fighter = 0; fighter < start->order.size(); ++fighter) {
        const Net::FighterSlot& slot = start->order[fighter];
        // With slots for machines 0, 1, 0 and local players 0, 0, 1, machine 0 takes local[0] and
        // local[1] and records fighters 0 and 2.
        if (slot.peer == session.peerId()) {
            if (slot.local >= local.size()) {
                refuse("a player this machine does not have");
            }
            definitions.push_back(local[slot.local]);
            localFighters.push_back(fighter);
        } else {
            const std::string name = fighter < roster.size() ? roster[fighter].player.name : "";
            // The definitions keep pointers to these persons. A deque leaves its elements in place
            // when it grows at the end; a vector could move them. An unnamed fighter at index 2
            // becomes "fighter 3".
            remotePersons.emplace_back(name.empty() ? Format("fighter {0}") << fighter + 1 : name);
            Game::PlayerDefinition remote{&remotePersons.back(), PlayerSkinColors(), &sounds,
                                          noControls.get()};
            remote.colors.makeFromName(remotePersons.back().name);
            definitions.push_back(remote);
        }
    }
    localPresses.assign(localFighters.size(), 0);
    mode->initializePlayers(definitions);

    // The gate must be in place before the game starts, or steps could run without the network.
    game.setStepGate([this](Round& round) { return gate(round); });
    game.setRoundCounter(0);
    // Every machine draws the same numbers from here on: the level order,
    // every round's level and seed.
    Math::randomEngine.seed(static_cast<std::uint32_t>(start->seed));
    // Nothing may draw random numbers between the seeding and this call. Screen mode and zoom come
    // from this machine, as they are not among the host's settings.
    game.start(definitions, settings.levels, {}, game.getSettings().getScreenMode(),
               game.getSettings().getScreenZoom(), *mode);
}

NetMatch::~NetMatch()
{
    // The gate holds a pointer to this object, so the game must drop it before the object is gone.
    game.setStepGate({});
    // The other machines' persons go with this match; the game's players
    // and its round point at them.
    game.releasePlayers();
}

// Answers whether the next step may run. After a false the same step is asked for again, so the
// work above the session's answer must happen only once per step.
bool NetMatch::gate(Round& round)
{
    if (isOver()) {
        return false;
    }
    // Each second of game time the world so far is compared across the
    // machines (once, however often this step has to wait).
    if (steps > 0 && steps % Net::CHECKSUM_INTERVAL == 0 &&
        reported.size() < steps / Net::CHECKSUM_INTERVAL) {
        // At twice the interval one checksum is stored and 1 < 2 lets the second in; when the step
        // is asked for again, 2 < 2 keeps it out.
        reported.push_back(round.checksum());
        session.reportChecksum(steps, reported.back());
    }
    // This machine's presses are taken once for each step run: they act
    // `delay` steps from now on every machine.
    if (!submitted) {
        for (std::size_t i = 0; i < localFighters.size(); ++i) {
            localPresses[i] = round.samplePresses(localFighters[i]);
        }
        // While the step waits, later calls pass the same presses to the session instead of
        // sampling new ones.
        submitted = true;
    }
    const std::optional<std::vector<Net::Presses>> all = session.step(localPresses);
    if (!all) {
        return false;
    }
    submitted = false;
    // Local fighters get their presses from the session too, so they act on the same step here as
    // elsewhere.
    for (std::size_t fighter = 0; fighter < all->size(); ++fighter) {
        round.injectPresses(fighter, static_cast<std::uint8_t>((*all)[fighter]));
    }
    ++steps;
    return true;
}

// A machine that left only brings a message and the match goes on. Roster changes, starts and
// refusals are left to NetCommands.
void NetMatch::handle(const std::vector<Net::SessionEvent>& events)
{
    for (const Net::SessionEvent& event : events) {
        switch (event.kind) {
        case Net::SessionEvent::Kind::Desync:
            end(DESYNC_MESSAGE);
            break;
        case Net::SessionEvent::Kind::HostLost:
            end(HOST_LOST_MESSAGE);
            break;
        case Net::SessionEvent::Kind::PeerLeft:
            game.tellPlayers(Format("Machine {0} left: its fighters stand still") << int(event.peer));
            break;
        default:
            break;
        }
    }
}

// The first reason stands and later ones are ignored. The message must not be empty, since isOver
// reads the end from it; it is set before the game is stopped, so the gate is closed by then.
void NetMatch::end(const std::string& message)
{
    if (isOver()) {
        return;
    }
    endMessage = message;
    game.getAppService().console.printLine(message);
    game.stop(message);
}

} // namespace Korvo
