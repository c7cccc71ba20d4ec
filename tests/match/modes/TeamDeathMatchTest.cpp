/*
 * Checks the list of modes offered by the menu and the way team modes assign players to sides. The
 * side follows from the player's index modulo the number of teams. The same expectation is tested
 * in three places: the lookup by index, the skin colours set before a match, and the team map of a
 * started round.
 */
#include "match/modes/TeamDeathMatch.h"
#include "match/Game.h"
#include "match/modes/GameMode.h"
#include "match/modes/Team.h"
#include "people/Person.h"
#include "support/MatchFixture.h"
#include "world/Player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::MatchFixture;

// The order matters beyond the display, because the menu's mode spinner is set by position.
TEST(TeamDeathMatchTest, TheMenuOffersEightModesInItsOrder)
{
    std::vector<std::string> offered;
    for (const auto& mode : GameMode::createOffered()) {
        offered.push_back(mode->getName());
    }
    EXPECT_EQ(offered, (std::vector<std::string>{
                           "Deathmatch", "Predator", "Team deathmatch (2 teams, FF: off)",
                           "Team deathmatch (2 teams, FF: on)", "Team deathmatch (3 teams, FF: off)",
                           "Team deathmatch (3 teams, FF: on)", "Team deathmatch (4 teams, FF: off)",
                           "Team deathmatch (4 teams, FF: on)"}));
}

TEST(TeamDeathMatchTest, PlayerIPlaysForTeamIModuloTheCountInItsColours)
{
    struct Side
    {
        const char* name;
        Color color;
    };
    const Side alpha{"Alpha", Color(255, 0, 0, 255)};
    const Side bravo{"Bravo", Color(0, 255, 0, 255)};
    const Side charlie{"Charlie", Color(255, 255, 0, 255)};
    const Side delta{"Delta", Color(255, 0, 255, 255)};
    struct Case
    {
        std::int32_t count;
        // The sides of players 0 to 6, and of players 5 and -1 asked by index.
        std::vector<Side> players;
        // Index 5 gives 5 % 2 = 1, 5 % 3 = 2 and 5 % 4 = 1. Index -1 must wrap to the last team,
        // whereas the C++ remainder of -1 would be negative.
        Side fifth, minusFirst;
    };
    const Case cases[] = {
        {2, {alpha, bravo, alpha, bravo, alpha, bravo, alpha}, bravo, bravo},
        {3, {alpha, bravo, charlie, alpha, bravo, charlie, alpha}, charlie, charlie},
        {4, {alpha, bravo, charlie, delta, alpha, bravo, charlie}, bravo, delta},
    };

    MatchFixture match(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        TeamDeathMatch mode(c.count, false);
        EXPECT_EQ(mode.getPlayerTeam(5).name, c.fifth.name);
        EXPECT_EQ(mode.getPlayerTeam(5).color, c.fifth.color);
        EXPECT_EQ(mode.getPlayerTeam(-1).name, c.minusFirst.name);

        // Hair top and trousers take the team's colour; the rest stays.
        std::vector<Game::PlayerDefinition> definitions(7);
        for (Game::PlayerDefinition& definition : definitions) {
            // White is none of the team colours, so a part that initializePlayers() has changed
            // can be told from one it left alone.
            definition.colors = PlayerSkinColors(Color::WHITE);
        }
        mode.initializePlayers(definitions);
        for (std::size_t i = 0; i < definitions.size(); ++i) {
            SCOPED_TRACE(i);
            const PlayerSkinColors& colors = definitions[i].colors;
            for (std::size_t part = 0; part < PlayerSkinColors::PARTS; ++part) {
                // KEYS and the colours share their index, so the name found here belongs to the
                // colour compared below.
                const std::string key = PlayerSkinColors::KEYS[part];
                EXPECT_EQ(colors[part],
                          key == "hairTop" || key == "trousers" ? c.players[i].color : Color::WHITE)
                    << key;
            }
        }

        match.start(mode, {match.addLevel("arena", {"#########", "#.......#", "#########"})});
        for (std::size_t i = 0; i < 7; ++i) {
            SCOPED_TRACE(i);
            // Here the team comes from the running round, not from the mode. at() throws if a
            // player was given no team, so a gap in the map fails the test.
            const Team* team = match.roundState<TeamRound>().getPlayerTeams().at(&match.player(i));
            EXPECT_EQ(team->name, c.players[i].name);
            EXPECT_EQ(team->color, c.players[i].color);
        }
    }
}
