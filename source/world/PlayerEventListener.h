#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace Korvo {

class GameSettings;
class InfoMessageQueue;
class Player;
class Shot;

// Damage one player caused to one victim during a round.
struct Assistance
{
    Player* player = nullptr;
    std::int32_t damage = 0;
    std::int32_t hits = 0;
};

// The scoring of one round: decides whether damage applies, applies it, keeps
// who damaged whom, and turns kills, suicides and deaths by the environment
// into statistics and messages. Game modes change the rules by overriding the
// first five operations and the damage rule.
class PlayerEventListener
{
public:
    // Who damaged each victim; both maps are ordered by player address, the
    // order of the players in the round's list.
    using Assistances = std::map<Player*, Assistance>;

    // Assistances below this much damage do not count.
    static constexpr std::int32_t QUALIFYING_DAMAGE = 40;

    PlayerEventListener(InfoMessageQueue& messageQueue, const GameSettings& settings);

protected:
    virtual void addKillMessage(Player& victim, Player& killer, const std::list<Assistance>& assistances,
                                bool suicide);
    virtual void addSuicideMessage(Player& player, const std::list<Assistance>& assistances,
                                   std::vector<Player*>& killedPlayers);
    virtual void onAssistedSuicide(Player& player, const std::list<Assistance>& assistances);
    virtual void onAssistedKill(Player& victim, Player& killer, const std::list<Assistance>& assistances,
                                bool suicide);
    virtual void onKill(Player& victim, Player& killer, Shot& shot, bool suicide);

public:
    virtual ~PlayerEventListener() = default;

    PlayerEventListener(const PlayerEventListener&) = delete;
    PlayerEventListener& operator=(const PlayerEventListener&) = delete;

    // True when the damage was applied.
    virtual bool onDamageByShot(Player& victim, Player& shooter, float amount, Shot& shot, bool directHit);
    virtual bool onDamageByEnv(Player& player, float amount);
    // suicide: the shot that killed the victim killed the killer too.
    virtual void onKillByPlayer(Player& victim, Player& killer, Shot& shot, bool suicide);
    virtual void onKillByEnv(Player& player);
    virtual void onSuicide(Player& player, std::vector<Player*>& killedPlayers);
    virtual void onRoundWin(Player& player);

    // The entries with more than QUALIFYING_DAMAGE, in map order.
    std::list<Assistance> getQualifiedAssistances(const Assistances& assistances) const;
    // Who damaged the victim so far this round; empty for one nobody touched.
    const Assistances& getAssistances(Player& victim) const;

protected:
    // ", assisted by: " and the assistants' names, or nothing without assistants.
    static std::string assistantText(const std::list<Assistance>& assistances);
    static void credit(const Assistance& assistance);

    InfoMessageQueue& messages;
    const GameSettings& gameSettings;
    std::map<Player*, Assistances> victimAssistances;

private:
    void record(Player& victim, Player& damager, std::int32_t damage);
};

} // namespace Korvo
