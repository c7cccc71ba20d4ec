// The seeds of the packet fuzzer (fuzz/corpus/net-packet/) are one packet of
// each kind as the game writes them: each must be taken by the fuzzer's
// feeder, and every input it once found faulty (tests/fixtures/fuzz/net-packet/)
// must now be taken or refused without a fault.
#include "support/NetPacketInput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Korvo::Testing::Fuzz {

namespace {

std::vector<std::string> filesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> contents;
    if (std::filesystem::is_directory(folder)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            contents.push_back(bytes.str());
        }
    }
    return contents;
}

TEST(NetPacketFuzz, SeedsAreTakenAndKeptFaultsAreHandled)
{
    const Scratch scratch;
    const auto seeds = filesIn(std::filesystem::path(KORVO_FIXTURES_DIR) / "../../fuzz/corpus/net-packet");
    ASSERT_GE(seeds.size(), 10u);
    for (const std::string& seed : seeds) {
        EXPECT_EQ(netPacket(scratch, seed), Outcome::Accepted);
        // The same packet with its last byte cut off is refused by everyone.
        EXPECT_EQ(netPacket(scratch, seed.substr(0, seed.size() - 1)), Outcome::Rejected);
    }
    for (const std::string& kept : filesIn(std::filesystem::path(KORVO_FIXTURES_DIR) / "fuzz/net-packet")) {
        EXPECT_NO_THROW(netPacket(scratch, kept));
    }
}

} // namespace

} // namespace Korvo::Testing::Fuzz
