// How the shipped bots fare one against one with simple opponents they were
// never tuned against (tests/data/opponents): a wanderer, a chaser and a
// camper, on every shipped level with eight seeds, 120 s a round at most.
// One test per level, so that CTest spreads the levels over the cores; each
// prints its rows (won, lost, undecided; the guns the losses began with;
// where the bot lost without firing), holds the level to a floor a little
// under today's wins and leaves its rows in a file. The summary, run after
// the levels, adds the rows up per pairing and holds each to its share.
#include "lua/LuaScriptLoader.h"
#include "match/Game.h"
#include "match/modes/DeathMatch.h"
#include "people/Person.h"
#include "people/PersonProfile.h"
#include "script/ScriptContext.h"
#include "script/ScriptManager.h"
#include "support/MatchFixture.h"
#include "support/ShippedGame.h"
#include "world/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::MatchFixture;

namespace {

// Seeds pick the starting places, the weapons and whether the level is mirrored.
constexpr unsigned SEEDS[] = {11, 23, 37, 41, 53, 67, 79, 97};
// A round still open after this long counts as undecided.
constexpr float ROUND_LIMIT = 120.0f;
// Where each level leaves its rows for the summary (in CTest's working folder).
const char* const ROWS_FOLDER = "bot-strength";

struct Pairing
{
    const char* bot;
    const char* opponent;
    // The least share (per cent) of decided rounds the bot must win over all
    // levels, a little under what it reaches, so that a change that makes
    // it weaker shows.
    int minWinShare;
};

// Today's shares: Vilma 65, 55 and 63 per cent, Teodor 64, 53 and 65.
constexpr Pairing PAIRINGS[] = {
    {"Vilma", "wanderer", 61},  {"Vilma", "chaser", 51},  {"Vilma", "camper", 59},
    {"Teodor", "wanderer", 60}, {"Teodor", "chaser", 49}, {"Teodor", "camper", 61},
};

// At most this share (per cent) of a pairing's rounds may stay undecided.
constexpr int MAX_UNDECIDED_SHARE = 5;

// Each level's least number of wins of its 6 x 8 rounds (today's, less
// two), and its most undecided rounds.
struct LevelFloor
{
    const char* level;
    int minWins;
    int maxUndecided;
};

constexpr LevelFloor LEVEL_FLOORS[] = {
    {"arena", 30, 2},     {"caverns", 22, 2}, {"colosseum", 34, 2}, {"desert", 26, 2},   {"fortress", 38, 2},
    {"garden", 24, 2},    {"harbour", 26, 2}, {"icecave", 32, 2},   {"keep", 27, 2},     {"lab", 25, 2},
    {"lavaworks", 23, 2}, {"meadow", 23, 2},  {"towers", 27, 2},    {"treetops", 27, 2},
};

struct Tally
{
    int wins = 0;
    int losses = 0;
    int undecided = 0;
    // Won without one hit: the opponent drowned or burnt on his own.
    int gifts = 0;
    // Lost without firing a single shot.
    int silentLosses = 0;
    // Where those were: "seed/gun".
    std::vector<std::string> silentWhere;
    // Losses by the gun the bot started the round with.
    std::map<std::string, int> lossesWith;

    int decided() const { return wins + losses; }
};

// One 1v1 round of a shipped bot (fighter 0) against an opponent profile.
void playRound(const std::string& bot, const std::string& opponent, const std::string& level, unsigned seed,
               Tally& tally)
{
    MatchFixture match(2, seed);
    Script::ScriptContext context{match.getConsole(), match.getService().sound, match.settings};
    Script::ScriptManager manager(context);
    manager.addLoader(std::make_unique<Script::LuaScriptLoader>(manager.getContext()));
    Testing::ShippedBots bots(manager);
    PersonProfile against(opponent, std::string(KORVO_OPPONENTS_DIR) + "/" + opponent + "/");
    against.loadScripts(manager);
    ASSERT_EQ(against.getScripts().size(), 1u) << opponent << match.log();
    match.person(0).profile = bot == "Vilma" ? &bots.vilma() : &bots.teodor();
    match.person(1).profile = &against;
    DeathMatch mode;
    match.start(mode, {match.writeFile("levels/" + level + ".json", Testing::shippedLevelForTests(level))});
    match.step();
    const std::string weapon = match.player(0).getWeapon().getName();
    const bool decided = match.runUntilDecided(ROUND_LIMIT);
    EXPECT_EQ(match.log().find("Script error"), std::string::npos) << level << "/" << seed << match.log();
    const bool botAlive = match.player(0).isAlive();
    const bool opponentAlive = match.player(1).isAlive();
    if (decided && botAlive && !opponentAlive) {
        ++tally.wins;
        tally.gifts += match.person(0).hits == 0 ? 1 : 0;
    } else if (decided && !botAlive) {
        ++tally.losses;
        if (match.person(0).shots == 0) {
            ++tally.silentLosses;
            tally.silentWhere.push_back(std::to_string(seed) + "/" + weapon);
        }
        ++tally.lossesWith[weapon];
    } else {
        ++tally.undecided;
    }
}

std::string rowsFile(const std::string& level)
{
    return std::string(ROWS_FOLDER) + "/" + level + ".txt";
}

class BotStrengthTest : public testing::TestWithParam<std::string>
{
};

} // namespace

// Seeded, the rounds play out the same every run, so the counts measure the
// bot and nothing else.
TEST_P(BotStrengthTest, WinsMostRoundsOnTheLevel)
{
    const std::string& level = GetParam();
    const LevelFloor* floor = nullptr;
    for (const LevelFloor& f : LEVEL_FLOORS) {
        if (level == f.level) {
            floor = &f;
        }
    }
    ASSERT_NE(floor, nullptr) << "no floor for the level " << level;
    std::ostringstream rows;
    int wins = 0;
    int undecided = 0;
    for (const Pairing& pairing : PAIRINGS) {
        Tally tally;
        for (unsigned seed : SEEDS) {
            playRound(pairing.bot, pairing.opponent, level, seed, tally);
        }
        wins += tally.wins;
        undecided += tally.undecided;
        std::cout << std::left << std::setw(10) << level << " " << std::setw(7) << pairing.bot << " vs "
                  << std::setw(9) << pairing.opponent << " won " << tally.wins << " lost " << tally.losses
                  << " undecided " << tally.undecided << " (won without a hit " << tally.gifts
                  << "); lost with:";
        for (const auto& [weapon, count] : tally.lossesWith) {
            std::cout << " " << weapon << " " << count;
        }
        std::cout << "; lost without a shot:";
        for (const std::string& where : tally.silentWhere) {
            std::cout << " " << where;
        }
        std::cout << "\n";
        rows << pairing.bot << " " << pairing.opponent << " " << tally.wins << " " << tally.losses << " "
             << tally.undecided << " " << tally.silentLosses << "\n";
    }
    std::filesystem::create_directories(ROWS_FOLDER);
    std::ofstream(rowsFile(level)) << rows.str();
    EXPECT_GE(wins, floor->minWins) << level;
    EXPECT_LE(undecided, floor->maxUndecided) << level;
}

INSTANTIATE_TEST_SUITE_P(AgainstSimpleOpponents, BotStrengthTest, testing::ValuesIn(Testing::shippedLevels()),
                         [](const testing::TestParamInfo<std::string>& level) { return level.param; });

// Every level's rows, written by this build of the test, added up per
// pairing: the table the bots are tuned by.
TEST(BotStrengthSummary, EachPairingWinsItsShareOverAllLevels)
{
    const auto built = std::filesystem::last_write_time("/proc/self/exe");
    std::map<std::string, Tally> total;
    for (const std::string& level : Testing::shippedLevels()) {
        const std::string file = rowsFile(level);
        ASSERT_TRUE(std::filesystem::exists(file))
            << level << " has not been played: run ctest -L botstrength";
        ASSERT_GE(std::filesystem::last_write_time(file), built) << level << " was played by an older build";
        std::ifstream in(file);
        std::string bot;
        std::string opponent;
        Tally row;
        while (in >> bot >> opponent >> row.wins >> row.losses >> row.undecided >> row.silentLosses) {
            Tally& sum = total[bot + " " + opponent];
            sum.wins += row.wins;
            sum.losses += row.losses;
            sum.undecided += row.undecided;
            sum.silentLosses += row.silentLosses;
        }
    }
    for (const Pairing& pairing : PAIRINGS) {
        const Tally& t = total[std::string(pairing.bot) + " " + pairing.opponent];
        const int rounds = t.decided() + t.undecided;
        std::cout << std::left << std::setw(7) << pairing.bot << " vs " << std::setw(9) << pairing.opponent
                  << " won " << t.wins << " lost " << t.losses << " undecided " << t.undecided << " ("
                  << (t.decided() > 0 ? t.wins * 100 / t.decided() : 0)
                  << " % of the decided; lost without a shot " << t.silentLosses << ")\n";
        EXPECT_GT(rounds, 0) << pairing.bot << " " << pairing.opponent;
        EXPECT_GE(t.wins * 100, t.decided() * pairing.minWinShare) << pairing.bot << " " << pairing.opponent;
        EXPECT_LE(t.undecided * 100, rounds * MAX_UNDECIDED_SHARE) << pairing.bot << " " << pairing.opponent;
    }
}
