#pragma once

#include "world/PlayerEventListener.h"

namespace Korvo {

// The scoring of a predator round: the predator takes only part of the damage.
class PredatorPlayerEventListener : public PlayerEventListener
{
public:
    // The share of a shot's damage the predator takes.
    static constexpr float PREDATOR_DAMAGE = 0.3f;

    PredatorPlayerEventListener(InfoMessageQueue& messageQueue, const GameSettings& settings,
                                Player* roundPredator);

    bool onDamageByShot(Player& victim, Player& shooter, float amount, Shot& shot, bool directHit) override;

    Player* getPredator() const { return predator; }

private:
    Player* predator;
};

} // namespace Korvo
