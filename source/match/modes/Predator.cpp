/*
 * Plays one randomly drawn fighter against all the others. initializeRound draws him, sets
 * everyone's opacity, gives the others extra ammunition and stores the choice in a PredatorRound.
 * checkRoundOver reads the choice back from that state, since the mode object itself does not
 * remember it.
 */
#include "match/modes/Predator.h"

#include "base/math/Math.h"
#include "people/Person.h"
#include "world/InfoMessageQueue.h"
#include "world/Player.h"
#include "world/Sprite.h"
#include "world/World.h"

#include <algorithm>

namespace Korvo {

PredatorRound::PredatorRound(InfoMessageQueue& messageQueue, const GameSettings& settings,
                             Player* roundPredator)
    : predator(roundPredator), listener(messageQueue, settings, roundPredator)
{
}

std::unique_ptr<RoundState> Predator::initializeRound(std::vector<Player>& players, World& world) const
{
    if (players.empty()) {
        return std::make_unique<PredatorRound>(world.getMessageQueue(), world.getSettings(), nullptr);
    }
    // The state keeps this address, so the vector of players must not reallocate while the round
    // lasts.
    Player* predator = &players[static_cast<std::size_t>(Math::random(static_cast<int>(players.size())))];
    for (Player& player : players) {
        Sprite* body = player.getSprite();
        Sprite* gun = player.getGunSprite();
        if (&player == predator) {
            player.setAlpha(PREDATOR_ALPHA);
            if (body != nullptr) {
                body->setAlpha(PREDATOR_ALPHA);
            }
            if (gun != nullptr) {
                // The gun is fully opaque even for the predator; only the fighter and his body
                // sprite go down to 0.1.
                gun->setAlpha(1.0f);
            }
        } else {
            player.setAlpha(1.0f);
            if (body != nullptr) {
                body->setAlpha(1.0f);
            }
            if (gun != nullptr) {
                gun->setAlpha(1.0f);
            }
            // Adds to what the fighter already holds, so positions must be initialized first: a
            // marine who drew 5 starts with 15.
            player.setAmmo(player.getAmmo() + MARINE_EXTRA_AMMO);
            player.getBulletsIndicator().show(AMMO_DISPLAY);
        }
    }
    return std::make_unique<PredatorRound>(world.getMessageQueue(), world.getSettings(), predator);
}

bool Predator::checkRoundOver(const RoundState& round, World& world,
                              const std::vector<Player*>& alivePlayers) const
{
    Player* predator = stateOf<PredatorRound>(round).getPredator();
    // Must come before the predator test, which would otherwise take a round with nobody alive for
    // a marine victory.
    if (alivePlayers.empty()) {
        tellEveryone(world, "End of round - no winner");
        return true;
    }
    const bool predatorAlive =
        std::find(alivePlayers.begin(), alivePlayers.end(), predator) != alivePlayers.end();
    if (!predatorAlive) {
        // Only marines still alive get the message and the win; fallen ones get neither.
        for (Player* marine : alivePlayers) {
            world.getMessageQueue().add(*marine, "Marines won!");
            ++marine->getPerson().wins;
        }
        return true;
    }
    // The predator is known to be alive here, so a single survivor can only be he.
    if (alivePlayers.size() == 1) {
        world.getMessageQueue().add(*predator, "Predator won!");
        ++predator->getPerson().wins;
        return true;
    }
    return false;
}

} // namespace Korvo
