/*
 * Checks the packet format from both ends: messages go through encodePacket and back through
 * decodePacket, and packets laid out by hand show what the reader must drop. An Inbox holds the
 * receiver's side, namely who is speaking, whether the join is done, how far each channel's
 * sequence has come and what was dropped. Decoding changes it, so the order of calls on a shared
 * inbox matters. An Outbox does the numbering for the sender.
 */
#include "net/Protocol.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Korvo::Net {

namespace {

using Bytes = std::vector<std::uint8_t>;

// A packet written field by field, for the layouts the encoder never makes.
struct Raw
{
    Bytes bytes;

    // The header is seven bytes: two of magic, the kind, and the sequence in four. A body is added
    // by chaining the calls below.
    Raw(std::uint8_t kind, std::uint32_t sequence = 1) : bytes{'K', 'V', kind} { u32(sequence); }
    Raw& u8(std::uint8_t v)
    {
        bytes.push_back(v);
        return *this;
    }
    // Low byte first: 0x1234 becomes 34 12. The wider writers are built on this one, so 0x11223344
    // becomes 44 33 22 11.
    Raw& u16(std::uint16_t v) { return u8(v & 0xff).u8(v >> 8); }
    Raw& u32(std::uint32_t v) { return u16(v & 0xffff).u16(v >> 16); }
    Raw& u64(std::uint64_t v)
    {
        return u32(static_cast<std::uint32_t>(v)).u32(static_cast<std::uint32_t>(v >> 32));
    }
    // One length byte, then the bytes without a terminator. Keep s to 255 bytes, since a length of
    // 256 would be written as 0.
    Raw& text(const std::string& s)
    {
        u8(static_cast<std::uint8_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
};

// Counts up from 1 to PING = 10. The table of bad packets takes PING + 1 as its unknown kind, so a
// new kind has to be added here at the end and that case moved on.
enum KindByte : std::uint8_t
{
    JOIN_REQUEST = 1,
    JOIN_ACCEPT,
    JOIN_REFUSE,
    PLAYERS_LIST,
    MATCH_START,
    STEP_INPUTS,
    CHECKSUM,
    PEER_LEFT,
    LEAVE,
    PING,
};

// An inbox in which every kind is allowed from the sender it is meant for.
Inbox inboxFor(const Message& message)
{
    Inbox inbox;
    inbox.fromHost = !std::holds_alternative<JoinRequest>(message);
    // An accept or a refusal comes from the host while the join is still open, so these two need
    // fromHost without joined. A join request needs neither flag, the rest get both.
    inbox.joined = !std::holds_alternative<JoinRequest>(message) &&
                   !std::holds_alternative<JoinAccept>(message) &&
                   !std::holds_alternative<JoinRefuse>(message);
    return inbox;
}

// Empty when the packet was dropped. The inbox is changed either way: a drop is counted, and a
// packet taken moves its channel's sequence on.
std::optional<Message> decode(const Bytes& bytes, Inbox& inbox)
{
    return decodePacket(bytes.data(), bytes.size(), inbox);
}

// Holds the smallest and the largest form of several kinds, so the tests that loop over it also
// meet the limits. A new message kind belongs in this list.
std::vector<Message> everyKind()
{
    const std::string longName(MAX_NAME_BYTES, 'n');
    std::vector<PlayerInfo> full;
    for (std::size_t i = 0; i < MAX_FIGHTERS; ++i) {
        full.push_back({longName, "Skin" + std::to_string(i)});
    }
    std::vector<InputRun> runs;
    // Each fighter has a run of full length, with first steps above 2^31 and presses near 0xffff,
    // so a field read as signed or too narrow would not compare equal.
    for (std::uint8_t f = 0; f < MAX_FIGHTERS; ++f) {
        runs.push_back(
            {f, 4000000000u + f, std::vector<Presses>(MAX_RUN_STEPS, static_cast<Presses>(0xffff - f))});
    }
    // The settings made of zero bytes show that their length is counted and not found by a
    // terminator. The players of machines 0 and 3 show that machine numbers may have gaps.
    return {
        JoinRequest{"5.5.0", 0x0123456789abcdefULL, {{"Anna", "Fox"}, {"Bj\xc3\xb6rn", ""}}},
        JoinRequest{std::string(MAX_VERSION_BYTES, '9'), 0, full},
        JoinAccept{14},
        JoinRefuse{RefuseReason::VersionMismatch},
        JoinRefuse{RefuseReason::Busy},
        PlayersList{},
        PlayersList{{{0, {"Host", "Fox"}}, {3, {"Guest", "Owl"}}}},
        MatchStart{~0ULL, 8, "", {{0, 0}}},
        MatchStart{42, MAX_INPUT_DELAY, std::string(MAX_SETTINGS_BYTES, '\0'), {{0, 0}, {0, 1}, {2, 0}}},
        StepInputs{},
        StepInputs{123, runs},
        ChecksumReport{90, 0xfeedfacecafebeefULL},
        PeerLeft{7, 12345},
        Leave{},
        Ping{77, false},
        Ping{0xffffffffu, true},
    };
}

TEST(NetProtocol, EveryKindReadsBackAsWritten)
{
    for (const Message& message : everyKind()) {
        SCOPED_TRACE(message.index());
        // A new outbox and a new inbox for each message, so each packet has sequence 1 and meets a
        // receiver that has seen nothing.
        Outbox outbox;
        const Bytes bytes = encodePacket(message, outbox);
        // The full StepInputs and the full join request put this to the test: raising a limit on
        // fighters, names or run length can push them over.
        EXPECT_LE(bytes.size(), MAX_PACKET_BYTES);
        Inbox inbox = inboxFor(message);
        const std::optional<Message> back = decode(bytes, inbox);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, message);
        EXPECT_EQ(inbox.dropped.total(), 0u);
    }
}

TEST(NetProtocol, CutOrPaddedPacketsOfEveryKindAreMalformed)
{
    for (const Message& message : everyKind()) {
        SCOPED_TRACE(message.index());
        const Bytes whole = encodePacket(message, 1);
        // One byte too many must be refused as well as one too few. The whole packet has to be
        // smaller than MAX_PACKET_BYTES, or the padded one would count as oversized instead.
        Bytes padded = whole;
        padded.push_back(0);
        Inbox inbox = inboxFor(message);
        EXPECT_FALSE(decode(padded, inbox));
        // Tries each shorter length from the empty packet up, so a cut falls inside each field and
        // between them.
        for (std::size_t size = 0; size < whole.size(); ++size) {
            EXPECT_FALSE(
                decode(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)), inbox));
        }
        // One drop for each cut length and one for the padding: an accept of 8 bytes gives 8 + 1 =
        // 9.
        EXPECT_EQ(inbox.dropped[Drop::Malformed], whole.size() + 1);
        // The whole packet carries the same sequence 1 as the broken ones, so it is taken only if
        // none of them moved the sequence on.
        EXPECT_TRUE(decode(whole, inbox)) << "the inbox must not be spoilt by what it dropped";
    }
}

struct BadPacket
{
    const char* what;
    Bytes bytes;
    // The one counter that must go up; the total is checked too, so no other may.
    Drop expected;
};

TEST(NetProtocol, BadPacketsAreDroppedAndCounted)
{
    const std::string name33(MAX_NAME_BYTES + 1, 'x');
    // The loop writes as many players as the count byte says, so the packet is complete and the
    // limit is what it breaks.
    Raw sixteenPlayers = Raw(JOIN_REQUEST).text("5.5.0").u64(0).u8(MAX_FIGHTERS + 1);
    for (std::size_t i = 0; i <= MAX_FIGHTERS; ++i) {
        sixteenPlayers.text("a").text("b");
    }
    Raw manyRuns = Raw(STEP_INPUTS).u32(0).u8(MAX_FIGHTERS + 1);
    for (std::uint8_t f = 0; f <= MAX_FIGHTERS; ++f) {
        // The modulo keeps the fighter number in range: the last run is for fighter 0 again, not
        // for a fighter that does not exist.
        manyRuns.u8(f % MAX_FIGHTERS).u32(10).u8(1).u16(0);
    }
    // Here too the presses match the announced count, so the run is too long but not cut short.
    Raw longRun = Raw(STEP_INPUTS).u32(0).u8(1).u8(0).u32(10).u8(MAX_RUN_STEPS + 1);
    for (std::size_t i = 0; i <= MAX_RUN_STEPS; ++i) {
        longRun.u16(1);
    }
    // A correct ping apart from its second magic byte.
    Bytes wrongMagic = Raw(PING).u32(1).u8(0).bytes;
    wrongMagic[1] = 'X';
    // Lengths that lie are among these: nine players announced with one present, or a text of 20
    // bytes with one behind it. The run at 0xffffffff has one step, so the step after it would
    // wrap round to 0.
    const std::vector<BadPacket> table = {
        {"oversized", Bytes(MAX_PACKET_BYTES + 1, 'K'), Drop::Oversized},
        {"empty", {}, Drop::Malformed},
        {"short header", {'K', 'V', PING}, Drop::Malformed},
        {"wrong magic", wrongMagic, Drop::Malformed},
        {"kind 0", Raw(0).bytes, Drop::Malformed},
        {"unknown kind", Raw(PING + 1).bytes, Drop::Malformed},
        {"no players", Raw(JOIN_REQUEST).text("5.5.0").u64(0).u8(0).bytes, Drop::Malformed},
        {"sixteen players", sixteenPlayers.bytes, Drop::Malformed},
        {"a player count past the end",
         Raw(JOIN_REQUEST).text("5.5.0").u64(0).u8(9).text("a").text("b").bytes, Drop::Malformed},
        {"empty name", Raw(JOIN_REQUEST).text("5.5.0").u64(0).u8(1).text("").text("b").bytes,
         Drop::Malformed},
        {"long name", Raw(JOIN_REQUEST).text("5.5.0").u64(0).u8(1).text(name33).text("").bytes,
         Drop::Malformed},
        {"text longer than the packet", Raw(JOIN_REQUEST).text("5.5.0").u64(0).u8(1).u8(20).u8('a').bytes,
         Drop::Malformed},
        {"control character in a name",
         Raw(JOIN_REQUEST).text("5.5.0").u64(0).u8(1).text("a\nb").text("").bytes, Drop::Malformed},
        {"broken UTF-8 in a skin", Raw(JOIN_REQUEST).text("5.5.0").u64(0).u8(1).text("a").text("\xff").bytes,
         Drop::Malformed},
        {"empty version", Raw(JOIN_REQUEST).text("").u64(0).u8(1).text("a").text("").bytes, Drop::Malformed},
        {"accept as the host", Raw(JOIN_ACCEPT).u8(0).bytes, Drop::Malformed},
        {"accept past the last machine", Raw(JOIN_ACCEPT).u8(MAX_PEERS).bytes, Drop::Malformed},
        {"refuse without reason", Raw(JOIN_REFUSE).u8(0).bytes, Drop::Malformed},
        {"unknown reason", Raw(JOIN_REFUSE).u8(6).bytes, Drop::Malformed},
        {"player of machine 15", Raw(PLAYERS_LIST).u8(1).u8(MAX_PEERS).text("a").text("").bytes,
         Drop::Malformed},
        {"settings too long", Raw(MATCH_START).u64(1).u8(8).u16(MAX_SETTINGS_BYTES + 1).bytes,
         Drop::Malformed},
        {"delay too long", Raw(MATCH_START).u64(1).u8(MAX_INPUT_DELAY + 1).u16(0).u8(1).u8(0).u8(0).bytes,
         Drop::Malformed},
        {"no fighters", Raw(MATCH_START).u64(1).u8(8).u16(0).u8(0).bytes, Drop::Malformed},
        {"one fighter twice", Raw(MATCH_START).u64(1).u8(8).u16(0).u8(2).u8(1).u8(0).u8(1).u8(0).bytes,
         Drop::Malformed},
        {"fighter of machine 15", Raw(MATCH_START).u64(1).u8(8).u16(0).u8(1).u8(MAX_PEERS).u8(0).bytes,
         Drop::Malformed},
        {"sixteen runs", manyRuns.bytes, Drop::Malformed},
        {"fighter 15", Raw(STEP_INPUTS).u32(0).u8(1).u8(MAX_FIGHTERS).u32(10).u8(1).u16(0).bytes,
         Drop::Malformed},
        {"one fighter's run twice",
         Raw(STEP_INPUTS).u32(0).u8(2).u8(3).u32(10).u8(1).u16(0).u8(3).u32(11).u8(1).u16(0).bytes,
         Drop::Malformed},
        {"empty run", Raw(STEP_INPUTS).u32(0).u8(1).u8(0).u32(10).u8(0).bytes, Drop::Malformed},
        {"run too long", longRun.bytes, Drop::Malformed},
        {"run past the last step", Raw(STEP_INPUTS).u32(0).u8(1).u8(0).u32(0xffffffffu).u8(1).u16(0).bytes,
         Drop::Malformed},
        {"machine 0 left", Raw(PEER_LEFT).u8(0).u32(5).bytes, Drop::Malformed},
        {"ping neither asked nor answered", Raw(PING).u32(1).u8(2).bytes, Drop::Malformed},
    };
    for (const BadPacket& bad : table) {
        SCOPED_TRACE(bad.what);
        // The verdict must not depend on the sender. A join request from a joined machine would be
        // refused for its state even if well formed, yet a broken one has to be counted as
        // malformed.
        for (bool fromHost : {false, true}) {
            // A new inbox each time, so the counts below can be exact.
            Inbox inbox;
            inbox.fromHost = fromHost;
            inbox.joined = true;
            EXPECT_FALSE(decode(bad.bytes, inbox));
            EXPECT_EQ(inbox.dropped[bad.expected], 1u);
            EXPECT_EQ(inbox.dropped.total(), 1u);
        }
    }
}

TEST(NetProtocol, EachSideMaySayOnlyWhatItsStateAllows)
{
    struct Case
    {
        const char* what;
        Message message;
        bool fromHost;
        bool joined;
    };
    // The messages are well formed, with a fighter in each start and a machine other than 0 in the
    // departure, so that nothing but the sender and its state can refuse them.
    const std::vector<Case> refused = {
        {"inputs from a machine that has not joined", StepInputs{}, false, false},
        {"a checksum from a machine that has not joined", ChecksumReport{}, false, false},
        {"a second join request", JoinRequest{"v", 0, {{"a", ""}}}, false, true},
        {"a start from a machine", MatchStart{1, 8, "", {{0, 0}}}, false, true},
        {"a players list from a machine", PlayersList{}, false, true},
        {"a departure from a machine", PeerLeft{2, 3}, false, true},
        {"an accept from a machine", JoinAccept{1}, false, false},
        {"a join request from the host", JoinRequest{"v", 0, {{"a", ""}}}, true, false},
        {"a second accept", JoinAccept{1}, true, true},
        {"a start before the accept", MatchStart{1, 8, "", {{0, 0}}}, true, false},
        {"inputs before the accept", StepInputs{}, true, false},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        Inbox inbox;
        inbox.fromHost = c.fromHost;
        inbox.joined = c.joined;
        EXPECT_FALSE(decode(encodePacket(c.message, 1), inbox));
        EXPECT_EQ(inbox.dropped[Drop::NotAllowed], 1u);
    }
}

TEST(NetProtocol, ReplayedAndOlderPacketsAreDroppedPerChannel)
{
    // Shared by all the steps below, each of which depends on the sequence the one before has left
    // behind.
    Inbox inbox;
    inbox.fromHost = true;
    inbox.joined = true;
    const Message inputs = StepInputs{5, {}};
    const Message checksum = ChecksumReport{90, 1};

    // The first packet need not have sequence 1. After 5 is taken, 5 again counts as replayed,
    // while 4 and 0 count as out of order.
    EXPECT_TRUE(decode(encodePacket(inputs, 5), inbox));
    EXPECT_FALSE(decode(encodePacket(inputs, 5), inbox));
    EXPECT_FALSE(decode(encodePacket(inputs, 4), inbox));
    EXPECT_FALSE(decode(encodePacket(inputs, 0), inbox));
    // The control channel numbers its packets apart from the inputs.
    EXPECT_TRUE(decode(encodePacket(checksum, 1), inbox));
    // The jump from 5 to 9 is fine: packets lost on the way leave such gaps.
    EXPECT_TRUE(decode(encodePacket(inputs, 9), inbox));
    EXPECT_EQ(inbox.dropped[Drop::Replayed], 1u);
    EXPECT_EQ(inbox.dropped[Drop::OutOfOrder], 2u);

    // A packet dropped for its content does not move the sequence on.
    Bytes broken = encodePacket(inputs, 1000);
    broken.push_back(0);
    EXPECT_FALSE(decode(broken, inbox));
    // 10 follows 9. Had the broken packet with 1000 counted, this one would be refused as older.
    EXPECT_TRUE(decode(encodePacket(inputs, 10), inbox));
}

TEST(NetProtocol, OutboxNumbersEachChannelFromOne)
{
    Outbox outbox;
    Inbox inbox;
    inbox.fromHost = true;
    inbox.joined = true;
    // The ping goes out on the stream channel and the checksum on the control channel. With one
    // counter for both, the last sequence would be 6 and not 3.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(decode(encodePacket(Ping{1, false}, outbox), inbox));
        EXPECT_TRUE(decode(encodePacket(ChecksumReport{}, outbox), inbox));
    }
    EXPECT_EQ(outbox.lastSequence[static_cast<std::size_t>(Channel::Stream)], 3u);
    EXPECT_EQ(outbox.lastSequence[static_cast<std::size_t>(Channel::Control)], 3u);
}

} // namespace

} // namespace Korvo::Net

namespace Korvo::Net {

namespace {

TEST(NetProtocol, NamesAreWrittenAsTheOtherSideTakesThem)
{
    const std::string ring = "\xc3\xa5"; // two bytes
    // With a limit of 32 bytes, 31 letters and the two-byte character make 33. Cutting at 32 would
    // leave half a character, so the whole character goes and 31 bytes remain. With 30 letters it
    // fits exactly and stays. Control characters and bytes that are not UTF-8 are left out, and
    // the text around them closes up.
    const struct
    {
        std::string name;
        std::string sent;
    } cases[] = {
        {std::string(MAX_NAME_BYTES - 1, 'a') + ring, std::string(MAX_NAME_BYTES - 1, 'a')},
        {std::string(MAX_NAME_BYTES - 2, 'a') + ring, std::string(MAX_NAME_BYTES - 2, 'a') + ring},
        {"Tab\there\x7f", "Tabhere"},
        {"Br\xff"
         "oken",
         "Broken"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        Inbox inbox;
        // The same text serves as name and skin, so both fields are shown to be treated alike.
        const auto back = decode(encodePacket(JoinRequest{"v", 0, {{c.name, c.name}}}, 1), inbox);
        // The reader drops a request with a bad name as a whole, so the writer has to put names
        // right before they are sent.
        ASSERT_TRUE(back) << "the host would drop the request";
        const PlayerInfo& player = std::get<JoinRequest>(*back).players[0];
        EXPECT_EQ(player.name, c.sent);
        EXPECT_EQ(player.skin, c.sent);
    }
}

} // namespace

} // namespace Korvo::Net
