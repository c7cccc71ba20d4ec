/*
 * Plays whole matches over loopback, a host and its joiners in one process, and checks that the
 * machines end on the same hash. Sessions are put together by the harness or by hand, and the
 * waits then service them in turn, so a test moves on only inside waitFor or runUntil. The hash a
 * machine reaches is compared with expectedHash, which works the match out anew from the host's
 * MatchStart. Session events pile up in each Machine during the waits and are read afterwards.
 */
#include "net/NetSession.h"
#include "net/SessionHarness.h"
#include "support/UdpRelay.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <random>

namespace Korvo::Testing::Net {

namespace {

using namespace std::chrono_literals;

// waitFor drains takeEvents into m.events and nothing clears that list, so an event met during an
// earlier wait is still found here. Index 0 of the result is the first event of that kind since
// the machine was made.
std::vector<SessionEvent> eventsOf(const Machine& m, SessionEvent::Kind kind)
{
    std::vector<SessionEvent> found;
    std::copy_if(m.events.begin(), m.events.end(), std::back_inserter(found),
                 [&](const SessionEvent& e) { return e.kind == kind; });
    return found;
}

TEST(NetSession, MachinesOverLoopbackRunTheSameSteps)
{
    // One inner list is one machine, the first being the host: two machines with three fighters,
    // then three machines with six.
    const std::vector<std::vector<std::vector<std::string>>> matches = {
        {{"Anna"}, {"Ben", "Cleo"}},
        {{"Anna", "Dan"}, {"Ben"}, {"Cleo", "Eve", "Finn"}},
    };
    const std::uint32_t steps = 3000;
    for (const auto& names : matches) {
        SCOPED_TRACE(names.size());
        std::vector<Machine> machines = assemble(names);
        ASSERT_TRUE(startAll(machines));
        ASSERT_TRUE(runUntil(machines, steps, 60s));

        const MatchStart& start = *machines[0].session->match();
        // Steps below the input delay count as no presses at all, since the first presses handed
        // in are already meant for step 0 + delay.
        const std::uint64_t expected = expectedHash(start, steps);
        for (const Machine& m : machines) {
            EXPECT_EQ(m.session->match(), machines[0].session->match());
            EXPECT_EQ(m.session->players(), machines[0].session->players());
            EXPECT_EQ(m.hash, expected) << "machine " << int(m.session->peerId());
            EXPECT_EQ(m.session->stats().desyncs, 0u);
            EXPECT_EQ(m.session->stats().dropped.total(), 0u);
        }
        // The host numbers the fighters in the order the players came.
        const auto& order = start.order;
        ASSERT_EQ(order.size(), machines[0].session->players().players.size());
        // In the second match the last slot must be {2, 2}, the third player of the third machine.
        EXPECT_EQ(order.front(), (FighterSlot{0, 0}));
        EXPECT_EQ(order.back(), (FighterSlot{static_cast<PeerId>(names.size() - 1),
                                             static_cast<std::uint8_t>(names.back().size() - 1)}));
        // The host's own players fill the front of the list, so names[0].size() is the index of
        // the first joiner's first player: 2 in the second match, where Ben stands.
        EXPECT_EQ(machines[1].session->players().players[names[0].size()].player.name, names[1][0]);
    }
}

TEST(NetSession, ALossySlowLineCostsStallsButNeverAStepOutOfLine)
{
    // One machine sits behind a line that loses a tenth of the datagrams
    // and delays every one by 80 ms, the other is close to the host.
    std::unique_ptr<UdpRelay> relay;
    // Captures the pointer by reference, because the relay can be built only once assemble knows
    // the host's port. Each wait of this test gets the pump, so the relay is served in the same
    // loop as the sessions.
    auto pump = [&] {
        if (relay) {
            relay->pump();
        }
    };
    // Presses handed in while step n is next are meant for step n + 24, which gives the slow line
    // that many steps to carry them.
    const std::uint32_t delay = 24;
    std::vector<Machine> machines = assemble(
        {{"Host"}, {"Far", "Farther"}, {"Near"}}, delay,
        [&](std::size_t machine, std::uint16_t port) -> std::uint16_t {
            // Just machine 1 is given the relay's port in place of the host's.
            if (machine != 1) {
                return port;
            }
            relay = std::make_unique<UdpRelay>(port, 0.1, 80ms, 7);
            return relay->port();
        },
        pump);
    ASSERT_TRUE(startAll(machines, pump));
    const std::uint32_t steps = 1800;
    ASSERT_TRUE(runUntil(machines, steps, 90s, pump));

    const std::uint64_t expected = expectedHash(*machines[0].session->match(), steps);
    for (const Machine& m : machines) {
        EXPECT_EQ(m.hash, expected) << "machine " << int(m.session->peerId());
        EXPECT_EQ(m.session->stats().desyncs, 0u);
    }
    // Proves that the line really was lossy. About a tenth should be lost, and half of that is
    // asked for to leave room for chance: of 2000 datagrams seen, more than 100.
    EXPECT_GT(relay->datagramsLost(), relay->datagramsSeen() / 20);
    // Together with the equal hashes this shows that the far machine waited for late presses
    // instead of running a step without them.
    EXPECT_GT(machines[1].session->stats().stalls, 0u);
}

TEST(NetSession, TheOthersGoOnWhenAMachineVanishesOrLeaves)
{
    for (const bool saysGoodbye : {false, true}) {
        SCOPED_TRACE(saysGoodbye ? "leaves" : "vanishes");
        // The host gives up on a silent machine quickly here.
        std::vector<Machine> machines =
            assemble({{"Host"}, {"Stays"}, {"Goes", "AlsoGoes"}}, DEFAULT_INPUT_DELAY, {}, {},
                     [](std::size_t, SessionConfig& c) { c.silenceTimeout = 300ms; });
        // Without a goodbye the host can learn of the loss only from the silence, so both ways
        // must lead to the same cut.
        ASSERT_TRUE(startAll(machines));
        ASSERT_TRUE(runUntil(machines, 600, 30s));
        // He goes while the host is a few steps behind the others: those
        // steps are run already and must keep his presses.
        ASSERT_TRUE(waitFor(machines, [&] {
            // Only the two joiners are stepped here, so the host stays at 600 while they reach
            // 604, on presses it handed in ahead through the input delay.
            stepOnce(machines[1], 604);
            stepOnce(machines[2], 604);
            return machines[1].ran == 604 && machines[2].ran == 604;
        }));
        if (saysGoodbye) {
            machines[2].session->leave();
        }
        // From here on waitFor no longer services this machine and runUntil counts it as done. It
        // has to come after leave(), which needs a session still in play.
        machines[2].vanished = true;
        const std::uint32_t steps = 1500;
        ASSERT_TRUE(runUntil(machines, steps, 30s));

        const auto hostSaw = eventsOf(machines[0], SessionEvent::Kind::PeerLeft);
        const auto otherSaw = eventsOf(machines[1], SessionEvent::Kind::PeerLeft);
        ASSERT_EQ(hostSaw.size(), 1u);
        ASSERT_EQ(otherSaw.size(), 1u);
        EXPECT_EQ(hostSaw[0].peer, 2);
        EXPECT_EQ(otherSaw[0].peer, 2);
        // Both must cut him at the same step, or one would still use his presses where the other
        // takes zeros.
        EXPECT_EQ(otherSaw[0].step, hostSaw[0].step);
        const std::uint32_t from = hostSaw[0].step;
        // He ran steps 0 to 603 himself, so a cut before 604 would take back presses that were
        // already used. The upper bound makes sure that the cut falls inside the run.
        EXPECT_GE(from, machines[2].ran);
        EXPECT_LT(from, steps);

        const MatchStart& start = *machines[0].session->match();
        // The pair {2, from} turns the presses of machine 2 to zero from that step on.
        const std::uint64_t expected = expectedHash(start, steps, {{2, from}});
        EXPECT_EQ(machines[0].hash, expected);
        EXPECT_EQ(machines[1].hash, expected);
        // The machine that went stopped at its own step count and knows of no cut, so its hash is
        // the plain one.
        EXPECT_EQ(machines[2].hash, expectedHash(start, machines[2].ran));
        EXPECT_NE(expected, expectedHash(start, steps)) << "his fighters must have pressed something";
        EXPECT_EQ(machines[0].session->stats().desyncs + machines[1].session->stats().desyncs, 0u);
    }
}

TEST(NetSession, ADifferentChecksumIsReportedAsADesync)
{
    std::vector<Machine> machines = assemble({{"Host"}, {"Guest"}});
    ASSERT_TRUE(startAll(machines));
    ASSERT_TRUE(runUntil(machines, 100, 10s));
    // Falls between the reports at 90 and 180. The chain uses only xor and multiplication by an
    // odd number, both reversible, so one flipped bit stays a difference in each later step.
    machines[1].hash ^= 1;
    ASSERT_TRUE(runUntil(machines, 2 * CHECKSUM_INTERVAL, 10s));
    // The reports due at the last step still have to cross the network, so the events may come
    // after runUntil has returned.
    ASSERT_TRUE(waitFor(machines, [&] {
        return !eventsOf(machines[0], SessionEvent::Kind::Desync).empty() &&
               !eventsOf(machines[1], SessionEvent::Kind::Desync).empty();
    }));
    const auto atHost = eventsOf(machines[0], SessionEvent::Kind::Desync);
    // Each side names the other: the host reports machine 1, the guest reports machine 0.
    EXPECT_EQ(atHost[0].peer, 1);
    EXPECT_EQ(atHost[0].step, 2 * CHECKSUM_INTERVAL) << "the first report, at 90, still agreed";
    EXPECT_EQ(eventsOf(machines[1], SessionEvent::Kind::Desync)[0].peer, 0);
}

TEST(NetSession, TheHostRefusesMachinesThatCannotPlay)
{
    struct Case
    {
        const char* what;
        RefuseReason reason;
        // Applied to the joiner's config alone, after configFor has given it the same version and
        // data hash as the host's.
        std::function<void(SessionConfig&)> change;
        // For the full case the host holds MAX_FIGHTERS - 1 players and two guests ask to come in,
        // which makes one too many.
        std::size_t hostPlayers;
        bool running;
    };
    const std::vector<Case> cases = {
        {"another version", RefuseReason::VersionMismatch, [](SessionConfig& c) { c.gameVersion = "other"; },
         1, false},
        {"other data", RefuseReason::DataMismatch, [](SessionConfig& c) { c.dataHash = 78; }, 1, false},
        {"too many players", RefuseReason::Full, [](SessionConfig&) {}, MAX_FIGHTERS - 1, false},
        {"a match running", RefuseReason::MatchRunning, [](SessionConfig&) {}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> hostNames;
        for (std::size_t i = 0; i < c.hostPlayers; ++i) {
            hostNames.push_back("H" + std::to_string(i));
        }
        // Built by hand, since assemble waits for every machine to join and these must not.
        std::vector<Machine> machines(2);
        machines[0].session = NetSession::host(configFor(hostNames), "127.0.0.1", 0);
        if (c.running) {
            ASSERT_TRUE(machines[0].session->startMatch(1, ""));
        }
        SessionConfig config = configFor({"G0", "G1"});
        c.change(config);
        machines[1].session = NetSession::join(config, "127.0.0.1", machines[0].session->port());
        ASSERT_TRUE(
            waitFor(machines, [&] { return !eventsOf(machines[1], SessionEvent::Kind::Refused).empty(); }));
        EXPECT_EQ(eventsOf(machines[1], SessionEvent::Kind::Refused)[0].reason, c.reason);
        EXPECT_FALSE(machines[1].session->joined());
        // A refused machine must leave no trace in the host's list.
        EXPECT_EQ(machines[0].session->players().players.size(), c.hostPlayers);
    }
}

// Datagrams to the host's port from a plain socket: no ENet connection at all.
class Flooder
{
public:
    // The member hides the function of the same name, hence the leading colons. The address is
    // zeroed by its initializer before this body fills in port and address in network byte order.
    explicit Flooder(std::uint16_t port) : socket(::socket(AF_INET, SOCK_DGRAM, 0))
    {
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    }
    ~Flooder() { ::close(socket); }
    // The result is not looked at: a datagram the system will not take is simply lost, as in a
    // real flood.
    void send(const std::vector<std::uint8_t>& bytes)
    {
        ::sendto(socket, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }

private:
    int socket;
    sockaddr_in to{};
};

TEST(NetSession, AJoinFloodNeitherStallsTheHostNorGetsIn)
{
    // Kept small so that the flood offers far more than one service may handle;
    // mostEventsInOneService is held against it at the end.
    const auto eventsPerService = 4;
    std::vector<Machine> machines(2);
    SessionConfig hostConfig = configFor({"Host"});
    hostConfig.maxEventsPerService = eventsPerService;
    machines[0].session = NetSession::host(hostConfig, "127.0.0.1", 0);
    const std::uint16_t port = machines[0].session->port();
    machines[1].session = NetSession::join(configFor({"Guest"}), "127.0.0.1", port);
    // The guest has to be in before the flood starts, as it would otherwise compete with the bogus
    // requests for the join budget.
    ASSERT_TRUE(waitFor(machines, [&] { return machines[0].session->players().players.size() == 2; }));
    ASSERT_TRUE(startAll(machines));

    // Raw garbage and join requests outside any connection, a hundred at a
    // time between the host's services.
    Flooder flooder(port);
    // A fixed seed gives the same garbage on each run.
    std::mt19937 engine(3);
    const int rawDatagrams = 2000;
    int sent = 0;
    // Sends at most 100 datagrams a call and 2000 in all, so the flood is spent after twenty
    // calls. Even numbers are well-formed join requests, odd ones 8 to 47 random bytes.
    auto flood = [&] {
        for (int n = 0; n < 100 && sent < rawDatagrams; ++n, ++sent) {
            std::vector<std::uint8_t> bytes =
                sent % 2 == 0 ? encodePacket(JoinRequest{"test", 77, {{"Bogus", ""}}}, sent + 1u)
                              : std::vector<std::uint8_t>(8 + engine() % 40);
            // The test for an odd number sits in the loop condition, so encoded requests keep
            // their bytes.
            for (std::size_t b = 0; sent % 2 == 1 && b < bytes.size(); ++b) {
                bytes[b] = static_cast<std::uint8_t>(engine());
            }
            flooder.send(bytes);
        }
    };
    // Machines that connect properly, then send junk and join over and over.
    const int intruders = 30;
    std::vector<std::unique_ptr<NetLink>> links;
    for (int i = 0; i < intruders; ++i) {
        links.push_back(NetLink::client());
        links.back()->connect("127.0.0.1", port);
    }
    int connected = 0;
    auto pumpIntruders = [&] {
        flood();
        for (auto& link : links) {
            std::vector<NetLink::Event> events;
            link->service(events, 16);
            for (const NetLink::Event& e : events) {
                if (e.type != NetLink::Event::Type::Connected) {
                    continue;
                }
                ++connected;
                for (std::uint32_t n = 1; n <= 5; ++n) {
                    // Reads as the header of a join request with sequence 0, then a version text
                    // said to be 255 bytes long with nothing behind it.
                    link->send(e.peer, Channel::Control, {'K', 'V', 1, 0, 0, 0, 0, 0xff});
                }
                for (std::uint32_t n = 1; n <= 10; ++n) {
                    // The sequences rise from 101 to 110, so none of these is a replay of another.
                    link->send(e.peer, Channel::Control,
                               encodePacket(JoinRequest{"test", 77, {{"Bogus", ""}}}, 100 + n));
                }
            }
            link->flush();
        }
    };
    const auto floodStart = Clock::now();
    ASSERT_TRUE(runUntil(machines, 600, 30s, pumpIntruders));
    // The 600 steps may be done before the flood is, so this goes on until all 2000 datagrams are
    // out, half have been counted by the host and ten intruders have connected.
    ASSERT_TRUE(waitFor(
        machines,
        [&] {
            const SessionStats now = machines[0].session->stats();
            return sent == rawDatagrams &&
                   now.datagramsReceived >= static_cast<std::uint64_t>(rawDatagrams / 2) &&
                   connected >= intruders / 3 && now.joinRequests > 0;
        },
        10s, pumpIntruders));
    const double seconds = std::chrono::duration<double>(Clock::now() - floodStart).count();

    const SessionStats host = machines[0].session->stats();
    EXPECT_EQ(machines[0].hash, expectedHash(*machines[0].session->match(), 600));
    EXPECT_EQ(machines[1].hash, machines[0].hash);
    // What the host cannot take in the system drops: a flood costs datagrams, not time.
    EXPECT_GE(host.datagramsReceived, static_cast<std::uint64_t>(rawDatagrams / 2));
    EXPECT_LE(host.mostEventsInOneService, static_cast<std::size_t>(eventsPerService));
    // The junk of a single intruder is enough for this.
    EXPECT_GE(host.dropped[Drop::Malformed], 5u);
    // Each intruder is heard once (the guest too): refused, it is not
    // listened to again; and no more are looked at than the join budget allows.
    EXPECT_LE(host.joinRequests, static_cast<std::uint64_t>(connected) + 1);
    // With a burst of 5 and 2 joins a second, 3 seconds would allow 11. The clock starts after the
    // guest joined, and the + 1 below leaves room for its request.
    const double budget = hostConfig.joinBurst + hostConfig.joinsPerSecond * seconds;
    EXPECT_LE(static_cast<double>(host.joinRequests - host.joinsRateLimited), budget + 1);
    // Without this the budget might not have been reached, and the bound above would prove little.
    EXPECT_GT(host.joinsRateLimited, 0u);
    EXPECT_EQ(machines[0].session->players().players.size(), 2u);
}

} // namespace

} // namespace Korvo::Testing::Net
