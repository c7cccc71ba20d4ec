/*
 * Turns a text level into the game's JSON file, refusing it at the first rule it breaks. The
 * header is read up to the grid, the grid characters become block numbers and elevator marks, and
 * a simplified LevelShape of the same cells goes to checkLevel. The JSON is written last, after
 * the checks. This order relies on source.fail not returning, since later code uses values that
 * earlier tests have vetted.
 */
#include "LevelConverter.h"

#include "JsonOutput.h"
#include "LevelCheck.h"
#include "TextSource.h"

#include "base/Format.h"

#include <map>

namespace Korvo::Assets {

namespace {

struct Point
{
    int x = 0;
    int y = 0;
};

// One elevator line of the header: digits with their waits in milliseconds. The digits are looked
// up once the grid has been read, and line is kept so that a missing one can be reported where it
// was named.
struct ElevatorSource
{
    bool circular = false;
    std::vector<std::pair<char, int>> marks;
    std::size_t line = 0;
};

} // namespace

void convertLevel(const std::string& sourcePath, const BlockTable& blocks,
                  const std::set<std::string>& backgrounds, const std::string& targetPath)
{
    TextSource source(sourcePath);
    std::string background;
    std::vector<ElevatorSource> elevators;
    std::vector<std::string> rows;
    std::size_t gridStart = 0;
    for (std::size_t i = 0; i < source.lineCount(); i++) {
        std::vector<std::string> w = splitWords(source.line(i));
        if (w.empty()) {
            continue;
        }
        if (w[0] == "background" && w.size() == 2) {
            if (!backgrounds.count(w[1])) {
                source.fail(i, Format("no background picture {0}") << w[1]);
            }
            background = w[1];
        } else if (w[0] == "elevator" && w.size() >= 4 && (w[1] == "loop" || w[1] == "shuttle")) {
            ElevatorSource elevator;
            elevator.circular = w[1] == "loop";
            elevator.line = i;
            for (std::size_t k = 2; k < w.size(); k++) {
                int wait = 0;
                const std::string& mark = w[k];
                // A lone digit passes with wait 0, and 3@500 gives mark 3 with wait 500. A mark of
                // 12 fails because its second character is not @, and 3@-5 because the wait is
                // negative.
                bool valid =
                    mark.size() >= 1 && mark[0] >= '0' && mark[0] <= '9' &&
                    (mark.size() == 1 || (mark[1] == '@' && parseInt(mark.substr(2), wait) && wait >= 0));
                if (!valid) {
                    source.fail(i, Format("control point '{0}' is not <digit>[@<wait ms>]") << mark);
                }
                elevator.marks.emplace_back(mark[0], wait);
            }
            elevators.push_back(elevator);
        } else if (w[0] == "grid" && w.size() == 1) {
            // This is at least 1 once a grid line is found, so 0 can stand for no grid in the test
            // below.
            gridStart = i + 1;
            break;
        } else if (w[0] != "title") {
            // Title lines are accepted and ignored; a known word with the wrong number of parts
            // ends up here.
            source.fail(i, "expected title, background, elevator or grid");
        }
    }
    if (gridStart == 0) {
        source.fail(0, "the level has no grid");
    }
    for (std::size_t i = gridStart; i < source.lineCount(); i++) {
        if (!source.line(i).empty()) {
            rows.push_back(source.line(i));
        }
    }
    int height = int(rows.size());
    // The first row sets the width that the other rows must match.
    int width = height ? int(rows[0].size()) : 0;
    if (width < 1 || height < 1) {
        source.fail(gridStart, "the grid is empty");
    }

    std::map<char, Point> marks;
    JsonNode cells = JsonNode::makeArray();
    for (int y = 0; y < height; y++) {
        const std::string& row = rows[std::size_t(y)];
        std::size_t line = gridStart + std::size_t(y);
        if (int(row.size()) != width) {
            source.fail(line, Format("row is {0} wide, the first row {1}") << row.size() << width);
        }
        for (int x = 0; x < width; x++) {
            char c = row[std::size_t(x)];
            // A digit keeps block 0, so the mark itself leaves no trace in the written cells.
            int block = 0;
            if (c >= '0' && c <= '9') {
                if (marks.count(c)) {
                    source.fail(line, Format("mark {0} is used twice") << std::string(1, c));
                }
                marks[c] = Point{x, y};
            } else {
                block = blocks.indexOf(c);
                if (block < 0) {
                    source.fail(line, Format("'{0}' at column {1} is no block")
                                          << std::string(1, c) << (x + 1));
                }
            }
            cells.add(JsonNode::makeNumber(block));
        }
    }

    LevelShape shape;
    shape.width = width;
    shape.height = height;
    std::vector<std::string> kinds;
    for (const JsonNode& cell : cells.elements) {
        // The number is 0 for a mark, otherwise an indexOf result already tested not to be
        // negative.
        const std::string& kind = blocks.getBlocks()[std::size_t(cell.number)].kind;
        kinds.push_back(kind);
        shape.cells.push_back(kind == "WALL"
                                  ? LevelShape::Cell::Wall
                                  : (kind == "WATER" ? LevelShape::Cell::Water : LevelShape::Cell::Open));
    }
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            std::size_t at = std::size_t(y * width + x);
            // The bottom row counts as floor, and testing it first keeps the index of the cell
            // below from running past the end of kinds.
            bool floor = y == height - 1 || kinds[at + std::size_t(width)] == "WALL";
            shape.startingPositions.push_back(kinds[at] == "EMPTY_SPACE" && floor);
        }
    }
    for (const ElevatorSource& elevator : elevators) {
        LevelShape::Elevator path;
        path.circular = elevator.circular;
        for (const auto& mark : elevator.marks) {
            // A digit missing from the grid is left out of the checked path; the loop that writes
            // the elevators reports it.
            if (marks.count(mark.first)) {
                path.points.emplace_back(marks[mark.first].x, marks[mark.first].y);
            }
        }
        shape.elevators.push_back(path);
    }
    std::vector<std::string> problems = checkLevel(shape);
    if (!problems.empty()) {
        std::string text;
        for (const std::string& problem : problems) {
            text += "\n  " + problem;
        }
        // gridStart - 1 is the line that holds the word grid.
        source.fail(gridStart - 1, "the level is not playable:" + text);
    }

    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            const JsonNode& cell = cells.elements[std::size_t(y * width + x)];
            // Here the bottom row has no wall below it, so an onFloor block there is refused,
            // unlike in the floor test for starting positions.
            bool onWall = y + 1 < height && kinds[std::size_t((y + 1) * width + x)] == "WALL";
            if (blocks.getBlocks()[std::size_t(cell.number)].onFloor && !onWall) {
                source.fail(gridStart + std::size_t(y),
                            Format("'{0}' at column {1} floats: it needs a wall below")
                                << std::string(1, rows[std::size_t(y)][std::size_t(x)]) << (x + 1));
            }
        }
    }

    JsonNode elevatorArray = JsonNode::makeArray();
    for (const ElevatorSource& elevator : elevators) {
        JsonNode points = JsonNode::makeArray();
        for (const auto& mark : elevator.marks) {
            auto found = marks.find(mark.first);
            if (found == marks.end()) {
                source.fail(elevator.line, Format("mark {0} is not in the grid")
                                               << std::string(1, mark.first));
            }
            JsonNode point = JsonNode::makeObject()
                                 .set("x", JsonNode::makeNumber(found->second.x))
                                 .set("y", JsonNode::makeNumber(found->second.y));
            // A wait of 0 is left out of the file.
            if (mark.second > 0) {
                point.set("wait", JsonNode::makeNumber(mark.second));
            }
            points.add(point);
        }
        elevatorArray.add(JsonNode::makeObject()
                              .set("circular", JsonNode::makeBoolean(elevator.circular))
                              .set("controlPoints", points));
    }

    JsonNode level = JsonNode::makeObject();
    level.set("width", JsonNode::makeNumber(width)).set("height", JsonNode::makeNumber(height));
    if (!background.empty()) {
        level.set("background", JsonNode::makeString(background));
    }
    // The cells are one flat array, row by row from the top: in a level 20 wide, column 3 of row 2
    // is entry 2 * 20 + 3 = 43.
    level.set("blocks", cells).set("elevators", elevatorArray);
    writeJson(targetPath, level, false);
}

} // namespace Korvo::Assets
