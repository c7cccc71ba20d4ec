/*
 * Runs network play from console commands. The host and join commands build a session from the
 * menu's players and a digest of the data files; from then on service pumps that session and
 * reacts to its events: it prints the roster, builds the match or ends both. Starting a match only
 * hands the host's choices to the session, and the host too builds its match when the session
 * reports the start. The match refers to the session, so it is destroyed first wherever both end.
 */
#include "app/NetCommands.h"

#include "base/Exception.h"
#include "base/Format.h"
#include "base/Version.h"
#include "console/Console.h"
#include "gui/CheckBox.h"
#include "gui/ListBox.h"
#include "gui/Spinner.h"
#include "match/Game.h"
#include "match/modes/GameMode.h"
#include "menu/Menu.h"
#include "people/PersonProfile.h"
#include "people/PlayerControlsManager.h"
#include "platform/AppService.h"
#include "platform/Context.h"
#include "world/GameSettings.h"
#include "world/LevelList.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>

namespace Korvo {

namespace {

// What machines of one match must share besides the program: the block
// definitions and the levels. A digest of their bytes in name order.
std::uint64_t dataHash()
{
    // A directory is listed in no fixed order; the sorted set feeds the files to the digest in one
    // sequence, without which equal data could give different results.
    std::set<std::filesystem::path> files = {"data/blocks.json"};
    std::error_code error;
    // The error code makes a missing folder an empty listing instead of an exception, so the
    // digest then covers the block definitions alone.
    for (const auto& entry : std::filesystem::directory_iterator("levels", error)) {
        if (entry.path().extension() == ".json") {
            files.insert(entry.path());
        }
    }
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const std::filesystem::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        // Reads raw bytes, white space included; a file that does not open adds nothing. The cast
        // to unsigned keeps a byte above 127 from spreading its sign over the upper bits of the
        // hash.
        for (std::istreambuf_iterator<char> it(in), end; it != end; ++it) {
            hash = (hash ^ static_cast<unsigned char>(*it)) * 0x100000001b3ULL;
        }
    }
    return hash;
}

// "ADDRESS" or "ADDRESS:PORT".
void splitAddress(const Console::Arguments& args, std::string& address, std::uint16_t& port)
{
    const std::string& text = args.get(1);
    // The last colon splits the text: "alpha:4000" gives alpha and 4000. Plain "alpha" has no
    // colon, so substr takes it whole and the default port stays. ":4000" leaves an empty address,
    // which is refused at the end.
    const std::size_t colon = text.rfind(':');
    address = text.substr(0, colon);
    port = Net::DEFAULT_PORT;
    if (colon != std::string::npos) {
        int value = 0;
        if (Console::readInt(text.substr(colon + 1), value) != Console::NumberReading::Ok || value < 1 ||
            value > 65535) {
            args.fail("the port after the colon is a number from 1 to 65535");
        }
        port = static_cast<std::uint16_t>(value);
    }
    if (address.empty()) {
        args.fail("name the host: join ADDRESS[:port]");
    }
}

} // namespace

NetCommands::NetCommands(Console& out, Menu& gameMenu) : console(out), menu(gameMenu) {}

// Members are destroyed in reverse order of declaration, so the match goes before the session it
// holds a reference to.
NetCommands::~NetCommands() = default;

Net::SessionConfig NetCommands::config() const
{
    Net::SessionConfig config;
    config.gameVersion = VERSION;
    config.dataHash = dataHash();
    config.log = &console;
    const auto& profiles = menu.getPersonProfiles();
    // The order matters: the host's start names a local player by index, and localPlayers builds
    // its list from the same menu names.
    for (const std::string& name : menu.getPlayerNames()) {
        config.players.push_back({name, profiles.count(name) != 0 ? name : ""});
    }
    return config;
}

// The handlers capture this object, so it must live as long as the console can call them. The
// argument count includes the command's own name: "host 4000" has length 2 and its port at index
// 1.
void NetCommands::registerCommands()
{
    console.registerCommand("host", [this](Console& out, const Console::Arguments& args) {
        if (args.length() > 2) {
            args.fail("host [port]");
        }
        if (session) {
            out.printLine("Already in a network match: net_leave first");
            return;
        }
        const int port = args.length() == 2 ? args.getInt(1, 1, 65535) : Net::DEFAULT_PORT;
        Net::SessionConfig settings = config();
        if (settings.players.empty()) {
            out.printLine("Nobody plays on this machine: choose the players in the menu first");
            return;
        }
        try {
            // A failure throws before the assignment, so session stays null and the command can be
            // tried again.
            session = Net::NetSession::host(settings, "", static_cast<std::uint16_t>(port));
        } catch (const Net::NetException& error) {
            out.printLine(error.getMessage());
            return;
        }
        out.printLine(Format("Hosting on UDP port {0}") << session->port());
        printPlayers();
    });
    console.registerCommand("join", [this](Console& out, const Console::Arguments& args) {
        if (args.length() != 2) {
            args.fail("join ADDRESS[:port]");
        }
        if (session) {
            out.printLine("Already in a network match: net_leave first");
            return;
        }
        std::string address;
        std::uint16_t port = 0;
        splitAddress(args, address, port);
        Net::SessionConfig settings = config();
        if (settings.players.empty()) {
            out.printLine("Nobody plays on this machine: choose the players in the menu first");
            return;
        }
        try {
            session = Net::NetSession::join(settings, address, port);
        } catch (const Net::NetException& error) {
            out.printLine(error.getMessage());
            return;
        }
        // Only an announcement: a change of the roster, a refusal or the loss of the host shows up
        // as an event in service.
        out.printLine(Format("Joining {0}, UDP port {1}") << address << port);
    });
    console.registerCommand("net_status", [this](Console&, const Console::Arguments&) { printStatus(); });
    console.registerCommand("net_start", [this](Console&, const Console::Arguments&) { startMatch(); });
    console.registerCommand("net_leave", [this](Console& out, const Console::Arguments&) {
        if (session) {
            // The match must go while the session it refers to still exists.
            endMatch();
            session.reset();
            out.printLine("Left the network match");
        }
    });
}

// One pass: pump the session, act on its events, let the match see the same events, then tear down
// if something ended. The teardown waits until after the loop because the match and the session
// are still in use before it.
void NetCommands::service()
{
    if (!session) {
        return;
    }
    session->service();
    bool over = false;
    const std::vector<Net::SessionEvent> events = session->takeEvents();
    for (const Net::SessionEvent& event : events) {
        switch (event.kind) {
        case Net::SessionEvent::Kind::PlayersChanged:
            printPlayers();
            break;
        // The short circuit matters: after a refusal or a lost host earlier in the same batch no
        // match is built any more.
        case Net::SessionEvent::Kind::MatchStarted:
            // A match this machine cannot play must not keep the others
            // waiting for its presses.
            over = over || !beginMatch();
            break;
        case Net::SessionEvent::Kind::Refused:
        // A running match still gets this batch below, so it can report the lost host before it is
        // destroyed.
        case Net::SessionEvent::Kind::HostLost:
            over = true;
            break;
        default:
            break;
        }
    }
    if (match) {
        match->handle(events);
        // Ended here (out of step, Escape) or by the network: the others hear
        // that this machine left.
        const bool playing = !Context::isEmpty() && &Context::getCurrent() == game;
        // Another screen on top of the game, or an empty stack, counts as leaving the match.
        if (match->isOver() || !playing) {
            over = true;
        }
    }
    if (over) {
        // The order is fixed: the match lets go of the session, the session says goodbye, and only
        // then is it destroyed.
        endMatch();
        session->leave();
        session.reset();
    }
}

// Checks that a match can start, gathers the menu's choices and passes them to the session as
// text. Nothing is built here; beginMatch does that when service sees the start event.
void NetCommands::startMatch()
{
    if (!session || !session->isHost()) {
        console.printLine("Only the host starts the network match: host [port] first");
        return;
    }
    if (session->running() || game == nullptr) {
        console.printLine("The network match runs already");
        return;
    }
    if (session->players().players.size() < 2) {
        console.printLine("Can't play alone: wait for another machine to join");
        return;
    }
    // The menu's choices, as its Play takes them; the screen mode stays each
    // machine's own.
    GameSettings settings = game->getSettings();
    // The changes go into a copy. The game's own settings change later, when NetMatch applies the
    // decoded text, on the host as elsewhere.
    settings.setQuickLiquid(menu.getQuickLiquidBox().isChecked());
    settings.setGlobalAssistances(menu.getAssistanceBox().isChecked());
    const std::vector<std::unique_ptr<GameMode>>& modes = menu.getGameModes();
    const int modeIndex = menu.getGameModeSpinner().currentValue().value;
    // A negative spinner value falls back to the first mode; at throws for an index past the end.
    const GameMode& mode = *modes.at(modeIndex < 0 ? 0 : std::size_t(modeIndex));
    LevelList levels;
    levels.initialize(Menu::LEVELS_FOLDER, ".json");
    std::vector<std::string> paths;
    const int chosen = menu.getLevelsList().selectedIndex();
    for (std::uint64_t i = 0; i < levels.getCount(); ++i) {
        // Entry 0 of the list, or no selection, means all levels, so the entries are shifted by
        // one: 3 picks only the level with index 2.
        if (chosen <= 0 || i == std::uint64_t(chosen - 1)) {
            paths.push_back(levels.getPath(i));
        }
    }
    if (paths.empty()) {
        console.printLine(Format("No levels in {0}") << Menu::LEVELS_FOLDER);
        return;
    }
    // Two draws fill the upper and the lower 32 bits of the seed.
    const std::uint64_t seed = (std::uint64_t(std::random_device()()) << 32) | std::random_device()();
    session->startMatch(seed, NetMatchSettings::of(settings, mode.getName(), paths).encode());
}

// Needs a game, which beginMatch checks first. The definitions hold pointers to the menu's
// persons, their profiles' sounds and the controls, so these must outlast the match.
std::vector<Game::PlayerDefinition> NetCommands::localPlayers()
{
    // As the menu's Play makes them, in the order the session was given.
    const PlayerControlsManager& manager = game->getAppService().controlsManager;
    std::vector<Game::PlayerDefinition> definitions;
    const std::vector<std::string> names = menu.getPlayerNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        Person& person = menu.getPersons().getByName(names[i]);
        Game::PlayerDefinition definition{&person, PlayerSkinColors(), &defaultSounds, nullptr};
        if (person.profile != nullptr) {
            definition.colors = person.profile->getSkinColors();
            definition.sounds = &person.profile->getSounds();
        } else {
            definition.colors.makeFromName(person.name);
        }
        // A player with no controls chosen, a negative index, gets the first set.
        definition.controls = &manager.get(std::max(0, menu.getPlayerControls(static_cast<int>(i))));
        definitions.push_back(definition);
    }
    return definitions;
}

// Returns false when this machine cannot play the match; service then ends the session as well.
bool NetCommands::beginMatch()
{
    if (game == nullptr) {
        console.printLine("No game to play the network match in");
        return false;
    }
    // A further start event leaves the running match as it is.
    if (match) {
        return true;
    }
    try {
        match = std::make_unique<NetMatch>(*game, *session, localPlayers(), menu.getGameModes());
    } catch (const Exception& error) {
        console.printLine(error.getMessage());
        match.reset();
        return false;
    }
    // The game goes on the stack only after the constructor has started it, so a refused match
    // never shows a screen.
    Context::push(*game);
    return true;
}

// Destroying the match takes its step gate and players out of the game. The game is closed only if
// it is still the top screen, so another screen that replaced it stays untouched.
void NetCommands::endMatch()
{
    if (!match) {
        return;
    }
    match.reset();
    if (game != nullptr && !Context::isEmpty() && &Context::getCurrent() == game) {
        game->close();
    }
}

// Needs a session; the callers make sure there is one.
void NetCommands::printPlayers() const
{
    console.printLine("Players of the network match:");
    for (const Net::PeerPlayer& entry : session->players().players) {
        console.printLine(Format("...{0} on machine {1}{2}")
                          << entry.player.name << int(entry.peer)
                          << (entry.player.skin.empty() ? std::string() : ", skin " + entry.player.skin));
    }
}

void NetCommands::printStatus() const
{
    if (!session) {
        console.printLine("No network match: host [port] or join ADDRESS[:port]");
        return;
    }
    const Net::SessionStats stats = session->stats();
    console.printLine(Format("{0} on UDP port {1}, {2}")
                      << (session->isHost() ? "Hosting" : "Joined") << session->port()
                      << (session->running() ? "match running" : "waiting for the match"));
    printPlayers();
    console.printLine(Format("...round trip {0} ms, {1} stalls, {2} packets dropped, {3} desyncs")
                      << stats.roundTripMs << stats.stalls << stats.dropped.total() << stats.desyncs);
}

} // namespace Korvo
