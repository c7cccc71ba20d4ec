#pragma once

#include "match/Game.h"
#include "match/modes/Ranking.h"

#include <memory>
#include <string>
#include <vector>

namespace Korvo {

class Player;
class World;

// How a match is played: colours and places of the players, the scoring
// listener of each round, when a round is over and who won it, when sudden
// death begins, and the score table.
class GameMode
{
public:
    virtual ~GameMode() = default;
    virtual std::string getName() const = 0;
    // May change the definitions (colours) before the fighters are made.
    virtual void initializePlayers(std::vector<Game::PlayerDefinition>& definitions) = 0;
    // Once per match.
    virtual void initializeGame(Game& game, std::vector<Player>& players, bool quickLiquid,
                                bool globalAssistances) = 0;
    // Once per round, after the positions.
    virtual void initializeRound(Game& game, std::vector<Player>& players, World& world) = 0;
    // Starts every player's round.
    virtual void initializePlayerPositions(Game& game, std::vector<Player>& players, World& world) const = 0;
    // Announces the winner and credits the wins when it returns true.
    virtual bool checkRoundOver(World& world, const std::vector<Player*>& alivePlayers) = 0;
    virtual bool checkForSuddenDeathMode(World& world, const std::vector<Player*>& alivePlayers) const = 0;
    virtual Ranking getRanking(const std::vector<Player>& players) const = 0;

    // The eight modes a match can be played in, in the order the menu lists
    // them: deathmatch, predator, then two, three and four teams, each
    // without and with friendly fire.
    static std::vector<std::unique_ptr<GameMode>> createOffered();
};

} // namespace Korvo
