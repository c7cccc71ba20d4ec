#pragma once

#include "match/modes/GameMode.h"
#include "world/Level.h"

#include <memory>
#include <vector>

namespace Korvo {

class Console;
class GameSettings;
class PlayerEventListener;

// What the game modes share: the match's two options, every-man-for-himself
// placement, the sudden-death rule and the player ranking.
class GameModeBase : public GameMode
{
public:
    // Score table colours.
    static constexpr Color ALIVE_COLOR{255, 255, 0, 255};
    static constexpr Color DEAD_COLOR{255, 0, 0, 255};
    static constexpr Color PLAYER_BACKGROUND{0, 0, 255, 178};

    void initializePlayers(std::vector<Game::PlayerDefinition>&) override {}
    void initializeGame(Game& game, std::vector<Player>& players, bool quickLiquid,
                        bool globalAssistances) override;
    void initializeRound(Game&, std::vector<Player>&, World&) override {}
    void initializePlayerPositions(Game& game, std::vector<Player>& players, World& world) const override;
    bool checkForSuddenDeathMode(World& world, const std::vector<Player*>& alivePlayers) const override;
    Ranking getRanking(const std::vector<Player>& players) const override;

    bool isQuickLiquid() const { return quickLiquid; }
    bool isGlobalAssistances() const { return globalAssistances; }

    // The mode's listener of the current round; null before the first round.
    virtual const PlayerEventListener* getEventListener() const = 0;

protected:
    // The level's starting positions in the level's order. A level made of
    // walls alone has none: everybody then starts at its centre, and the
    // console says so.
    static std::vector<Level::Position> startingPositions(const Level& level, Console& console);
    // Starts the player's round at a cell with the match's random ammunition
    // and a random enabled weapon.
    static void startPlayer(Player& player, World& world, const Level::Position& position);
    // Makes listener every player's and only then lets the previous one go,
    // so that nobody points at a destroyed listener.
    static void replaceListener(std::vector<Player>& players, std::unique_ptr<PlayerEventListener>& current,
                                std::unique_ptr<PlayerEventListener> next);
    static void tellEveryone(World& world, const std::string& text);
    // The person's counts into an entry.
    static Ranking::Entry playerEntry(const Player& player, const Color& background);

    bool quickLiquid = false;
    bool globalAssistances = false;
};

} // namespace Korvo
