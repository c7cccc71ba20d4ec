#pragma once

#include "match/modes/GameModeBase.h"
#include "world/PlayerEventListener.h"

#include <memory>

namespace Korvo {

// Everyone for himself: the last one standing wins the round.
class DeathMatch : public GameModeBase
{
public:
    std::string getName() const override { return "Deathmatch"; }
    void initializeRound(Game& game, std::vector<Player>& players, World& world) override;
    bool checkRoundOver(World& world, const std::vector<Player*>& alivePlayers) override;
    const PlayerEventListener* getEventListener() const override { return listener.get(); }

private:
    std::unique_ptr<PlayerEventListener> listener;
};

} // namespace Korvo
