#pragma once

#include <string>
#include <vector>

namespace Korvo::Assets {

// What a level must satisfy to be fun rather than broken: enough starting
// positions spread over the map, elevators that run through open cells, and
// no place a fighter can reach but never leave. Shared by the generator,
// which refuses such a level, and by the data tests, which check the files.
struct LevelShape
{
    enum class Cell
    {
        Open,
        Wall,
        Water
    };

    struct Elevator
    {
        bool circular = false;
        // Control points as in the level file: column, row counted from the top.
        std::vector<std::pair<int, int>> points;
    };

    int width = 0;
    int height = 0;
    // Row by row from the top, as in the level file.
    std::vector<Cell> cells;
    // Cells where the game may place a fighter (empty space on a floor).
    std::vector<bool> startingPositions;
    std::vector<Elevator> elevators;
};

// Every problem found, in words that name the cell (column, row from the top).
std::vector<std::string> checkLevel(const LevelShape& level);

} // namespace Korvo::Assets
