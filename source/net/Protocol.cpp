/*
 * Turns messages into little-endian packets and back, and drops packets that are broken, stale or
 * out of turn. encodePacket writes a header of magic, kind and sequence number, then has Encoder
 * append the body through a Writer. decodePacket reads the header with a Reader, lets readBody
 * check and fill the message, and then tests the sequence number and allowed() against the Inbox.
 * Encoder and readBody must agree field by field, since the packet carries no field names. Nothing
 * is remembered here between calls: sequence numbers and drop counts live in the caller's Outbox
 * and Inbox.
 */
#include "net/Protocol.h"

#include "base/Utf8.h"

#include <algorithm>
#include <limits>

namespace Korvo::Net {

namespace {

constexpr std::uint8_t MAGIC_0 = 'K';
constexpr std::uint8_t MAGIC_1 = 'V';

// The kinds on the wire, in the order of Message's alternatives plus one.
enum class Kind : std::uint8_t
{
    // encodePacket writes message.index() + 1 instead of naming these, so reordering Message's
    // alternatives without this list makes readBody parse one kind as another. Zero stays free and
    // is refused.
    JoinRequest = 1,
    JoinAccept,
    JoinRefuse,
    PlayersList,
    MatchStart,
    StepInputs,
    ChecksumReport,
    PeerLeft,
    Leave,
    Ping,
};
// Has to follow the last entry of Kind; decodePacket drops a higher kind before its body is read.
constexpr std::uint8_t LAST_KIND = static_cast<std::uint8_t>(Kind::Ping);

// Appends fields to a growing buffer without checking limits; Encoder cuts texts and lists to size
// before they get here.
class Writer
{
public:
    void u8(std::uint8_t value) { bytes.push_back(value); }
    void u16(std::uint16_t value) { put(value, 2); }
    void u32(std::uint32_t value) { put(value, 4); }
    void u64(std::uint64_t value) { put(value, 8); }
    // The length goes out as one byte, so a text must be no longer than 255 bytes, or the length
    // would wrap while all the bytes still followed.
    void text(const std::string& value)
    {
        u8(static_cast<std::uint8_t>(value.size()));
        bytes.insert(bytes.end(), value.begin(), value.end());
    }

    std::vector<std::uint8_t> bytes;

private:
    // Lowest byte first, whatever the machine's own order: 0x1234 as a u16 goes out as 34 12.
    // Reader::get puts it together the same way.
    void put(std::uint64_t value, int count)
    {
        for (int i = 0; i < count; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    }
};

// Reads fields off a packet; a read past the end sets `bad` and yields zeros,
// so a parser runs to its end without a check after every field.
class Reader
{
public:
    // Keeps pointers into the packet and copies nothing, so the bytes must outlive the Reader.
    Reader(const std::uint8_t* data, std::size_t size) : at(data), end(data + size) {}

    std::uint8_t u8() { return static_cast<std::uint8_t>(get(1)); }
    std::uint16_t u16() { return static_cast<std::uint16_t>(get(2)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(get(4)); }
    std::uint64_t u64() { return get(8); }
    std::string text(std::size_t minBytes, std::size_t maxBytes)
    {
        const std::size_t length = u8();
        // After an earlier failure u8() gives length 0, which passes here when minBytes is 0; the
        // empty text returned is then no sign of success, only `bad` is.
        if (length < minBytes || length > maxBytes || remaining() < length) {
            bad = true;
            return {};
        }
        std::string value(reinterpret_cast<const char*>(at), length);
        at += length;
        return value;
    }
    // Whether a count field asks for no more than cap items of itemBytes each
    // that the packet can still hold.
    bool fits(std::size_t count, std::size_t cap, std::size_t itemBytes)
    {
        // Testing the cap first keeps the product small. itemBytes need only be a lower bound for
        // an item, as the reads themselves are checked again. The result is also false when the
        // count itself lay past the end.
        if (count > cap || count * itemBytes > remaining()) {
            bad = true;
        }
        return !bad;
    }
    std::size_t remaining() const { return static_cast<std::size_t>(end - at); }
    // Bytes left over count as failure too, so a packet has to match its message's length exactly.
    bool finished() const { return !bad && at == end; }

    // Once set it is never cleared, and get() then stops moving, so one failed read spoils the
    // whole packet.
    bool bad = false;

private:
    std::uint64_t get(int count)
    {
        if (bad || remaining() < static_cast<std::size_t>(count)) {
            bad = true;
            return 0;
        }
        std::uint64_t value = 0;
        for (int i = 0; i < count; ++i) {
            // The cast widens the byte before the shift; as a plain int, shifting by 32 or more
            // for a u64 would be undefined.
            value |= static_cast<std::uint64_t>(at[i]) << (8 * i);
        }
        at += count;
        return value;
    }

    const std::uint8_t* at;
    const std::uint8_t* end;
};

// Names end up in the console and on screen: well-formed UTF-8 without
// control characters only.
bool printable(const std::string& text)
{
    // An empty text passes; where one is not wanted, the minimum given to Reader::text refuses it.
    for (std::size_t at = 0; at < text.size(); at += Utf8::characterSize(text, at)) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (!Utf8::wellFormed(text, at) || byte < 0x20 || byte == 0x7f) {
            return false;
        }
    }
    return true;
}

// A name needs at least one byte, while a skin may be empty.
bool readPlayer(Reader& in, PlayerInfo& player)
{
    player.name = in.text(1, MAX_NAME_BYTES);
    player.skin = in.text(0, MAX_NAME_BYTES);
    return !in.bad && printable(player.name) && printable(player.skin);
}

// Clips with the same limit and character rules that readPlayer checks, so what is left of a long
// or odd name doesn't cost the whole packet.
void writePlayer(Writer& out, const PlayerInfo& player)
{
    out.text(clipText(player.name, MAX_NAME_BYTES));
    out.text(clipText(player.skin, MAX_NAME_BYTES));
}

// std::visit picks the overload for the message held, so a new alternative in Message needs one
// here to compile. Lists are cut to the caps readBody enforces; entries beyond them are left out
// silently.
struct Encoder
{
    Writer& out;

    void operator()(const JoinRequest& m)
    {
        out.text(clipText(m.gameVersion, MAX_VERSION_BYTES));
        out.u64(m.dataHash);
        const std::size_t count = std::min(m.players.size(), MAX_FIGHTERS);
        out.u8(static_cast<std::uint8_t>(count));
        for (std::size_t i = 0; i < count; ++i) {
            writePlayer(out, m.players[i]);
        }
    }
    void operator()(const JoinAccept& m) { out.u8(m.peer); }
    void operator()(const JoinRefuse& m) { out.u8(static_cast<std::uint8_t>(m.reason)); }
    void operator()(const PlayersList& m)
    {
        const std::size_t count = std::min(m.players.size(), MAX_FIGHTERS);
        out.u8(static_cast<std::uint8_t>(count));
        for (std::size_t i = 0; i < count; ++i) {
            out.u8(m.players[i].peer);
            writePlayer(out, m.players[i].player);
        }
    }
    void operator()(const MatchStart& m)
    {
        out.u64(m.seed);
        out.u8(std::min(m.inputDelay, MAX_INPUT_DELAY));
        // Settings are cut by bytes and not cleaned as names are; their length takes two bytes,
        // unlike that of a text.
        const std::string settings = m.settings.substr(0, MAX_SETTINGS_BYTES);
        out.u16(static_cast<std::uint16_t>(settings.size()));
        out.bytes.insert(out.bytes.end(), settings.begin(), settings.end());
        const std::size_t count = std::min(m.order.size(), MAX_FIGHTERS);
        out.u8(static_cast<std::uint8_t>(count));
        for (std::size_t i = 0; i < count; ++i) {
            out.u8(m.order[i].peer);
            out.u8(m.order[i].local);
        }
    }
    void operator()(const StepInputs& m)
    {
        out.u32(m.complete);
        const std::size_t count = std::min(m.runs.size(), MAX_FIGHTERS);
        out.u8(static_cast<std::uint8_t>(count));
        for (std::size_t i = 0; i < count; ++i) {
            const InputRun& run = m.runs[i];
            // A long run loses its later steps, so what goes out still starts at `first` without a
            // gap.
            const std::size_t steps = std::min(run.presses.size(), MAX_RUN_STEPS);
            out.u8(run.fighter);
            out.u32(run.first);
            out.u8(static_cast<std::uint8_t>(steps));
            for (std::size_t s = 0; s < steps; ++s) {
                out.u16(run.presses[s]);
            }
        }
    }
    void operator()(const ChecksumReport& m)
    {
        out.u32(m.step);
        out.u64(m.sum);
    }
    void operator()(const PeerLeft& m)
    {
        out.u8(m.peer);
        out.u32(m.from);
    }
    void operator()(const Leave&) {}
    void operator()(const Ping& m)
    {
        out.u32(m.stamp);
        out.u8(m.reply ? 1 : 0);
    }
};

// Returns nothing when a value breaks a rule. Kinds without such a check, like ChecksumReport,
// come back filled with zeros from a short packet, so the caller must also ask in.finished()
// before using the result.
std::optional<Message> readBody(Kind kind, Reader& in)
{
    switch (kind) {
    case Kind::JoinRequest: {
        JoinRequest m;
        m.gameVersion = in.text(1, MAX_VERSION_BYTES);
        m.dataHash = in.u64();
        const std::size_t count = in.u8();
        // The count is checked before resize(), so a packet cannot make the list larger than its
        // own bytes and the cap allow.
        if (count == 0 || !in.fits(count, MAX_FIGHTERS, 2)) {
            return std::nullopt;
        }
        m.players.resize(count);
        for (PlayerInfo& player : m.players) {
            if (!readPlayer(in, player)) {
                return std::nullopt;
            }
        }
        if (!printable(m.gameVersion)) {
            return std::nullopt;
        }
        return m;
    }
    case Kind::JoinAccept: {
        JoinAccept m{in.u8()};
        // Joined machines are numbered from 1, so 0 is no valid answer; it is also what a read
        // past the end yields.
        if (m.peer == 0 || m.peer >= MAX_PEERS) {
            return std::nullopt;
        }
        return m;
    }
    case Kind::JoinRefuse: {
        const std::uint8_t reason = in.u8();
        // Checked before the cast, so that describe() and other users of the reason get a listed
        // value.
        if (reason == 0 || reason > LAST_REFUSE_REASON) {
            return std::nullopt;
        }
        return JoinRefuse{static_cast<RefuseReason>(reason)};
    }
    case Kind::PlayersList: {
        PlayersList m;
        const std::size_t count = in.u8();
        if (!in.fits(count, MAX_FIGHTERS, 3)) {
            return std::nullopt;
        }
        m.players.resize(count);
        for (PeerPlayer& entry : m.players) {
            entry.peer = in.u8();
            if (entry.peer >= MAX_PEERS || !readPlayer(in, entry.player)) {
                return std::nullopt;
            }
        }
        return m;
    }
    case Kind::MatchStart: {
        MatchStart m;
        m.seed = in.u64();
        m.inputDelay = in.u8();
        const std::size_t length = in.u16();
        if (m.inputDelay > MAX_INPUT_DELAY) {
            return std::nullopt;
        }
        if (!in.fits(length, MAX_SETTINGS_BYTES, 1)) {
            return std::nullopt;
        }
        m.settings.resize(length);
        for (char& c : m.settings) {
            c = static_cast<char>(in.u8());
        }
        const std::size_t count = in.u8();
        if (count == 0 || !in.fits(count, MAX_FIGHTERS, 2)) {
            return std::nullopt;
        }
        m.order.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            FighterSlot& slot = m.order[i];
            slot.peer = in.u8();
            slot.local = in.u8();
            // The search covers only the entries before i, since later ones are not read yet. With
            // slots (0,0), (1,0), (0,0) the third is found at index 0 instead of ending at index
            // 2, and the packet is refused.
            if (slot.peer >= MAX_PEERS || slot.local >= MAX_FIGHTERS ||
                std::find(m.order.begin(), m.order.begin() + static_cast<std::ptrdiff_t>(i), slot) !=
                    m.order.begin() + static_cast<std::ptrdiff_t>(i)) {
                return std::nullopt;
            }
        }
        return m;
    }
    case Kind::StepInputs: {
        StepInputs m;
        m.complete = in.u32();
        const std::size_t count = in.u8();
        if (!in.fits(count, MAX_FIGHTERS, 6)) {
            return std::nullopt;
        }
        m.runs.resize(count);
        std::array<bool, MAX_FIGHTERS> seen{};
        for (InputRun& run : m.runs) {
            run.fighter = in.u8();
            run.first = in.u32();
            const std::size_t steps = in.u8();
            // The range test must come before seen[] is indexed. The last test keeps first + steps
            // within 32 bits: with 8 steps, `first` may be at most 4294967287, so code adding the
            // two cannot wrap round to early steps.
            if (run.fighter >= MAX_FIGHTERS || seen[run.fighter] || steps == 0 ||
                !in.fits(steps, MAX_RUN_STEPS, 2) ||
                run.first > std::numeric_limits<std::uint32_t>::max() - steps) {
                return std::nullopt;
            }
            seen[run.fighter] = true;
            run.presses.resize(steps);
            for (Presses& presses : run.presses) {
                presses = in.u16();
            }
        }
        return m;
    }
    case Kind::ChecksumReport: {
        ChecksumReport m;
        m.step = in.u32();
        m.sum = in.u64();
        return m;
    }
    case Kind::PeerLeft: {
        PeerLeft m;
        m.peer = in.u8();
        m.from = in.u32();
        if (m.peer == 0 || m.peer >= MAX_PEERS) {
            return std::nullopt;
        }
        return m;
    }
    case Kind::Leave:
        return Leave{};
    case Kind::Ping: {
        Ping m;
        m.stamp = in.u32();
        const std::uint8_t reply = in.u8();
        if (reply > 1) {
            return std::nullopt;
        }
        m.reply = reply == 1;
        return m;
    }
    }
    return std::nullopt;
}

// What each side may say: the host speaks first of the match, the others ask
// to join, and nobody sends inputs or checksums before being part of it.
bool allowed(const Message& message, const Inbox& inbox)
{
    // Both flags are only read here; the owner of the Inbox must set them as the connection
    // advances, or proper messages are dropped as NotAllowed.
    const bool fromHost = inbox.fromHost;
    const bool joined = inbox.joined;
    return std::visit(
        [&](const auto& m) -> bool {
            using T = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<T, JoinRequest>) {
                return !fromHost && !joined;
            } else if constexpr (std::is_same_v<T, JoinAccept> || std::is_same_v<T, JoinRefuse>) {
                return fromHost && !joined;
            } else if constexpr (std::is_same_v<T, PlayersList> || std::is_same_v<T, MatchStart> ||
                                 std::is_same_v<T, PeerLeft>) {
                return fromHost && joined;
            } else if constexpr (std::is_same_v<T, StepInputs> || std::is_same_v<T, ChecksumReport>) {
                return joined;
            } else {
                // Leave and Ping pass at any time from either side. A new message type lands here
                // too unless it gets a branch above.
                return true;
            }
        },
        message);
}

} // namespace

// Skips malformed and control characters and stops at the first character that does not fit, so
// none is cut in half: "abé" is 4 bytes, and with maxBytes 3 it becomes "ab".
std::string clipText(const std::string& text, std::size_t maxBytes)
{
    std::string clean;
    for (std::size_t at = 0; at < text.size(); at += Utf8::characterSize(text, at)) {
        const std::size_t size = Utf8::characterSize(text, at);
        const auto byte = static_cast<unsigned char>(text[at]);
        if (!Utf8::wellFormed(text, at) || byte < 0x20 || byte == 0x7f) {
            continue;
        }
        if (clean.size() + size > maxBytes) {
            break;
        }
        clean.append(text, at, size);
    }
    return clean;
}

const char* describe(RefuseReason reason)
{
    switch (reason) {
    case RefuseReason::VersionMismatch:
        return "another game version";
    case RefuseReason::DataMismatch:
        return "other game data";
    case RefuseReason::Full:
        return "the match is full";
    case RefuseReason::MatchRunning:
        return "the match is running";
    case RefuseReason::Busy:
        return "the host is busy";
    }
    return "unknown";
}

// Each channel counts its own sequence numbers, so a late Control message is not taken for old
// because newer Stream packets overtook it.
Channel channelOf(const Message& message)
{
    return std::holds_alternative<StepInputs>(message) || std::holds_alternative<Ping>(message)
               ? Channel::Stream
               : Channel::Control;
}

std::uint64_t DropCounts::total() const
{
    std::uint64_t sum = 0;
    for (std::uint64_t count : counts) {
        sum += count;
    }
    return sum;
}

std::vector<std::uint8_t> encodePacket(const Message& message, std::uint32_t sequence)
{
    Writer out;
    out.u8(MAGIC_0);
    out.u8(MAGIC_1);
    out.u8(static_cast<std::uint8_t>(message.index() + 1));
    out.u32(sequence);
    std::visit(Encoder{out}, message);
    // A member is not moved on return by itself; without std::move the buffer would be copied.
    return std::move(out.bytes);
}

std::vector<std::uint8_t> encodePacket(const Message& message, Outbox& outbox)
{
    std::uint32_t& last = outbox.lastSequence[static_cast<std::size_t>(channelOf(message))];
    // Each call uses up a number, even if the packet is never sent. Gaps do no harm, as
    // decodePacket only asks for a higher number than the last.
    return encodePacket(message, ++last);
}

// Each refused packet raises exactly one drop count, that of the first test it fails. The size
// tests come before the data is touched.
std::optional<Message> decodePacket(const std::uint8_t* data, std::size_t size, Inbox& inbox)
{
    auto drop = [&](Drop kind) -> std::optional<Message> {
        ++inbox.dropped.counts[static_cast<std::size_t>(kind)];
        return std::nullopt;
    };
    if (size > MAX_PACKET_BYTES) {
        return drop(Drop::Oversized);
    }
    if (data == nullptr || size < HEADER_BYTES) {
        return drop(Drop::Malformed);
    }
    Reader in(data, size);
    const std::uint8_t magic0 = in.u8();
    const std::uint8_t magic1 = in.u8();
    const std::uint8_t kind = in.u8();
    const std::uint32_t sequence = in.u32();
    if (magic0 != MAGIC_0 || magic1 != MAGIC_1 || kind == 0 || kind > LAST_KIND) {
        return drop(Drop::Malformed);
    }
    std::optional<Message> message = readBody(static_cast<Kind>(kind), in);
    if (!message || !in.finished()) {
        return drop(Drop::Malformed);
    }
    std::uint32_t& last = inbox.lastSequence[static_cast<std::size_t>(channelOf(*message))];
    // With 7 as the last number taken, another 7 is Replayed, 5 is OutOfOrder and 9 goes on; if 9
    // is accepted, an 8 arriving later is dropped.
    if (sequence == last) {
        return drop(Drop::Replayed);
    }
    if (sequence < last) {
        return drop(Drop::OutOfOrder);
    }
    if (!allowed(*message, inbox)) {
        return drop(Drop::NotAllowed);
    }
    // Stored only after all tests, so a refused packet cannot push the number up and shut out good
    // ones that follow.
    last = sequence;
    return message;
}

} // namespace Korvo::Net
