/*
 * Runs the network commands through two consoles in one process, one acting as the host and one as
 * the guest, and judges them by the exceptions they throw or the text they print. The two sessions
 * talk over real UDP on the loopback address, and nothing moves between them unless service() is
 * called on both in turn.
 */
#include "app/NetCommands.h"
#include "base/Exception.h"
#include "console/Console.h"
#include "script/ScriptManager.h"
#include "support/ConsoleLog.h"
#include "support/ErrorMessage.h"
#include "support/MenuFixture.h"
#include "world/GameSettings.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

using namespace Korvo;
using Korvo::Testing::consoleLog;

namespace {

// A UDP port nobody listens on at the moment of asking.
int freePort()
{
    const int probe = ::socket(AF_INET, SOCK_DGRAM, 0);
    // Zeroed, so the port is 0 and bind lets the system choose one. getsockname then writes the
    // chosen port back into this structure.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    return ntohs(address.sin_port);
}

// Both NetCommands share one menu, so the guest brings the same players as the host, and only the
// machine number tells them apart in the lists. Each registers its commands on its own console, so
// the names do not clash.
class NetCommandsTest : public Testing::MenuFixture
{
protected:
    NetCommandsTest()
    {
        menu.setScriptManager(scripts);
        menu.initialize();
        host.registerCommands();
        guest.registerCommands();
    }

    std::string run(Console& console, const std::string& line)
    {
        // The log only grows, so what follows its old length is the output of this line alone. An
        // exception from exec passes through to the caller, which the test of bad arguments relies
        // on.
        const std::size_t mark = consoleLog(console).size();
        console.exec(line);
        return consoleLog(console).substr(mark);
    }

    GameSettings settings;
    Script::ScriptContext context{services.console, services.sound, settings};
    Script::ScriptManager scripts{context};
    Console guestConsole{0};
    NetCommands host{services.console, menu};
    NetCommands guest{guestConsole, menu};
};

TEST_F(NetCommandsTest, AddressesAndPortsAreCheckedInWords)
{
    // Wrong arguments are reported by exception. The ports 0 and 65536 lie just outside the two
    // ends of the accepted range.
    const struct
    {
        const char* line;
        const char* message;
    } cases[] = {
        {"join", "join: join ADDRESS[:port]"},
        {"join a b", "join: join ADDRESS[:port]"},
        {"join :27960", "join: name the host: join ADDRESS[:port]"},
        {"join host:0", "join: the port after the colon is a number from 1 to 65535"},
        {"join host:65536", "join: the port after the colon is a number from 1 to 65535"},
        {"join host:http", "join: the port after the colon is a number from 1 to 65535"},
        {"host 0", "host: '0' is out of range (1 to 65535)"},
        {"host 1 2", "host: host [port]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Testing::messageOf<ConsoleException>([&] { run(services.console, c.line); }), c.message)
            << c.line;
    }
    EXPECT_EQ(host.getSession(), nullptr);
    // Well-formed but impossible for now, so this is printed rather than thrown, and no session is
    // created either.
    EXPECT_EQ(run(services.console, "host"),
              "Nobody plays on this machine: choose the players in the menu first\n");
    EXPECT_EQ(host.getSession(), nullptr);
}

TEST_F(NetCommandsTest, AJoiningMachinesPlayersAreListedOnTheHost)
{
    addPersons({"Anna", "Ben"});
    addPlayers({"Anna", "Ben"});
    const int port = freePort();
    EXPECT_EQ(run(services.console, "host " + std::to_string(port)),
              "Hosting on UDP port " + std::to_string(port) +
                  "\nPlayers of the network match:\n...Anna on machine 0\n...Ben on machine 0\n");
    // The output is not checked here, because joining is completed only by the service() calls
    // below.
    run(guestConsole, "join 127.0.0.1:" + std::to_string(port));

    // Bounds the wait, so a join that does not come through fails the checks below instead of
    // hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (consoleLog(services.console).find("...Anna on machine 1") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
        host.service();
        guest.service();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_NE(consoleLog(services.console).find("Machine 1 joined: Anna, Ben"), std::string::npos);
    EXPECT_NE(consoleLog(services.console).find("...Ben on machine 1"), std::string::npos);
    EXPECT_NE(consoleLog(guestConsole).find("Joined the match as machine 1"), std::string::npos);
    EXPECT_NE(run(services.console, "net_status").find("Hosting on UDP port"), std::string::npos);
    // An address without a port is accepted, so the refusal here is about the running session.
    EXPECT_EQ(run(services.console, "join 127.0.0.1"), "Already in a network match: net_leave first\n");

    EXPECT_EQ(run(guestConsole, "net_leave"), "Left the network match\n");
    EXPECT_EQ(guest.getSession(), nullptr);
}

} // namespace
