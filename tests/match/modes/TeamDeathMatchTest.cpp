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
    const std::vector<std::pair<std::string, Color>> teams = {{"Alpha", Color(255, 0, 0, 255)},
                                                              {"Bravo", Color(0, 255, 0, 255)},
                                                              {"Charlie", Color(255, 255, 0, 255)},
                                                              {"Delta", Color(255, 0, 255, 255)}};
    ASSERT_EQ(Team::TEAMS.size(), teams.size());
    for (std::size_t i = 0; i < teams.size(); ++i) {
        EXPECT_EQ(Team::TEAMS[i].name, teams[i].first);
        EXPECT_EQ(Team::TEAMS[i].color, teams[i].second);
    }

    MatchFixture match(7);
    for (std::int32_t count = 2; count <= 4; ++count) {
        SCOPED_TRACE(count);
        TeamDeathMatch mode(count, false);
        EXPECT_EQ(mode.getPlayerTeam(5).name, Team::TEAMS[static_cast<std::size_t>(5 % count)].name);

        // Hair top and trousers take the team's colour; the rest stays.
        std::vector<Game::PlayerDefinition> definitions(7);
        for (Game::PlayerDefinition& definition : definitions) {
            definition.colors = PlayerSkinColors(Color::WHITE);
        }
        mode.initializePlayers(definitions);
        for (std::size_t i = 0; i < definitions.size(); ++i) {
            const PlayerSkinColors& colors = definitions[i].colors;
            const Color& team = Team::TEAMS[i % static_cast<std::size_t>(count)].color;
            for (std::size_t part = 0; part < PlayerSkinColors::PARTS; ++part) {
                const std::string key = PlayerSkinColors::KEYS[part];
                EXPECT_EQ(colors[part], key == "hairTop" || key == "trousers" ? team : Color::WHITE) << key;
            }
        }

        match.start(mode, {match.addLevel("arena", {"#########", "#.......#", "#########"})});
        for (std::size_t i = 0; i < 7; ++i) {
            EXPECT_EQ(match.roundState<TeamRound>().getPlayerTeams().at(&match.player(i)),
                      &Team::TEAMS[i % static_cast<std::size_t>(count)]);
        }
    }
}
