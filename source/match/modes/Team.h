#pragma once

#include "base/Color.h"

#include <string>
#include <vector>

namespace Korvo {

// A side of a team match, with the colour its fighters and score lines wear.
struct Team
{
    std::string name;
    Color color;

    // Alpha, Bravo, Charlie and Delta; a match with n teams plays the first n.
    static const std::vector<Team> TEAMS;
};

} // namespace Korvo
