#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// What machines playing one match say to each other. Every packet is a small
// header (a magic, the kind, a sequence number) and a body of fixed-width
// little-endian fields; texts carry a one-byte length. Everything a packet can
// hold is capped here, so that nothing read from the network decides how much
// memory the game takes.
namespace Korvo::Net {

// Raised whenever a packet's layout changes: machines of different layouts
// refuse each other by the game version they send.
constexpr std::uint8_t PROTOCOL_VERSION = 1;

// A whole match holds at most fifteen fighters, so does one machine.
constexpr std::size_t MAX_FIGHTERS = 15;
constexpr std::size_t MAX_PEERS = MAX_FIGHTERS;
constexpr std::size_t MAX_NAME_BYTES = 32;
constexpr std::size_t MAX_VERSION_BYTES = 16;
constexpr std::size_t MAX_SETTINGS_BYTES = 1024;
// The steps of one fighter repeated in one inputs packet: the redundancy that
// lets a lost packet cost nothing, and a bound on a packet's size.
constexpr std::size_t MAX_RUN_STEPS = 32;
constexpr std::uint8_t MAX_INPUT_DELAY = 64;
// Larger than any packet this protocol makes; anything bigger is refused unread.
constexpr std::size_t MAX_PACKET_BYTES = 1200;
constexpr std::size_t HEADER_BYTES = 7;

// A fighter's controls in one step: one bit each for left, right, up, down,
// shoot, pick and status, room for more.
using Presses = std::uint16_t;

// Machines are numbered by the host: 0 is the host itself, the others in the
// order they joined.
using PeerId = std::uint8_t;

struct PlayerInfo
{
    std::string name;
    std::string skin;
    bool operator==(const PlayerInfo& other) const { return name == other.name && skin == other.skin; }
};

struct JoinRequest
{
    std::string gameVersion;
    std::uint64_t dataHash = 0;
    std::vector<PlayerInfo> players;
    bool operator==(const JoinRequest& o) const
    {
        return gameVersion == o.gameVersion && dataHash == o.dataHash && players == o.players;
    }
};

struct JoinAccept
{
    PeerId peer = 0;
    bool operator==(const JoinAccept& o) const { return peer == o.peer; }
};

enum class RefuseReason : std::uint8_t
{
    VersionMismatch = 1,
    DataMismatch = 2,
    Full = 3,
    MatchRunning = 4,
    Busy = 5,
};
constexpr std::uint8_t LAST_REFUSE_REASON = 5;

const char* describe(RefuseReason reason);

// What of a name travels: its well-formed characters but control characters,
// as many as fit in maxBytes without cutting one.
std::string clipText(const std::string& text, std::size_t maxBytes);

struct JoinRefuse
{
    RefuseReason reason = RefuseReason::Full;
    bool operator==(const JoinRefuse& o) const { return reason == o.reason; }
};

struct PeerPlayer
{
    PeerId peer = 0;
    PlayerInfo player;
    bool operator==(const PeerPlayer& o) const { return peer == o.peer && player == o.player; }
};

// Everyone in the match so far, in the host's order.
struct PlayersList
{
    std::vector<PeerPlayer> players;
    bool operator==(const PlayersList& o) const { return players == o.players; }
};

// Fighter i of the match is local player `local` of machine `peer`.
struct FighterSlot
{
    PeerId peer = 0;
    std::uint8_t local = 0;
    bool operator==(const FighterSlot& o) const { return peer == o.peer && local == o.local; }
};

// Every machine must hold its presses back by the same number of steps, so
// the host's delay travels with the start.
struct MatchStart
{
    std::uint64_t seed = 0;
    std::uint8_t inputDelay = 0;
    std::string settings;
    std::vector<FighterSlot> order;
    bool operator==(const MatchStart& o) const
    {
        return seed == o.seed && inputDelay == o.inputDelay && settings == o.settings && order == o.order;
    }
};

// The presses of one fighter for the steps first, first + 1, ...
struct InputRun
{
    std::uint8_t fighter = 0;
    std::uint32_t first = 0;
    std::vector<Presses> presses;
    bool operator==(const InputRun& o) const
    {
        return fighter == o.fighter && first == o.first && presses == o.presses;
    }
};

// complete: the sender holds every input the receiver owes it for all steps
// before this one, so the receiver repeats nothing older.
struct StepInputs
{
    std::uint32_t complete = 0;
    std::vector<InputRun> runs;
    bool operator==(const StepInputs& o) const { return complete == o.complete && runs == o.runs; }
};

struct ChecksumReport
{
    std::uint32_t step = 0;
    std::uint64_t sum = 0;
    bool operator==(const ChecksumReport& o) const { return step == o.step && sum == o.sum; }
};

// The host's word that a machine is gone: its fighters stand still from step
// `from` on, on every machine alike.
struct PeerLeft
{
    PeerId peer = 0;
    std::uint32_t from = 0;
    bool operator==(const PeerLeft& o) const { return peer == o.peer && from == o.from; }
};

struct Leave
{
    bool operator==(const Leave&) const { return true; }
};

struct Ping
{
    std::uint32_t stamp = 0;
    bool reply = false;
    bool operator==(const Ping& o) const { return stamp == o.stamp && reply == o.reply; }
};

using Message = std::variant<JoinRequest, JoinAccept, JoinRefuse, PlayersList, MatchStart, StepInputs,
                             ChecksumReport, PeerLeft, Leave, Ping>;

// Control messages go reliably and in order; inputs and pings do not wait for
// each other or for a lost packet. Each channel numbers its packets apart.
enum class Channel : std::uint8_t
{
    Control = 0,
    Stream = 1,
};
constexpr std::size_t CHANNELS = 2;

Channel channelOf(const Message& message);

// Why a packet was dropped; the counts are kept per sender.
enum class Drop : std::uint8_t
{
    Malformed,
    Oversized,
    Replayed,
    OutOfOrder,
    NotAllowed,
};
constexpr std::size_t DROP_KINDS = 5;

struct DropCounts
{
    std::array<std::uint64_t, DROP_KINDS> counts{};
    std::uint64_t operator[](Drop kind) const { return counts[static_cast<std::size_t>(kind)]; }
    std::uint64_t total() const;
};

// What the receiver knows of one sender: whether it speaks as the host or as
// a machine that joins, whether it has joined, the last sequence number of
// each channel and what has been dropped from it.
struct Inbox
{
    bool fromHost = false;
    bool joined = false;
    std::array<std::uint32_t, CHANNELS> lastSequence{};
    DropCounts dropped;
};

// The numbers the sender puts on its packets, one counter per channel.
struct Outbox
{
    std::array<std::uint32_t, CHANNELS> lastSequence{};
};

std::vector<std::uint8_t> encodePacket(const Message& message, Outbox& outbox);
// The same without numbering: for tests and tools that build packets by hand.
std::vector<std::uint8_t> encodePacket(const Message& message, std::uint32_t sequence);

// The one door of everything received: a packet that is malformed, too large,
// seen before, older than one already taken, or not a thing this sender may
// say in its state is counted in inbox.dropped and yields nothing. A packet
// taken moves the inbox's sequence on.
std::optional<Message> decodePacket(const std::uint8_t* data, std::size_t size, Inbox& inbox);

} // namespace Korvo::Net
