/*
 * Builds the list of modes offered for a match, in menu order, each as a fresh object the caller
 * owns.
 */
#include "match/modes/GameMode.h"

#include "match/modes/DeathMatch.h"
#include "match/modes/Predator.h"
#include "match/modes/TeamDeathMatch.h"

namespace Korvo {

std::vector<std::unique_ptr<GameMode>> GameMode::createOffered()
{
    std::vector<std::unique_ptr<GameMode>> modes;
    modes.push_back(std::make_unique<DeathMatch>());
    modes.push_back(std::make_unique<Predator>());
    // Each count adds friendly fire off, then on: 2 + 3 * 2 = 8 modes.
    for (std::int32_t teams = 2; teams <= 4; ++teams) {
        modes.push_back(std::make_unique<TeamDeathMatch>(teams, false));
        modes.push_back(std::make_unique<TeamDeathMatch>(teams, true));
    }
    return modes;
}

} // namespace Korvo
