#pragma once

#include "match/Game.h"
#include "match/modes/Ranking.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Korvo {

class Log;
class Player;
class RoundState;
class World;

// How a match is played: colours and places of the players, the scoring
// listener of each round, when a round is over and who won it, when sudden
// death begins, and the score table. A mode lives as long as the menu and
// keeps only the options of the match it plays; what it prepares for a round
// is handed to that round and goes with it.
class GameMode
{
public:
    virtual ~GameMode() = default;
    virtual std::string getName() const = 0;
    // May change the definitions (colours) before the fighters are made.
    virtual void initializePlayers(std::vector<Game::PlayerDefinition>& definitions) = 0;
    // Once per match.
    virtual void initializeGame(std::vector<Player>& players, bool quickLiquid, bool globalAssistances) = 0;
    // Once per round, after the positions: what the round keeps until it ends,
    // its scoring listener first of all (never null). The round makes the
    // listener every player's.
    virtual std::unique_ptr<RoundState> initializeRound(std::vector<Player>& players, World& world) const = 0;
    // Starts every player's round; what it has to say goes to log.
    virtual void initializePlayerPositions(Log& log, std::vector<Player>& players, World& world) const = 0;
    // Announces the winner and credits the wins when it returns true; round
    // is what initializeRound prepared for this round.
    virtual bool checkRoundOver(const RoundState& round, World& world,
                                const std::vector<Player*>& alivePlayers) const = 0;
    virtual bool checkForSuddenDeathMode(World& world, const std::vector<Player*>& alivePlayers) const = 0;
    virtual Ranking getRanking(const std::vector<Player>& players) const = 0;
    // The teams the players are dealt into, player i playing for team i
    // modulo the count; 0 when everyone plays for himself.
    virtual std::int32_t getTeamsCount() const = 0;

    // The eight modes a match can be played in, in the order the menu lists
    // them: deathmatch, predator, then two, three and four teams, each
    // without and with friendly fire.
    static std::vector<std::unique_ptr<GameMode>> createOffered();
};

} // namespace Korvo
