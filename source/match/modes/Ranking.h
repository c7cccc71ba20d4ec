#pragma once

#include "base/Color.h"

#include <cstdint>
#include <list>
#include <string>

namespace Korvo {

// The score table of a match: one entry per player, or one per team with the
// members' entries under it.
struct Ranking
{
    struct Entry
    {
        std::string name;
        // wins + kills + assistances - penalties
        std::int32_t points = 0;
        std::int32_t kills = 0;
        std::int32_t deaths = 0;
        std::int32_t assistances = 0;
        std::int32_t penalties = 0;
        Color fontColor;
        Color bgColor;
        // Members of a team; empty for a player.
        std::list<Entry> entries;
    };

    std::list<Entry> entries;
};

} // namespace Korvo
