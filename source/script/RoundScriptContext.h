#pragma once

#include <cstdint>

namespace Korvo {
class World;
}

namespace Korvo::Script {

// What a person script sees of the round it plays in: the world with its
// players, level and shots, and the number of the round in the match (0 for
// the first), by which a new match is told from the next round of the same.
struct RoundScriptContext
{
    World& world;
    std::int32_t roundNumber;
};

} // namespace Korvo::Script
