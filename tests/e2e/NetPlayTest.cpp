#include "e2e/GameRun.h"
#include "e2e/LogLines.h"
#include "e2e/PlayerActions.h"
#include "e2e/XDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Korvo::EndToEnd;

namespace {

// One bot of the shipped profiles on each machine, playing from the start.
std::string personsOf(const std::string& name)
{
    return R"({"persons": [
    {"name": ")" +
           name + R"(", "shots": 0, "hits": 0, "kills": 0, "wins": 0, "penalties": 0, "games": 0,
     "timeAlive": 0, "totalGameTime": 0}
  ], "playing": [")" +
           name + R"("]})";
}

// A UDP port nobody listens on just now: the system's pick for port 0.
int freeUdpPort()
{
    const int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    int port = 0;
    if (socket >= 0 && ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    if (socket >= 0) {
        ::close(socket);
    }
    return port;
}

// Brings a game's window to the top and gives it the keyboard: two games
// share the screen, and the keys and the console pixels must be its own.
bool takeWindow(Window window)
{
    const std::string id = std::to_string(window);
    return xdotool({"windowraise", id}) && xdotool({"windowfocus", "--sync", id});
}

// Runs console lines in the game whose window is on top and returns the
// console's text after them.
std::string consoleLog(XDisplay& display, GameRun& game, const std::vector<std::string>& lines,
                       const std::string& name)
{
    if (!openConsole(display)) {
        ADD_FAILURE() << "the console did not open for " << name;
        return "";
    }
    for (const std::string& line : lines) {
        EXPECT_TRUE(typeLine(line));
    }
    EXPECT_TRUE(typeLine("dump " + name));
    const bool dumped = game.waitForFile(name, 20s);
    EXPECT_TRUE(closeConsole(display));
    EXPECT_TRUE(dumped) << name;
    return dumped ? game.read(name) : "";
}

std::size_t count(const std::string& text, const std::string& part)
{
    std::size_t found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++found;
    }
    return found;
}

const std::string OUT_OF_STEP = "The machines went out of step";

} // namespace

// Two programs on one screen play a match over the loopback network: the
// host's bot Vilma against the joining machine's bot Teodor. Both run the
// same rounds (the same fighters in the host's order, no checksum apart),
// and each keeps the statistics of its own player only.
TEST(NetPlayTest, TwoMachinesPlayAMatchAndEachKeepsItsOwnPlayersStatistics)
{
    XDisplay display;
    // Two rounds: the first one's end saves both persons files while the
    // match goes on; the second ends when the programs quit.
    GameRun host("rounds 2\nsudden_death 5 5\n");
    GameRun joiner;
    host.write("data/persons.json", personsOf("Vilma"));
    joiner.write("data/persons.json", personsOf("Teodor"));

    // The port was free a moment ago; another program may take it meanwhile.
    int port = 0;
    bool hosting = false;
    for (int attempt = 0; attempt < 3 && !hosting; ++attempt) {
        port = freeUdpPort();
        ASSERT_NE(port, 0);
        const std::string log = "host" + std::to_string(attempt) + ".log";
        host.start({"host " + std::to_string(port), "dump " + log});
        ASSERT_TRUE(host.waitForFile(log)) << host.read("stderr.txt");
        hosting =
            host.read(log).find("Hosting on UDP port " + std::to_string(port) + "\n") != std::string::npos;
        if (!hosting) {
            host.process().signal(SIGTERM);
            ASSERT_EQ(host.process().wait(GameRun::EXIT_TIMEOUT), 0);
        }
    }
    ASSERT_TRUE(hosting) << "no free UDP port to host on";
    ASSERT_TRUE(waitUntil([&] { return display.findWindows("Korvo").size() == 1; }, 30s));
    const Window hostWindow = display.findWindows("Korvo").front();

    joiner.start({"join 127.0.0.1:" + std::to_string(port), "dump join.log"});
    ASSERT_TRUE(joiner.waitForFile("join.log")) << joiner.read("stderr.txt");
    EXPECT_NE(joiner.read("join.log").find("Joining 127.0.0.1, UDP port " + std::to_string(port) + "\n"),
              std::string::npos)
        << joiner.read("join.log");
    ASSERT_TRUE(waitUntil([&] { return display.findWindows("Korvo").size() == 2; }, 30s));
    std::vector<Window> windows = display.findWindows("Korvo");
    windows.erase(std::remove(windows.begin(), windows.end(), hostWindow), windows.end());
    ASSERT_EQ(windows.size(), 1u);
    const Window joinerWindow = windows.front();

    // The host starts the match once it has heard of the joiner's player.
    ASSERT_TRUE(takeWindow(hostWindow));
    ASSERT_TRUE(waitUntil([&] { return menuShown(display); }, 30s));
    bool joined = false;
    for (int attempt = 0; attempt < 20 && !joined; ++attempt) {
        const std::string status =
            consoleLog(display, host, {"net_status"}, "status" + std::to_string(attempt) + ".log");
        joined = status.find("...Teodor on machine ") != std::string::npos;
        if (!joined) {
            pause(1s);
        }
    }
    ASSERT_TRUE(joined) << host.read("status19.log");
    ASSERT_TRUE(openConsole(display));
    ASSERT_TRUE(typeLine("net_start"));
    ASSERT_TRUE(closeConsole(display));
    ASSERT_TRUE(waitUntil([&] { return !menuShown(display); }, 30s)) << "the match did not begin";

    // Both machines save after the first round; the bots fight alone, and
    // sudden death ends a round they draw out. The menu saved as the match
    // began too, but the time played is counted only as a round ends.
    const auto firstRoundSaved = [](const GameRun& game, const std::string& name) {
        return statistic(game.read("data/persons.json"), name, "totalGameTime") > 0;
    };
    // A match that ended early shows the host's menu again: its log says why.
    bool saved = false;
    bool backInMenu = false;
    ASSERT_TRUE(waitUntil(
        [&] {
            saved = firstRoundSaved(host, "Vilma") && firstRoundSaved(joiner, "Teodor");
            backInMenu = !saved && menuShown(display);
            return saved || backInMenu;
        },
        240s))
        << host.read("data/persons.json") << joiner.read("data/persons.json");
    ASSERT_FALSE(backInMenu) << "the match ended early: " << consoleLog(display, host, {}, "early.log");
    const std::string hostRound = host.read("data/persons.json");
    const std::string joinerRound = joiner.read("data/persons.json");
    // One round, one winner at most: two machines that each saw their own
    // bot win would have played different rounds.
    EXPECT_EQ(statistic(hostRound, "Vilma", "games"), 1);
    EXPECT_EQ(statistic(joinerRound, "Teodor", "games"), 1);
    EXPECT_LE(statistic(hostRound, "Vilma", "wins") + statistic(joinerRound, "Teodor", "wins"), 1)
        << hostRound << joinerRound;

    // Each log: the match in the host's order, still running, never out of step.
    const Block fighters = {"\\.\\.\\.Generating player for person: Vilma",
                            "\\.\\.\\.Generating player for person: Teodor"};
    const Block running = {"Hosting on UDP port " + std::to_string(port) + ", match running"};
    const std::string hostLog = consoleLog(display, host, {"net_status"}, "host-end.log");
    expectBlocksInOrder(host.lines("host-end.log"), {{"=== Starting new game ==="}, fighters, running});
    EXPECT_NE(hostLog.find(", 0 desyncs\n"), std::string::npos) << hostLog;
    EXPECT_EQ(hostLog.find(OUT_OF_STEP), std::string::npos) << hostLog;

    ASSERT_TRUE(takeWindow(joinerWindow));
    const std::string joinerLog = consoleLog(display, joiner, {"net_status"}, "joiner-end.log");
    expectBlocksInOrder(
        joiner.lines("joiner-end.log"),
        {{"=== Starting new game ==="}, fighters, {"Joined on UDP port \\d+, match running"}});
    EXPECT_NE(joinerLog.find(", 0 desyncs\n"), std::string::npos) << joinerLog;
    EXPECT_EQ(joinerLog.find(OUT_OF_STEP), std::string::npos) << joinerLog;
    EXPECT_EQ(count(joinerLog, "=== Starting new game ==="), 1u) << joinerLog;

    // Quitting ends each one's round and saves its persons file.
    joiner.process().signal(SIGTERM);
    host.process().signal(SIGTERM);
    EXPECT_EQ(joiner.process().wait(GameRun::EXIT_TIMEOUT), 0);
    EXPECT_EQ(host.process().wait(GameRun::EXIT_TIMEOUT), 0);
    EXPECT_EQ(host.read("stderr.txt"), "");
    EXPECT_EQ(joiner.read("stderr.txt"), "");

    // The other machine's player is a guest here: his statistics are his
    // own machine's to keep.
    const std::string hostSaved = host.read("data/persons.json");
    const std::string joinerSaved = joiner.read("data/persons.json");
    EXPECT_GE(statistic(hostSaved, "Vilma", "games"), 1);
    EXPECT_GE(statistic(joinerSaved, "Teodor", "games"), 1);
    EXPECT_GT(statistic(hostSaved, "Vilma", "totalGameTime"), 0);
    EXPECT_GT(statistic(joinerSaved, "Teodor", "totalGameTime"), 0);
    EXPECT_EQ(hostSaved.find("\"Teodor\""), std::string::npos) << hostSaved;
    EXPECT_EQ(joinerSaved.find("\"Vilma\""), std::string::npos) << joinerSaved;
}
