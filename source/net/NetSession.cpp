/*
 * Runs one machine's side of a match over a NetLink, with the host in the middle: the others talk
 * to the host alone, and it passes their inputs on. service() takes in what arrived, drops silent
 * machines and resends inputs and pings; step() gives the local presses to the Lockstep and
 * returns a step once it is complete. A machine connects, asks to join and gets an id, and the
 * start of the match then creates the Lockstep on each side. What the game has to know is queued
 * as events until takeEvents() collects it. The remotes, by link slot, are the shared state, and
 * gone() takes them out.
 */
#include "net/NetSession.h"

#include "base/Format.h"

#include <algorithm>
#include <limits>
#include <type_traits>

namespace Korvo::Net {

namespace {

// Checksums kept of this machine, and reports of others waiting for this
// machine to reach their step.
constexpr std::size_t KEPT_SUMS = 64;

// Joins several lambdas into one object with all their call operators, so that std::visit picks
// the one for the message's type. A message type without a lambda does not compile.
template <class... Ts> struct Overloaded : Ts...
{
    using Ts::operator()...;
};
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

// The list for the log, with the skin in brackets where there is one: "P1 (red), P2".
std::string names(const std::vector<PlayerInfo>& players)
{
    std::string text;
    for (const PlayerInfo& player : players) {
        text +=
            (text.empty() ? "" : ", ") + player.name + (player.skin.empty() ? "" : " (" + player.skin + ")");
    }
    return text;
}

} // namespace

std::unique_ptr<NetSession> NetSession::host(const SessionConfig& config, const std::string& address,
                                             std::uint16_t port)
{
    // One slot more than the machines a match can hold, so a late comer
    // hears that it is full instead of nothing.
    std::unique_ptr<NetSession> session(
        new NetSession(config, NetLink::listen(address, port, MAX_PEERS), true));
    return session;
}

std::unique_ptr<NetSession> NetSession::join(const SessionConfig& config, const std::string& address,
                                             std::uint16_t port)
{
    std::unique_ptr<NetSession> session(new NetSession(config, NetLink::client(), false));
    const std::size_t slot = session->link->connect(address, port);
    Remote& host = session->remotes[slot];
    host.inbox.fromHost = true;
    // The clock for silence starts before any answer, so checkSilence() also ends an attempt to
    // connect that nobody answers.
    host.connectedAt = host.lastHeard = Clock::now();
    return session;
}

NetSession::NetSession(const SessionConfig& sessionConfig, std::unique_ptr<NetLink> netLink, bool host)
    : config(sessionConfig), link(std::move(netLink)), hosting(host), joinTokens(sessionConfig.joinBurst),
      lastRefill(Clock::now()), birth(Clock::now())
{
    config.inputDelay = std::min<std::uint32_t>(config.inputDelay, MAX_INPUT_DELAY);
    if (config.players.size() > MAX_FIGHTERS) {
        config.players.resize(MAX_FIGHTERS);
    }
    // The host would drop a join request with a name it cannot show.
    for (PlayerInfo& player : config.players) {
        player.name = clipText(player.name, MAX_NAME_BYTES);
        player.skin = clipText(player.skin, MAX_NAME_BYTES);
        if (player.name.empty()) {
            player.name = "Player";
        }
    }
    config.gameVersion = clipText(config.gameVersion, MAX_VERSION_BYTES);
    // The host is machine 0 and its players head the roster, so they become the first fighters. A
    // joining machine's players get into the roster through its JoinRequest.
    if (hosting) {
        self = 0;
        for (const PlayerInfo& player : config.players) {
            roster.players.push_back({0, player});
        }
    }
}

NetSession::~NetSession()
{
    leave();
}

void NetSession::service()
{
    ++serviceCalls;
    std::vector<NetLink::Event> arrived;
    const std::size_t count = link->service(arrived, config.maxEventsPerService);
    mostEvents = std::max(mostEvents, count);
    bool fresh = false;
    for (NetLink::Event& event : arrived) {
        fresh = fresh || event.type == NetLink::Event::Type::Received;
        handle(event);
    }
    // Comes after the events are handled, so a machine whose packet was just read is not taken for
    // silent.
    checkSilence();
    const Clock::time_point now = Clock::now();
    for (auto& [slot, remote] : remotes) {
        if (!remote.connected) {
            continue;
        }
        // The host passes what came in on at once: the others wait for it.
        if (running() && remote.id &&
            ((hosting && fresh) || now - remote.lastInputsSent >= config.resendInterval)) {
            sendInputs(slot, remote);
        }
        // Pings keep a quiet connection alive: a decoded ping or reply refreshes lastHeard on the
        // side that gets it.
        if (now - remote.lastPing >= config.pingInterval) {
            remote.lastPing = now;
            send(slot, remote, Ping{millis(), false});
        }
    }
    link->flush();
}

void NetSession::handle(NetLink::Event& event)
{
    switch (event.type) {
    case NetLink::Event::Type::Connected: {
        Remote& remote = remotes[event.peer];
        // The host may see a slot again after its old peer has gone, so it starts with a fresh
        // Remote. The joining side must keep the entry join() made, since that one marks the inbox
        // as coming from the host.
        if (hosting) {
            remote = Remote{};
        }
        remote.connected = true;
        remote.connectedAt = remote.lastHeard = remote.lastPing = Clock::now();
        if (!hosting) {
            send(event.peer, remote, JoinRequest{config.gameVersion, config.dataHash, config.players});
        }
        break;
    }
    case NetLink::Event::Type::Disconnected:
        gone(event.peer);
        break;
    case NetLink::Event::Type::Received: {
        auto found = remotes.find(event.peer);
        // A remote that was refused stays in the map, no longer connected, until its Disconnected
        // event; its packets are ignored meanwhile.
        if (found == remotes.end() || !found->second.connected) {
            break;
        }
        Remote& remote = found->second;
        std::optional<Message> message = decodePacket(event.data.data(), event.data.size(), remote.inbox);
        if (message) {
            // Only a packet that decodes counts as a sign of life. The time has to be set before
            // the message is handled, because a Leave erases this remote and the reference with
            // it.
            remote.lastHeard = Clock::now();
            handleMessage(event.peer, remote, *message);
        }
        break;
    }
    }
}

void NetSession::handleMessage(std::size_t slot, Remote& remote, Message& message)
{
    std::visit(Overloaded{
                   [&](const JoinRequest& m) { handleJoin(slot, remote, m); },
                   [&](const JoinAccept& m) {
                       self = m.peer;
                       remote.inbox.joined = true;
                       // From here on the host counts as joined, which the loops that send inputs
                       // and checksums ask for.
                       remote.id = 0;
                       events.push_back({SessionEvent::Kind::Joined, m.peer, 0, {}});
                       print((Format("Joined the match as machine {0}") << int(m.peer)).str());
                   },
                   [&](const JoinRefuse& m) {
                       events.push_back({SessionEvent::Kind::Refused, 0, 0, m.reason});
                       print((Format("The host refused to let us join: {0}") << describe(m.reason)).str());
                       remote.connected = false;
                       link->disconnect(slot);
                       // Set now so that the Disconnected event still to come does not report
                       // HostLost on top of the refusal.
                       lost = true;
                   },
                   [&](const PlayersList& m) {
                       roster = m;
                       events.push_back({SessionEvent::Kind::PlayersChanged, 0, 0, {}});
                   },
                   [&](const MatchStart& m) { handleMatchStart(m); },
                   [&](const StepInputs& m) { handleInputs(remote, m); },
                   [&](const ChecksumReport& m) { handleChecksum(remote, m); },
                   [&](const PeerLeft& m) { handlePeerLeft(m); },
                   [&](const Leave&) {
                       // gone() erases the entry that remote refers to, so nothing may use it
                       // afterwards.
                       link->disconnect(slot);
                       gone(slot);
                   },
                   [&](const Ping& m) {
                       if (!m.reply) {
                           send(slot, remote, Ping{m.stamp, true});
                       } else {
                           // The stamp is our own and comes back unchanged, so the two clocks need
                           // not agree: sent at 1200 and back at 1245 gives 45 ms. Unsigned
                           // subtraction keeps this right when millis() wraps.
                           lastRoundTrip = millis() - m.stamp;
                       }
                   },
               },
               message);
}

void NetSession::handleJoin(std::size_t slot, Remote& remote, const JoinRequest& request)
{
    ++joinRequests;
    const Clock::time_point now = Clock::now();
    // Join requests draw on a bucket of tokens that refills with time. At 2 joins per second and a
    // burst of 4, an empty bucket holds 1 token after half a second and is full after two seconds.
    joinTokens =
        std::min(config.joinBurst, joinTokens + std::chrono::duration<double>(now - lastRefill).count() *
                                                    config.joinsPerSecond);
    lastRefill = now;
    if (joinTokens < 1.0) {
        ++joinsRateLimited;
        refuse(slot, remote, RefuseReason::Busy);
        return;
    }
    // The token is spent before the request is looked at, so one refused below costs as much as
    // one accepted.
    joinTokens -= 1.0;
    if (request.gameVersion != config.gameVersion) {
        refuse(slot, remote, RefuseReason::VersionMismatch);
    } else if (request.dataHash != config.dataHash) {
        refuse(slot, remote, RefuseReason::DataMismatch);
    } else if (running()) {
        refuse(slot, remote, RefuseReason::MatchRunning);
    } else if (roster.players.size() + request.players.size() > MAX_FIGHTERS || nextPeer >= MAX_PEERS) {
        refuse(slot, remote, RefuseReason::Full);
    } else {
        // The id is set before broadcastPlayers(), so the newcomer gets the list too. Ids only
        // count up: that of a machine that left is not given to another.
        remote.id = nextPeer++;
        remote.players = request.players;
        remote.inbox.joined = true;
        send(slot, remote, JoinAccept{*remote.id});
        for (const PlayerInfo& player : request.players) {
            roster.players.push_back({*remote.id, player});
        }
        print((Format("Machine {0} joined: {1}") << int(*remote.id) << names(request.players)).str());
        broadcastPlayers();
        events.push_back({SessionEvent::Kind::PlayersChanged, *remote.id, 0, {}});
    }
}

void NetSession::refuse(std::size_t slot, Remote& remote, RefuseReason reason)
{
    send(slot, remote, JoinRefuse{reason});
    // The link closes only after what is queued, so the refusal still goes out first.
    link->disconnect(slot);
    // Whatever else it says is not listened to.
    remote.connected = false;
}

bool NetSession::startMatch(std::uint64_t seed, const std::string& settings)
{
    if (!hosting || running() || roster.players.empty()) {
        return false;
    }
    MatchStart start;
    start.seed = seed;
    start.inputDelay = static_cast<std::uint8_t>(config.inputDelay);
    start.settings = settings.substr(0, MAX_SETTINGS_BYTES);
    std::map<PeerId, std::uint8_t> locals;
    for (const PeerPlayer& entry : roster.players) {
        // Each fighter is named by its machine and its number among that machine's players: a
        // roster of machines 0, 0, 1 gives 0/0, 0/1, 1/0. The position in this list is the
        // fighter's index in the Lockstep.
        start.order.push_back({entry.peer, locals[entry.peer]++});
    }
    for (auto& [slot, remote] : remotes) {
        if (remote.connected && remote.id) {
            send(slot, remote, start);
        }
    }
    beginMatch(start);
    link->flush();
    return true;
}

void NetSession::handleMatchStart(const MatchStart& start)
{
    // A repeated start is ignored, since a new Lockstep would forget the presses gathered so far.
    if (!running()) {
        beginMatch(start);
    }
}

void NetSession::beginMatch(const MatchStart& start)
{
    // Has to come before fightersOf() below, which reads the order from here.
    started = start;
    std::vector<std::size_t> local;
    // Sorts our fighters by their local number, because step() takes its presses in that order. If
    // we are machine 1 and the order is 1/1, 0/0, 1/0, the list becomes 2, 0.
    for (std::uint8_t k = 0; k < MAX_FIGHTERS; ++k) {
        for (std::size_t fighter = 0; fighter < start.order.size(); ++fighter) {
            if (start.order[fighter].peer == self && start.order[fighter].local == k) {
                local.push_back(fighter);
            }
        }
    }
    lockstep = std::make_unique<Lockstep>(start.order.size(), local, start.inputDelay);
    for (auto& [slot, remote] : remotes) {
        if (remote.id) {
            // A joining machine leaves the list empty: it takes inputs for all fighters from the
            // host and tells its own apart by isLocal().
            remote.fighters = hosting ? fightersOf(*remote.id) : std::vector<std::size_t>{};
        }
    }
    events.push_back({SessionEvent::Kind::MatchStarted, 0, 0, {}});
    print((Format("The match starts: {0} fighters, input delay {1} steps")
           << start.order.size() << int(start.inputDelay))
              .str());
}

std::vector<std::size_t> NetSession::fightersOf(PeerId peer) const
{
    std::vector<std::size_t> fighters;
    if (started) {
        for (std::size_t fighter = 0; fighter < started->order.size(); ++fighter) {
            if (started->order[fighter].peer == peer) {
                fighters.push_back(fighter);
            }
        }
    }
    return fighters;
}

void NetSession::handleInputs(Remote& remote, const StepInputs& inputs)
{
    if (!running()) {
        // Inputs can overtake the start on its own channel; they come again.
        return;
    }
    // Input packets can arrive out of order, so an older one must not move the mark back.
    remote.theirComplete = std::max(remote.theirComplete, inputs.complete);
    for (const InputRun& run : inputs.runs) {
        // A machine speaks for its own fighters only; the host for everyone's.
        const bool owned = hosting ? std::find(remote.fighters.begin(), remote.fighters.end(), run.fighter) !=
                                         remote.fighters.end()
                                   : run.fighter < lockstep->fighters();
        if (!owned) {
            ++refusedInputs;
            continue;
        }
        // A run covers consecutive steps: first 40 with three presses means steps 40, 41 and 42.
        // Steps we already have do no harm, as receive() accepts a repeat with the same presses.
        for (std::size_t k = 0; k < run.presses.size(); ++k) {
            lockstep->receive(run.fighter, run.first + static_cast<std::uint32_t>(k), run.presses[k]);
        }
    }
}

void NetSession::handlePeerLeft(const PeerLeft& left)
{
    if (!running() || left.peer == self) {
        return;
    }
    for (std::size_t fighter : fightersOf(left.peer)) {
        lockstep->endFighter(fighter, left.from);
    }
    events.push_back({SessionEvent::Kind::PeerLeft, left.peer, left.from, {}});
    print((Format("Machine {0} left: its fighters stand still from step {1}") << int(left.peer) << left.from)
              .str());
}

void NetSession::gone(std::size_t slot)
{
    auto found = remotes.find(slot);
    if (found == remotes.end()) {
        return;
    }
    // Taken out of the map first, so the messages sent below skip this machine and a second call
    // for the same slot finds nothing. A Leave followed by the Disconnected event thus counts
    // once.
    Remote remote = std::move(found->second);
    remotes.erase(found);
    for (std::size_t kind = 0; kind < DROP_KINDS; ++kind) {
        // Kept beyond the remote's life, so that the totals in stats() do not shrink when it goes.
        pastDrops.counts[kind] += remote.inbox.dropped.counts[kind];
    }
    if (!hosting) {
        if (!lost) {
            lost = true;
            events.push_back({SessionEvent::Kind::HostLost, 0, 0, {}});
            print("The connection to the host is lost");
        }
        return;
    }
    // Without an id it never joined: it has no players and the others have not heard of it.
    if (!remote.id) {
        return;
    }
    const PeerId peer = *remote.id;
    if (running()) {
        // Everyone cuts his presses where the host holds them all: the others
        // only ever had them from the host, so nobody has run a step past it.
        const std::uint32_t from = lockstep->completeUntil(remote.fighters);
        for (std::size_t fighter : remote.fighters) {
            lockstep->endFighter(fighter, from);
        }
        const PeerLeft left{peer, from};
        for (auto& [other, rest] : remotes) {
            if (rest.connected && rest.id) {
                send(other, rest, left);
            }
        }
        events.push_back({SessionEvent::Kind::PeerLeft, peer, from, {}});
        print(
            (Format("Machine {0} left: its fighters stand still from step {1}") << int(peer) << from).str());
    } else {
        auto& list = roster.players;
        list.erase(
            std::remove_if(list.begin(), list.end(), [&](const PeerPlayer& p) { return p.peer == peer; }),
            list.end());
        print((Format("Machine {0} left: {1}") << int(peer) << names(remote.players)).str());
        broadcastPlayers();
        events.push_back({SessionEvent::Kind::PlayersChanged, peer, 0, {}});
    }
}

void NetSession::broadcastPlayers()
{
    for (auto& [slot, remote] : remotes) {
        if (remote.connected && remote.id) {
            send(slot, remote, roster);
        }
    }
}

void NetSession::checkSilence()
{
    const Clock::time_point now = Clock::now();
    // Collected first, because gone() erases from the map being walked. The joining side is also
    // timed while not yet connected; the host additionally gives up on a connection that never
    // asks to join.
    std::vector<std::size_t> silent;
    for (const auto& [slot, remote] : remotes) {
        const bool mute = (remote.connected || !hosting) && now - remote.lastHeard > config.silenceTimeout;
        const bool idle =
            hosting && remote.connected && !remote.id && now - remote.connectedAt > config.joinTimeout;
        if (mute || idle) {
            silent.push_back(slot);
        }
    }
    for (std::size_t slot : silent) {
        link->drop(slot);
        gone(slot);
    }
}

std::optional<std::vector<Presses>> NetSession::step(const std::vector<Presses>& localPresses)
{
    if (!running() || lost) {
        return std::nullopt;
    }
    // While a step waits for others, further calls submit nothing and their presses are not used;
    // service() repeats the inputs meanwhile. An empty result means the game must not advance.
    if (lockstep->submitLocal(localPresses)) {
        sendAllInputs();
        link->flush();
    }
    return lockstep->take();
}

void NetSession::sendAllInputs()
{
    for (auto& [slot, remote] : remotes) {
        if (remote.connected && remote.id) {
            sendInputs(slot, remote);
        }
    }
}

void NetSession::sendInputs(std::size_t slot, Remote& remote)
{
    // One packet both acknowledges and delivers. The fighters are split into those whose presses
    // come from the other side and those we supply, which for the host includes the fighters of
    // the remaining machines.
    StepInputs inputs;
    std::vector<std::size_t> theirs;
    std::vector<std::size_t> ours;
    for (std::size_t fighter = 0; fighter < lockstep->fighters(); ++fighter) {
        const bool theirOwn = hosting ? std::find(remote.fighters.begin(), remote.fighters.end(), fighter) !=
                                            remote.fighters.end()
                                      : !lockstep->isLocal(fighter);
        (theirOwn ? theirs : ours).push_back(fighter);
    }
    // Tells the other side the first step we still lack from it, which becomes its theirComplete
    // and the start of its next runs.
    inputs.complete = lockstep->completeUntil(theirs);
    // Everything from what they lack on, as far as one packet carries: a
    // packet lost is made good by the next.
    const std::uint32_t start = std::max(remote.theirComplete, lockstep->delay());
    for (std::size_t fighter : ours) {
        InputRun run;
        run.fighter = static_cast<std::uint8_t>(fighter);
        run.first = start;
        const std::uint32_t end =
            lockstep->endOf(fighter).value_or(std::numeric_limits<std::uint32_t>::max());
        // With their mark at 40 and our presses known up to step 44, the run carries the five
        // steps 40 to 44. It stops at a fighter's end, since presses() answers with empty presses
        // for each step after it and would fill the packet.
        for (std::uint32_t s = start; s < end && run.presses.size() < MAX_RUN_STEPS; ++s) {
            const std::optional<Presses> presses = lockstep->presses(fighter, s);
            if (!presses) {
                break;
            }
            run.presses.push_back(*presses);
        }
        if (!run.presses.empty()) {
            inputs.runs.push_back(std::move(run));
        }
    }
    remote.lastInputsSent = Clock::now();
    // Sent even without runs, because the acknowledgement alone lets the other side move on.
    send(slot, remote, inputs);
}

void NetSession::send(std::size_t slot, Remote& remote, const Message& message)
{
    link->send(slot, channelOf(message), encodePacket(message, remote.outbox));
}

void NetSession::reportChecksum(std::uint32_t step, std::uint64_t sum)
{
    ownSums[step] = sum;
    // The map is ordered by step, so the lowest steps go first.
    while (ownSums.size() > KEPT_SUMS) {
        ownSums.erase(ownSums.begin());
    }
    for (auto& [slot, remote] : remotes) {
        if (remote.connected && remote.id) {
            send(slot, remote, ChecksumReport{step, sum});
        }
    }
    // Reports that came before we reached this step are settled now. Our own sum has to be stored
    // before this, because compare() reads it from ownSums.
    for (auto it = theirSums.begin(); it != theirSums.end();) {
        if (it->first.first == step) {
            compare(it->first.second, step, it->second);
            it = theirSums.erase(it);
        } else {
            ++it;
        }
    }
}

void NetSession::handleChecksum(Remote& remote, const ChecksumReport& report)
{
    const PeerId peer = remote.id.value_or(0);
    if (ownSums.count(report.step) != 0) {
        // A report for a step we have is compared at once and one beyond our latest step waits.
        // With 300 as our latest, 360 is kept, while 240, if no longer held, is dropped.
        compare(peer, report.step, report.sum);
    } else if (ownSums.empty() || report.step > ownSums.rbegin()->first) {
        theirSums[{report.step, peer}] = report.sum;
        while (theirSums.size() > KEPT_SUMS) {
            theirSums.erase(theirSums.begin());
        }
    }
}

// The step must be in ownSums: indexing a missing one would add a sum of 0 and compare with that.
void NetSession::compare(PeerId peer, std::uint32_t step, std::uint64_t theirs)
{
    if (ownSums[step] != theirs) {
        ++desyncs;
        events.push_back({SessionEvent::Kind::Desync, peer, step, {}});
        print((Format("Machine {0} is out of step with this one at step {1}") << int(peer) << step).str());
    }
}

// Can be called again, as the destructor does: the second time there are no remotes left to say
// goodbye to.
void NetSession::leave()
{
    for (auto& [slot, remote] : remotes) {
        if (remote.connected) {
            send(slot, remote, Leave{});
            link->disconnect(slot);
        }
    }
    // Sends the goodbyes now, since no further service() call may follow.
    link->flush();
    remotes.clear();
    lockstep.reset();
}

std::vector<SessionEvent> NetSession::takeEvents()
{
    std::vector<SessionEvent> taken;
    // The swap leaves the queue empty, so each event is handed out once.
    taken.swap(events);
    return taken;
}

SessionStats NetSession::stats() const
{
    SessionStats out;
    out.stalls = lockstep ? lockstep->stalls() : 0;
    out.desyncs = desyncs;
    out.dropped = pastDrops;
    for (const auto& [slot, remote] : remotes) {
        for (std::size_t kind = 0; kind < DROP_KINDS; ++kind) {
            out.dropped.counts[kind] += remote.inbox.dropped.counts[kind];
        }
        out.roundTripMs = std::max(out.roundTripMs, link->roundTrip(slot));
    }
    // Adds runs for fighters the sender does not own to the presses the Lockstep refused. The
    // Lockstep's share is gone once leave() has destroyed it.
    out.refusedInputs = refusedInputs + (lockstep ? lockstep->refused() : 0);
    out.joinRequests = joinRequests;
    out.joinsRateLimited = joinsRateLimited;
    out.serviceCalls = serviceCalls;
    out.mostEventsInOneService = mostEvents;
    out.bytesSent = link->bytesSent();
    out.bytesReceived = link->bytesReceived();
    out.datagramsReceived = link->datagramsReceived();
    // The last answered ping takes the place of ENet's largest estimate; while it is 0 the
    // estimate stands.
    if (lastRoundTrip != 0) {
        out.roundTripMs = lastRoundTrip;
    }
    return out;
}

std::uint32_t NetSession::millis() const
{
    // Counted from the session's birth, so 32 bits last about 49 days before they wrap.
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - birth).count());
}

void NetSession::print(const std::string& line)
{
    if (config.log != nullptr) {
        config.log->printLine(line);
    }
}

} // namespace Korvo::Net
