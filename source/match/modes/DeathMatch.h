#pragma once

#include "match/modes/GameModeBase.h"

namespace Korvo {

// Everyone for himself: the last one standing wins the round.
class DeathMatch : public GameModeBase
{
public:
    std::string getName() const override { return "Deathmatch"; }
    bool checkRoundOver(const RoundState& round, World& world,
                        const std::vector<Player*>& alivePlayers) const override;
};

} // namespace Korvo
