#pragma once

#include "match/modes/GameModeBase.h"
#include "match/modes/Team.h"
#include "match/modes/TeamDeathMatchPlayerEventListener.h"

#include <cstdint>
#include <memory>

namespace Korvo {

// A team round: who plays for which team, and the listener that judges
// shots and kills between team mates by it.
class TeamRound final : public RoundState
{
public:
    using PlayerTeams = TeamDeathMatchPlayerEventListener::PlayerTeams;

    TeamRound(InfoMessageQueue& messageQueue, const GameSettings& settings, PlayerTeams teams,
              bool friendlyFire, bool globalAssistances);

    PlayerEventListener& getListener() override { return listener; }
    const PlayerEventListener& getListener() const override { return listener; }
    const PlayerTeams& getPlayerTeams() const { return playerTeams; }
    // Null for a fighter who is in no team of this round.
    const Team* teamOf(Player* player) const;

private:
    // Before the listener, which refers to it.
    PlayerTeams playerTeams;
    TeamDeathMatchPlayerEventListener listener;
};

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
    std::unique_ptr<RoundState> initializeRound(std::vector<Player>& players, World& world) const override;
    void initializePlayerPositions(Log& log, std::vector<Player>& players, World& world) const override;
    bool checkRoundOver(const RoundState& round, World& world,
                        const std::vector<Player*>& alivePlayers) const override;
    bool checkForSuddenDeathMode(World& world, const std::vector<Player*>& alivePlayers) const override;
    Ranking getRanking(const std::vector<Player>& players) const override;
    std::int32_t getTeamsCount() const override { return teamsCount; }

    const Team& getPlayerTeam(std::int32_t index) const;
    bool isFriendlyFire() const { return friendlyFire; }

private:
    std::int32_t teamsCount;
    bool friendlyFire;
};

} // namespace Korvo
