#pragma once

#include "match/modes/GameModeBase.h"
#include "match/modes/PredatorPlayerEventListener.h"

namespace Korvo {

// A predator round: who the predator is, and the listener that spares him.
class PredatorRound final : public RoundState
{
public:
    // predator is null only for a round without players.
    PredatorRound(InfoMessageQueue& messageQueue, const GameSettings& settings, Player* roundPredator);

    PlayerEventListener& getListener() override { return listener; }
    const PlayerEventListener& getListener() const override { return listener; }
    Player* getPredator() const { return predator; }

private:
    Player* predator;
    PredatorPlayerEventListener listener;
};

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
    std::unique_ptr<RoundState> initializeRound(std::vector<Player>& players, World& world) const override;
    bool checkRoundOver(const RoundState& round, World& world,
                        const std::vector<Player*>& alivePlayers) const override;
};

} // namespace Korvo
