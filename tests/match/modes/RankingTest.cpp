/*
 * Checks the order, figures and colours of the rankings that the deathmatch and team modes build.
 * Each test starts a match, writes chosen statistics into the persons, and then asks the mode for
 * its ranking. Points come out as wins + kills + assistances - penalties, and a team's figures are
 * the sums over its members.
 */
#include "match/modes/Ranking.h"
#include "match/modes/DeathMatch.h"
#include "match/modes/TeamDeathMatch.h"
#include "people/Person.h"
#include "support/MatchFixture.h"
#include "world/Player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::MatchFixture;

namespace {

const std::vector<std::string> ARENA = {
    "##########",
    "#........#",
    "#........#",
    "##########",
};

// The tests fill this by position, so the order of the fields matters: {1, 1, 2, 1, 900} means 1 +
// 1 + 2 - 1 = 3 points and 900 damage.
struct Stats
{
    std::int32_t wins;
    std::int32_t kills;
    std::int32_t assistances;
    std::int32_t penalties;
    std::int32_t totalDamage;
};

void give(Person& person, const Stats& stats)
{
    person.wins = stats.wins;
    person.kills = stats.kills;
    person.assistances = stats.assistances;
    person.penalties = stats.penalties;
    person.totalDamage = stats.totalDamage;
    // Deaths are derived from the kills so that they differ from them: 5 kills give 6 deaths, and
    // a ranking that mixed up the two would show.
    person.deaths = stats.kills + 1;
}

std::vector<std::string> names(const std::list<Ranking::Entry>& entries)
{
    std::vector<std::string> result;
    for (const Ranking::Entry& entry : entries) {
        result.push_back(entry.name);
    }
    return result;
}

} // namespace

TEST(RankingTest, PlayersRankByPointsThenWinsThenDamage)
{
    MatchFixture match(5);
    DeathMatch mode;
    match.start(mode, {match.addLevel("arena", ARENA)});
    // Points: 3, 3, 3, 5, -1.
    give(match.person(0), {1, 2, 0, 0, 500});
    give(match.person(1), {2, 1, 0, 0, 100});
    give(match.person(2), {1, 1, 2, 1, 900});
    give(match.person(3), {0, 5, 1, 1, 0});
    give(match.person(4), {0, 0, 0, 1, 9000});
    // Must come after give(), which would overwrite the penalty and the death that this kill adds.
    match.kill(4);

    // Fighters 1, 2 and 3 tie at 3 points. Fighter 2 leads them with two wins; the other two have
    // one each, so 900 damage puts fighter 3 before fighter 1. Fighter 5's 9000 damage cannot make
    // up for his missing points.
    const Ranking ranking = mode.getRanking(match.getGame().getPlayers());
    EXPECT_EQ(names(ranking.entries),
              (std::vector<std::string>{"fighter 4", "fighter 2", "fighter 3", "fighter 1", "fighter 5"}));
    const Ranking::Entry& first = ranking.entries.front();
    EXPECT_EQ(first.points, 5);
    EXPECT_EQ(first.kills, 5);
    EXPECT_EQ(first.deaths, 6);
    EXPECT_EQ(first.assistances, 1);
    EXPECT_EQ(first.penalties, 1);
    // A living fighter is written in yellow; the dead one at the end of the list is red.
    EXPECT_EQ(first.fontColor, Color(255, 255, 0, 255));
    EXPECT_EQ(first.bgColor, Color(0, 0, 255, 178));
    EXPECT_TRUE(first.entries.empty());
    // The dead fighter, killed by the test: one more penalty and death.
    const Ranking::Entry& last = ranking.entries.back();
    EXPECT_EQ(last.points, -2);
    EXPECT_EQ(last.fontColor, Color(255, 0, 0, 255));
}

TEST(RankingTest, TeamsRankByTheirMembersPointsWithTheMembersUnderThem)
{
    MatchFixture match(5);
    TeamDeathMatch mode(3, false);
    match.start(mode, {match.addLevel("arena", ARENA)});
    // Alpha: 0 and 3; Bravo: 1 and 4; Charlie: 2.
    give(match.person(0), {0, 1, 0, 0, 0});
    give(match.person(1), {1, 1, 1, 0, 0});
    give(match.person(2), {0, 2, 0, 0, 0});
    give(match.person(3), {0, 3, 0, 1, 0});
    give(match.person(4), {0, 1, 0, 0, 0});

    const Ranking ranking = mode.getRanking(match.getGame().getPlayers());
    // Bravo has 3 + 1 = 4 points, Alpha 1 + 2 = 3 and Charlie 2, although Alpha has the most
    // kills.
    EXPECT_EQ(names(ranking.entries), (std::vector<std::string>{"Bravo", "Alpha", "Charlie"}));
    const Ranking::Entry& bravo = ranking.entries.front();
    EXPECT_EQ(bravo.points, 4);
    EXPECT_EQ(bravo.kills, 2);
    EXPECT_EQ(bravo.deaths, 4);
    EXPECT_EQ(bravo.assistances, 1);
    EXPECT_EQ(bravo.fontColor, Color::BLACK);
    EXPECT_EQ(bravo.bgColor, Color(0, 255, 0, 178));
    EXPECT_EQ(names(bravo.entries), (std::vector<std::string>{"fighter 2", "fighter 5"}));
    // A member's row has the team's colour at a fifth of its strength, 255 / 5 = 51, with the same
    // alpha.
    EXPECT_EQ(bravo.entries.front().bgColor, Color(0, 51, 0, 178));
    EXPECT_EQ(bravo.entries.front().fontColor, Color(255, 255, 0, 255));

    const Ranking::Entry& alpha = *std::next(ranking.entries.begin());
    EXPECT_EQ(alpha.points, 3);
    EXPECT_EQ(alpha.penalties, 1);
    // Fighter 4 has 3 - 1 = 2 points after his penalty and still stands above fighter 1 with one.
    EXPECT_EQ(names(alpha.entries), (std::vector<std::string>{"fighter 4", "fighter 1"}));
    EXPECT_EQ(alpha.bgColor, Color(255, 0, 0, 178));
    EXPECT_EQ(alpha.entries.back().bgColor, Color(51, 0, 0, 178));
}
