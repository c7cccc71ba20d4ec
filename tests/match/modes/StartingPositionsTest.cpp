/*
 * Checks where fighters start when a level has fewer positions than fighters or teams, or none at
 * all. Tiny levels are loaded through the match fixture, and the players' positions are reduced to
 * grid cells for comparison. As positions are dealt out at random, the tests compare counts, sets
 * and sides rather than a fixed cell for each fighter. The team tests repeat this over twelve
 * passes, with Shift+F1 pressed between them.
 */
#include "match/Round.h"
#include "match/modes/DeathMatch.h"
#include "match/modes/Predator.h"
#include "match/modes/TeamDeathMatch.h"
#include "platform/Key.h"
#include "support/MatchFixture.h"
#include "world/Player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace Korvo;
using Korvo::Testing::MatchFixture;

namespace {

using Cell = std::pair<int, int>;

// Rounds down to the cell that holds the position, so a fighter at x = 1.3 is in column 1. Offsets
// within a cell do not matter to the tests.
Cell cellOf(const Player& player)
{
    const Vector& position = player.getCollider().getPosition();
    return {static_cast<int>(std::floor(position.x)), static_cast<int>(std::floor(position.y))};
}

// Six starting positions on the floor, (1, 1) to (6, 1), in that order.
const std::vector<std::string> SIX = {
    "########",
    "#......#",
    "#......#",
    "########",
};

const std::vector<std::string> TWO = {
    "####",
    "#..#",
    "####",
};

const std::vector<std::string> ONE = {
    "###",
    "#.#",
    "###",
};

const std::vector<std::string> WALLS = {
    "#####",
    "#####",
    "#####",
};

} // namespace

TEST(StartingPositionsTest, FightersShareTheFewPositionsThereAre)
{
    MatchFixture match(4);
    DeathMatch deathmatch;
    match.start(deathmatch, {match.addLevel("one", ONE)});
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(cellOf(match.player(i)), Cell(1, 1));
    }

    // Shuffled, but every position serves before one is used twice.
    match.start(deathmatch, {match.addLevel("two", TWO)});
    // Counts the fighters on each cell. Which two share a cell is left to chance, but four
    // fighters on two positions must give two and two.
    std::map<Cell, int> used;
    for (std::size_t i = 0; i < 4; ++i) {
        ++used[cellOf(match.player(i))];
    }
    EXPECT_EQ(used, (std::map<Cell, int>{{{1, 1}, 2}, {{2, 1}, 2}}));
}

TEST(StartingPositionsTest, ALevelOfWallsAloneStartsEveryoneAtItsCentre)
{
    MatchFixture match(3);
    struct Case
    {
        const char* name;
        std::unique_ptr<GameMode> mode;
    };
    // A case owns its mode through a unique_ptr and cannot be copied, so the cases are moved in
    // one by one; a braced list for the vector would need copies.
    std::vector<Case> cases;
    cases.push_back({"deathmatch", std::make_unique<DeathMatch>()});
    cases.push_back({"predator", std::make_unique<Predator>()});
    cases.push_back({"teams", std::make_unique<TeamDeathMatch>(3, false)});
    const std::string walls = match.addLevel("walls", WALLS);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log keeps growing over the cases. Searching from this mark keeps an earlier case's
        // notice from satisfying the check.
        const std::size_t mark = match.log().size();
        match.start(*c.mode, {walls});
        EXPECT_NE(match.log().find("...No free cell in this level: every fighter starts at its centre", mark),
                  std::string::npos);
        for (std::size_t i = 0; i < 3; ++i) {
            // The level measures 5 by 3 cells, so its centre at (2.5, 1.5) lies in cell (2, 1).
            EXPECT_EQ(cellOf(match.player(i)), Cell(2, 1));
        }
        // The round goes on (the fighters are stuck) without failing.
        match.runFor(1.0f);
        EXPECT_FALSE(match.round().isRoundOver());
    }
}

TEST(StartingPositionsTest, TeamMatesStartInTheirTeamsBlockOfPositions)
{
    // Four teams on six positions: blocks of one, positions 5 and 6 unused,
    // so all members of a team start on the same spot.
    MatchFixture match(8);
    TeamDeathMatch mode(4, false);
    match.start(mode, {match.addLevel("six", SIX)});
    std::set<Cell> seen;
    for (int round = 0; round < 12; ++round) {
        std::map<std::size_t, std::set<Cell>> spots;
        for (std::size_t i = 0; i < 8; ++i) {
            // With four teams, players i and i + 4 are mates. Their cells go into one set, so a
            // size of 1 proves that both stand on the same spot.
            spots[i % 4].insert(cellOf(match.player(i)));
            seen.insert(cellOf(match.player(i)));
        }
        std::set<Cell> teamSpots;
        for (const auto& team : spots) {
            ASSERT_EQ(team.second.size(), 1u) << "team " << team.first;
            teamSpots.insert(*team.second.begin());
        }
        // Four different cells: no two teams may share a block as long as there is one for each.
        EXPECT_EQ(teamSpots.size(), 4u);
        match.press(Key::F1, Key::MOD_LSHIFT);
    }
    EXPECT_EQ(seen, (std::set<Cell>{{1, 1}, {2, 1}, {3, 1}, {4, 1}}));

    // Two teams: blocks of three, team mates within their own.
    TeamDeathMatch two(2, false);
    match.start(two, {match.addLevel("six", SIX)});
    for (int round = 0; round < 12; ++round) {
        // Blocks hold 6 / 2 = 3 positions, columns 1 to 3 and 4 to 6. The side that Alpha gets may
        // change with each pass, so it is read from player 0 first; the other even indexes must
        // match it and the odd ones must not.
        const bool alphaLeft = cellOf(match.player(0)).first <= 3;
        for (std::size_t i = 0; i < 8; ++i) {
            const bool left = cellOf(match.player(i)).first <= 3;
            EXPECT_EQ(left, i % 2 == 0 ? alphaLeft : !alphaLeft) << "fighter " << i + 1;
        }
        match.press(Key::F1, Key::MOD_LSHIFT);
    }
}

TEST(StartingPositionsTest, TeamsShareSpotsWhenThereAreFewerPositionsThanTeams)
{
    MatchFixture match(6);
    TeamDeathMatch mode(3, true);
    const std::size_t mark = match.log().size();
    match.start(mode, {match.addLevel("two", TWO)});
    EXPECT_NE(match.log().find("...Only 2 starting positions for 3 teams: teams share them", mark),
              std::string::npos);
    for (std::size_t i = 0; i < 3; ++i) {
        // With three teams, players i and i + 3 are mates and must share a spot. Which teams end
        // up together on the two positions is left open.
        EXPECT_EQ(cellOf(match.player(i)), cellOf(match.player(i + 3))) << "team " << i;
    }
    match.runFor(1.0f);
    EXPECT_FALSE(match.round().isRoundOver());
}
