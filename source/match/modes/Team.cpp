/*
 * Fixed table of teams; its size limits how many a match can have.
 */
#include "match/modes/Team.h"

namespace Korvo {

const std::vector<Team> Team::TEAMS = {
    {"Alpha", Color(255, 0, 0, 255)},
    {"Bravo", Color(0, 255, 0, 255)},
    {"Charlie", Color(255, 255, 0, 255)},
    {"Delta", Color(255, 0, 255, 255)},
};

} // namespace Korvo
