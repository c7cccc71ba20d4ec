// How the shipped bots fare one against one with simple opponents they were
// never tuned against (tests/data/opponents): a wanderer, a chaser and a
// camper, on every shipped level with eight seeds, 120 s a round at most.
// It prints a table (won, lost, undecided; the worst levels; the guns the
// losses began with; where the bot lost without firing) and holds each
// pairing to a floor a little under today's share.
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
#include <iomanip>
#include <iostream>
#include <map>
#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::MatchFixture;

namespace {

// Seeds pick the starting places, the weapons and whether the level is mirrored.
constexpr unsigned SEEDS[] = {11, 23, 37, 41, 53, 67, 79, 97};
// A round still open after this long counts as undecided.
constexpr float ROUND_LIMIT = 120.0f;

struct Tally
{
    int wins = 0;
    int losses = 0;
    int undecided = 0;
    // Won without one hit: the opponent drowned or burnt on his own.
    int gifts = 0;
    // Lost without firing a single shot.
    int silentLosses = 0;
    // Where those were: "level/seed/gun".
    std::vector<std::string> silentWhere;
    // Losses by the gun the bot started the round with.
    std::map<std::string, int> lossesWith;

    int decided() const { return wins + losses; }

    Tally& operator+=(const Tally& other)
    {
        wins += other.wins;
        losses += other.losses;
        undecided += other.undecided;
        gifts += other.gifts;
        silentLosses += other.silentLosses;
        silentWhere.insert(silentWhere.end(), other.silentWhere.begin(), other.silentWhere.end());
        for (const auto& [weapon, count] : other.lossesWith) {
            lossesWith[weapon] += count;
        }
        return *this;
    }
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
            tally.silentWhere.push_back(level + "/" + std::to_string(seed) + "/" + weapon);
        }
        ++tally.lossesWith[weapon];
    } else {
        ++tally.undecided;
    }
}

struct Pairing
{
    const char* bot;
    const char* opponent;
    // The least share (per cent) of decided rounds the bot must win, and the
    // most rounds it may leave undecided: a little under what it reaches, so
    // that a change that makes it weaker shows.
    int minWinShare;
    int maxUndecided;
};

std::ostream& operator<<(std::ostream& out, const Pairing& p)
{
    return out << p.bot << "_" << p.opponent;
}

class BotStrengthTest : public testing::TestWithParam<Pairing>
{
};

} // namespace

// Every shipped level with every seed: seeded, the rounds play out the same
// every run, so the counts measure the bot and nothing else.
TEST_P(BotStrengthTest, WinsMostDecidedRoundsOnEveryShippedLevel)
{
    const Pairing& pairing = GetParam();
    const std::vector<std::string> levels = Testing::shippedLevels();
    ASSERT_GE(levels.size(), 10u);
    Tally total;
    std::map<std::string, Tally> byLevel;
    for (const std::string& level : levels) {
        for (unsigned seed : SEEDS) {
            Tally round;
            playRound(pairing.bot, pairing.opponent, level, seed, round);
            byLevel[level] += round;
            total += round;
        }
    }
    std::vector<std::string> worst = levels;
    std::stable_sort(worst.begin(), worst.end(), [&byLevel](const std::string& a, const std::string& b) {
        return byLevel[a].wins - byLevel[a].losses < byLevel[b].wins - byLevel[b].losses;
    });
    std::cout << std::left << std::setw(7) << pairing.bot << " vs " << std::setw(9) << pairing.opponent
              << " won " << total.wins << " lost " << total.losses << " undecided " << total.undecided
              << " (won without a hit " << total.gifts << ", lost without a shot " << total.silentLosses
              << "); worst:";
    for (std::size_t i = 0; i < 4 && i < worst.size(); ++i) {
        const Tally& t = byLevel[worst[i]];
        std::cout << " " << worst[i] << " " << t.wins << "-" << t.losses << "/" << t.undecided;
    }
    std::vector<std::pair<int, std::string>> guns;
    for (const auto& [weapon, count] : total.lossesWith) {
        guns.emplace_back(count, weapon);
    }
    std::sort(guns.rbegin(), guns.rend());
    std::cout << "; lost most with:";
    for (std::size_t i = 0; i < 4 && i < guns.size(); ++i) {
        std::cout << " " << guns[i].second << " " << guns[i].first;
    }
    std::cout << "\n  lost without a shot:";
    for (const std::string& where : total.silentWhere) {
        std::cout << " " << where;
    }
    std::cout << "\n";
    EXPECT_GE(total.wins * 100, total.decided() * pairing.minWinShare) << pairing;
    EXPECT_LE(total.undecided, pairing.maxUndecided) << pairing;
}

// Today's shares: Vilma 60, 55 and 62 per cent, Teodor 68, 50 and 68; at
// most one round in a hundred undecided.
INSTANTIATE_TEST_SUITE_P(AgainstSimpleOpponents, BotStrengthTest,
                         testing::Values(Pairing{"Vilma", "wanderer", 55, 5},
                                         Pairing{"Vilma", "chaser", 50, 5}, Pairing{"Vilma", "camper", 57, 5},
                                         Pairing{"Teodor", "wanderer", 63, 5},
                                         Pairing{"Teodor", "chaser", 45, 5},
                                         Pairing{"Teodor", "camper", 63, 5}),
                         [](const testing::TestParamInfo<Pairing>& pairing) {
                             return std::string(pairing.param.bot) + "_" + pairing.param.opponent;
                         });
