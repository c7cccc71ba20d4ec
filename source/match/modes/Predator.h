#pragma once

#include "match/modes/GameModeBase.h"
#include "match/modes/PredatorPlayerEventListener.h"

#include <memory>

namespace Korvo {

// One fighter, drawn at random each round, is nearly invisible and tough;
// the others, the marines, play together against him.
class Predator : public GameModeBase
{
public:
    // The predator's opacity, and the marines' extra ammunition.
    static constexpr float PREDATOR_ALPHA = 0.1f;
    static constexpr std::int32_t MARINE_EXTRA_AMMO = 10;
    // Seconds the marines' ammunition is shown at the start.
    static constexpr float AMMO_DISPLAY = 4.0f;

    std::string getName() const override { return "Predator"; }
    void initializeRound(Game& game, std::vector<Player>& players, World& world) override;
    bool checkRoundOver(World& world, const std::vector<Player*>& alivePlayers) override;
    const PlayerEventListener* getEventListener() const override { return listener.get(); }

    // This round's predator; null before the first round.
    Player* getPredator() const { return predator; }

private:
    Player* predator = nullptr;
    std::unique_ptr<PlayerEventListener> listener;
};

} // namespace Korvo
