#pragma once

#include "match/modes/GameModeBase.h"
#include "match/modes/Team.h"
#include "match/modes/TeamDeathMatchPlayerEventListener.h"

#include <cstdint>
#include <memory>

namespace Korvo {

// Two to four teams; player i of the match plays for team i modulo the
// number of teams. The last team with fighters standing wins the round.
class TeamDeathMatch : public GameModeBase
{
public:
    // The score line of a team is its colour with this opacity; its members'
    // lines are that darkened.
    static constexpr std::uint8_t TEAM_BACKGROUND_ALPHA = 178;
    static constexpr float MEMBER_BACKGROUND_SCALE = 0.2f;

    // teams is kept within 1 and the number of TEAMS.
    TeamDeathMatch(std::int32_t teams, bool friendlyFireOn);

    std::string getName() const override;
    void initializePlayers(std::vector<Game::PlayerDefinition>& definitions) override;
    void initializeRound(Game& game, std::vector<Player>& players, World& world) override;
    void initializePlayerPositions(Game& game, std::vector<Player>& players, World& world) const override;
    bool checkRoundOver(World& world, const std::vector<Player*>& alivePlayers) override;
    bool checkForSuddenDeathMode(World& world, const std::vector<Player*>& alivePlayers) const override;
    Ranking getRanking(const std::vector<Player>& players) const override;
    const PlayerEventListener* getEventListener() const override { return listener.get(); }

    const Team& getPlayerTeam(std::int32_t index) const;
    std::int32_t getTeamsCount() const { return teamsCount; }
    bool isFriendlyFire() const { return friendlyFire; }
    // This round's teams by player.
    const TeamDeathMatchPlayerEventListener::PlayerTeams& getPlayerTeams() const { return playerTeams; }

private:
    std::int32_t teamsCount;
    bool friendlyFire;
    std::unique_ptr<PlayerEventListener> listener;
    TeamDeathMatchPlayerEventListener::PlayerTeams playerTeams;
};

} // namespace Korvo
