#pragma once

#include "match/modes/GameMode.h"
#include "match/modes/RoundState.h"
#include "world/Level.h"

#include <memory>
#include <vector>

namespace Korvo {

// What the game modes share: the match's two options, every-man-for-himself
// placement, rounds scored by the plain rules, the sudden-death rule and the
// player ranking.
class GameModeBase : public GameMode
{
public:
    // Score table colours.
    static constexpr Color ALIVE_COLOR{255, 255, 0, 255};
    static constexpr Color DEAD_COLOR{255, 0, 0, 255};
    static constexpr Color PLAYER_BACKGROUND{0, 0, 255, 178};

    void initializePlayers(std::vector<Game::PlayerDefinition>&) override {}
    void initializeGame(std::vector<Player>& players, bool quickLiquid, bool globalAssistances) override;
    std::unique_ptr<RoundState> initializeRound(std::vector<Player>& players, World& world) const override;
    void initializePlayerPositions(Log& log, std::vector<Player>& players, World& world) const override;
    bool checkForSuddenDeathMode(World& world, const std::vector<Player*>& alivePlayers) const override;
    Ranking getRanking(const std::vector<Player>& players) const override;
    std::int32_t getTeamsCount() const override { return 0; }

    bool isQuickLiquid() const { return quickLiquid; }
    bool isGlobalAssistances() const { return globalAssistances; }

protected:
    // The level's starting positions in the level's order. A level made of
    // walls alone has none: everybody then starts at its centre, and the
    // log says so.
    static std::vector<Level::Position> startingPositions(const Level& level, Log& log);
    // Starts the player's round at a cell with the match's random ammunition
    // and a random enabled weapon.
    static void startPlayer(Player& player, World& world, const Level::Position& position);
    // The state of the round as the mode that made it sees it; a state of
    // another mode is a GameException.
    template <typename State> static const State& stateOf(const RoundState& round)
    {
        const auto* state = dynamic_cast<const State*>(&round);
        if (state == nullptr) {
            wrongState();
        }
        return *state;
    }
    static void tellEveryone(World& world, const std::string& text);
    // The person's counts into an entry.
    static Ranking::Entry playerEntry(const Player& player, const Color& background);

    bool quickLiquid = false;
    bool globalAssistances = false;

private:
    [[noreturn]] static void wrongState();
};

} // namespace Korvo
