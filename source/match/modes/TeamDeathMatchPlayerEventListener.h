#pragma once

#include "world/PlayerEventListener.h"

#include <unordered_map>

namespace Korvo {

struct Team;

// The scoring of a team round: no damage between team mates unless friendly
// fire is on, a penalty instead of a kill for killing one, and assistances
// only for helping one's own side.
class TeamDeathMatchPlayerEventListener : public PlayerEventListener
{
public:
    using PlayerTeams = std::unordered_map<Player*, const Team*>;

    // playerTeams must outlive the listener.
    TeamDeathMatchPlayerEventListener(InfoMessageQueue& messageQueue, const GameSettings& settings,
                                      bool friendlyFireOn, const PlayerTeams& teams,
                                      bool globalAssistancesOn);

    bool onDamageByShot(Player& victim, Player& shooter, float amount, Shot& shot, bool directHit) override;

    bool isFriendlyFire() const { return friendlyFire; }
    bool isGlobalAssistances() const { return globalAssistances; }

protected:
    void addKillMessage(Player& victim, Player& killer, const std::list<Assistance>& assistances,
                        bool suicide) override;
    void onAssistedSuicide(Player& player, const std::list<Assistance>& assistances) override;
    void onAssistedKill(Player& victim, Player& killer, const std::list<Assistance>& assistances,
                        bool suicide) override;
    void onKill(Player& victim, Player& killer, Shot& shot, bool suicide) override;

private:
    // Null for a player who is in no team.
    const Team* teamOf(Player* player) const;
    bool teamMates(Player& first, Player& second) const;
    // The assistants who share in a kill of the victim by the killer: for a
    // team kill those outside the victim's team; otherwise those of the
    // killer's team, or, with global assistances, everyone outside the
    // victim's team.
    std::list<Assistance> creditedAssistants(Player& victim, Player& killer,
                                             const std::list<Assistance>& assistances) const;

    bool friendlyFire;
    const PlayerTeams& playerTeams;
    bool globalAssistances;
};

} // namespace Korvo
