#pragma once

#include "base/Log.h"
#include "net/Lockstep.h"
#include "net/NetLink.h"
#include "net/Protocol.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Korvo::Net {

// The port a host listens on when none is named.
constexpr std::uint16_t DEFAULT_PORT = 27960;
// Steps between a press and the step it acts in: 8 steps of 1/90 s, 89 ms,
// cover a round trip of up to about 150 ms between a machine and the host, so
// a LAN never waits and a 50-100 ms line seldom does.
constexpr std::uint32_t DEFAULT_INPUT_DELAY = 8;
// A checksum report each second of game time.
constexpr std::uint32_t CHECKSUM_INTERVAL = 90;

struct SessionConfig
{
    std::string gameVersion;
    std::uint64_t dataHash = 0;
    std::vector<PlayerInfo> players;
    std::uint32_t inputDelay = DEFAULT_INPUT_DELAY;
    // A machine not heard from for this long is dropped.
    std::chrono::milliseconds silenceTimeout{5000};
    // A machine connected that has not asked to join within this is dropped.
    std::chrono::milliseconds joinTimeout{3000};
    // Inputs are sent again after this much quiet, so a lost packet never
    // leaves two machines waiting for each other.
    std::chrono::milliseconds resendInterval{15};
    std::chrono::milliseconds pingInterval{1000};
    // Join requests the host takes: a burst, then so many a second.
    double joinsPerSecond = 4.0;
    double joinBurst = 8.0;
    // Events one service() call takes at most.
    std::size_t maxEventsPerService = 256;
    // Where the session tells what happens; none keeps it quiet.
    Log* log = nullptr;
};

struct SessionEvent
{
    enum class Kind
    {
        Joined,         // this machine is in, as `peer`
        Refused,        // the host said no, for `reason`
        PlayersChanged, // someone came or went before the match
        MatchStarted,
        PeerLeft, // `peer` is gone; his fighters stand still from `step`
        Desync,   // `peer` reported another checksum for `step`
        HostLost, // the match cannot go on without the host
    };
    Kind kind = Kind::Joined;
    PeerId peer = 0;
    std::uint32_t step = 0;
    RefuseReason reason = RefuseReason::Full;
};

struct SessionStats
{
    // Calls of step() that found the next step's presses incomplete: in the
    // game's loop, update steps spent waiting for the network.
    std::uint64_t stalls = 0;
    std::uint64_t desyncs = 0;
    DropCounts dropped;
    // Inputs refused after decoding: for fighters of another machine or
    // contradicting known ones.
    std::uint64_t refusedInputs = 0;
    std::uint64_t joinRequests = 0;
    std::uint64_t joinsRateLimited = 0;
    std::uint64_t serviceCalls = 0;
    std::size_t mostEventsInOneService = 0;
    std::uint64_t bytesSent = 0;
    std::uint64_t bytesReceived = 0;
    std::uint64_t datagramsReceived = 0;
    // The last measured round trip to the host (for a joined machine) or the
    // longest to any machine (for the host), in ms.
    std::uint32_t roundTripMs = 0;
};

// One machine's part in a networked match. The host listens, admits machines
// until the match starts, numbers the fighters, and passes every machine's
// inputs on to the others (a star: the others talk only to the host). Every
// machine then runs the same steps with the same presses.
class NetSession
{
public:
    using Clock = std::chrono::steady_clock;

    static std::unique_ptr<NetSession> host(const SessionConfig& config, const std::string& address,
                                            std::uint16_t port);
    static std::unique_ptr<NetSession> join(const SessionConfig& config, const std::string& address,
                                            std::uint16_t port);
    ~NetSession();

    // Sends and takes in what the network has; returns without waiting.
    void service();
    // The host fixes the fighters and the seed and starts the match on
    // every machine; false when it is not the host or the match runs.
    bool startMatch(std::uint64_t seed, const std::string& settings);
    // One pass of the step loop: these are the local players' presses for
    // the step `delay` ahead, and the answer is every fighter's presses for
    // the next step, or nothing while some are still on their way.
    std::optional<std::vector<Presses>> step(const std::vector<Presses>& localPresses);
    // The simulation's checksum after a step; compared with the other
    // machines' reports of the same step.
    void reportChecksum(std::uint32_t step, std::uint64_t sum);
    // Says goodbye to everyone.
    void leave();

    std::vector<SessionEvent> takeEvents();
    bool isHost() const { return hosting; }
    bool joined() const { return self.has_value(); }
    bool running() const { return lockstep != nullptr; }
    bool hostLost() const { return lost; }
    PeerId peerId() const { return self.value_or(0); }
    const PlayersList& players() const { return roster; }
    const std::optional<MatchStart>& match() const { return started; }
    const Lockstep* steps() const { return lockstep.get(); }
    std::uint16_t port() const { return link->port(); }
    SessionStats stats() const;

private:
    struct Remote
    {
        bool connected = false;
        Inbox inbox;
        Outbox outbox;
        std::optional<PeerId> id;
        std::vector<PlayerInfo> players;
        Clock::time_point connectedAt;
        Clock::time_point lastHeard;
        Clock::time_point lastInputsSent;
        Clock::time_point lastPing;
        // What this machine holds of the inputs we owe it: all before this step.
        std::uint32_t theirComplete = 0;
        std::vector<std::size_t> fighters;
    };

    NetSession(const SessionConfig& config, std::unique_ptr<NetLink> link, bool hosting);

    void handle(NetLink::Event& event);
    void handleMessage(std::size_t slot, Remote& remote, Message& message);
    void handleJoin(std::size_t slot, Remote& remote, const JoinRequest& request);
    void handleInputs(Remote& remote, const StepInputs& inputs);
    void handleMatchStart(const MatchStart& start);
    void handlePeerLeft(const PeerLeft& left);
    void handleChecksum(Remote& remote, const ChecksumReport& report);
    void gone(std::size_t slot);
    void refuse(std::size_t slot, Remote& remote, RefuseReason reason);
    void beginMatch(const MatchStart& start);
    void broadcastPlayers();
    void sendInputs(std::size_t slot, Remote& remote);
    void sendAllInputs();
    void send(std::size_t slot, Remote& remote, const Message& message);
    void checkSilence();
    void compare(PeerId peer, std::uint32_t step, std::uint64_t theirs);
    void print(const std::string& line);
    std::vector<std::size_t> fightersOf(PeerId peer) const;
    std::uint32_t millis() const;

    SessionConfig config;
    std::unique_ptr<NetLink> link;
    bool hosting;
    bool lost = false;
    std::optional<PeerId> self;
    PeerId nextPeer = 1;
    std::map<std::size_t, Remote> remotes;
    PlayersList roster;
    std::optional<MatchStart> started;
    std::unique_ptr<Lockstep> lockstep;
    std::vector<SessionEvent> events;
    // The checksums of this machine by step, and what others reported for
    // steps this machine has not reached; both kept short.
    std::map<std::uint32_t, std::uint64_t> ownSums;
    std::map<std::pair<std::uint32_t, PeerId>, std::uint64_t> theirSums;
    double joinTokens;
    Clock::time_point lastRefill;
    Clock::time_point birth;
    DropCounts pastDrops;
    std::uint64_t refusedInputs = 0;
    std::uint64_t joinRequests = 0;
    std::uint64_t joinsRateLimited = 0;
    std::uint64_t serviceCalls = 0;
    std::size_t mostEvents = 0;
    std::uint64_t desyncs = 0;
    std::uint32_t lastRoundTrip = 0;
};

} // namespace Korvo::Net
