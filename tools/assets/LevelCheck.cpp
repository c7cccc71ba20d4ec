/*
 * Judges whether a level can be played and returns the problems it finds as text. Reachability
 * records the cells where elevator riders stand, then turns the map into a graph whose edges are
 * moves between standing places. checkLevel tests the starting positions, finds the largest group
 * of mutually reachable cells with components, and follows the moves backwards from it to find
 * cells with no way back. addElevators must run before standing and edges are used, since both
 * depend on the rider cells it records.
 */
#include "LevelCheck.h"

#include "base/Format.h"

#include <algorithm>
#include <functional>
#include <map>

namespace Korvo::Assets {

namespace {

// The reachability model is deliberately cautious: a jump climbs two rows (one
// with the head under water, where the fighter is slower), crosses a gap of one
// cell, and a fall drifts one cell sideways at most. The real fighter does a
// little more, so a level that passes here can always be left.
class Reachability
{
public:
    // Keeps only a reference, so the level must outlive this object.
    explicit Reachability(const LevelShape& levelShape) : level(levelShape) {}

    // Bottom-up coordinates from here on: y = 0 is the bottom row.
    bool solid(int x, int y) const
    {
        // Everything outside the map counts as wall, which keeps moves inside and gives the bottom
        // row a floor.
        if (x < 0 || y < 0 || x >= level.width || y >= level.height) {
            return true;
        }
        return cell(x, y) == LevelShape::Cell::Wall;
    }

    bool water(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < level.width && y < level.height &&
               cell(x, y) == LevelShape::Cell::Water;
    }

    LevelShape::Cell cell(int x, int y) const
    {
        // Flips y to the stored row and does no range check: with height 10, y = 0 reads row 9.
        return level.cells[std::size_t(level.height - 1 - y) * std::size_t(level.width) + std::size_t(x)];
    }

    // Counts from the bottom row, so this is not an index into level.cells.
    int id(int x, int y) const { return y * level.width + x; }

    bool standing(int x, int y) const { return !solid(x, y) && (solid(x, y - 1) || riders.count(id(x, y))); }

    // Where a body let go at (x, y) comes to rest.
    int land(int x, int y) const
    {
        // Must start in an open cell. Each step down then enters another open cell, and the loop
        // ends at y = 0 at the latest because solid(x, -1) is true.
        while (!standing(x, y)) {
            y--;
        }
        return id(x, y);
    }

    std::vector<std::string> problems;
    std::map<int, int> riders; // rider cell -> elevator number

    void addElevators()
    {
        for (std::size_t e = 0; e < level.elevators.size(); e++) {
            const auto& points = level.elevators[e].points;
            for (std::size_t i = 0; i < points.size(); i++) {
                auto [x, row] = points[i];
                // Row 0 is refused because the rider needs a row above the platform. One bad point
                // ends the marking for the later elevators too.
                if (x < 0 || x >= level.width || row < 1 || row >= level.height) {
                    problems.push_back(Format("elevator {0}: point ({1}, {2}) lies outside the level")
                                       << (e + 1) << x << row);
                    return;
                }
                bool last = i + 1 == points.size();
                // A shuttle has no leg after its last point, so only that cell is marked; a loop
                // goes on to point 0.
                if (last && !level.elevators[e].circular) {
                    markCell(e, x, row);
                    continue;
                }
                auto [nx, nrow] = points[last ? 0 : i + 1];
                if (nx != x && nrow != row) {
                    problems.push_back(
                        Format("elevator {0}: the way from ({1}, {2}) to ({3}, {4}) is not straight")
                        << (e + 1) << x << row << nx << nrow);
                    continue;
                }
                int steps = std::max(std::abs(nx - x), std::abs(nrow - row));
                for (int s = 0; s <= steps; s++) {
                    // The larger difference is the number of steps, and a straight leg makes the
                    // division exact: from x = 2 to 5, s = 1 gives 2 + 3 * 1 / 3 = 3. The max
                    // avoids dividing by zero when both points coincide.
                    int cx = x + (nx - x) * s / std::max(steps, 1);
                    int cr = row + (nrow - row) * s / std::max(steps, 1);
                    markCell(e, cx, cr);
                }
            }
        }
    }

    void markCell(std::size_t e, int x, int row)
    {
        // The platform fills the top of the row; its rider stands in the row above.
        int platformY = level.height - 1 - row;
        // With height 10, row 4 puts the platform at y = 5 and the rider at y = 6.
        int riderY = platformY + 1;
        if (solid(x, platformY) || solid(x, riderY)) {
            problems.push_back(Format("elevator {0} runs through a wall at ({1}, {2})")
                               << (e + 1) << x << row);
            return;
        }
        riders[id(x, riderY)] = int(e);
    }

    // Returns one list per cell id, filled only for standing cells. Each target is itself a place
    // to stand, because moves end in land or in a rider cell.
    std::vector<std::vector<int>> edges() const
    {
        std::vector<std::vector<int>> out(std::size_t(level.width * level.height));
        for (int y = 0; y < level.height; y++) {
            for (int x = 0; x < level.width; x++) {
                if (!standing(x, y)) {
                    continue;
                }
                std::vector<int>& next = out[std::size_t(id(x, y))];
                int jump = water(x, y) ? 1 : 2;
                // Height 0 is walking or stepping off an edge. A wall overhead ends the climb, so
                // with a ceiling at y + 2 only heights 0 and 1 are tried.
                for (int h = 0; h <= jump; h++) {
                    if (h > 0 && solid(x, y + h)) {
                        break;
                    }
                    for (int dx = -1; dx <= 1; dx++) {
                        if (!solid(x + dx, y + h)) {
                            next.push_back(land(x + dx, y + h));
                        }
                    }
                }
                for (int dx : {-2, 2}) {
                    int d = dx / 2;
                    // The leap passes over the neighbouring column at y + 1, so all three cells of
                    // that row must be open, and it is not made from water.
                    if (!water(x, y) && !solid(x, y + 1) && !solid(x + d, y + 1) && !solid(x + dx, y + 1)) {
                        next.push_back(land(x + dx, y + 1));
                    }
                }
            }
        }
        // Riding: every rider cell of one elevator reaches every other.
        for (const auto& a : riders) {
            for (const auto& b : riders) {
                // Both orders of a pair come up in the two loops, so a ride works in both
                // directions.
                if (a.second == b.second && a.first != b.first) {
                    out[std::size_t(a.first)].push_back(b.first);
                }
            }
        }
        return out;
    }

private:
    const LevelShape& level;
};

// Strongly connected components (Kosaraju), numbered per node; -1 for nodes without edges.
std::vector<int> components(const std::vector<std::vector<int>>& graph, const std::vector<bool>& used)
{
    std::size_t n = graph.size();
    std::vector<std::vector<int>> reverse(n);
    for (std::size_t v = 0; v < n; v++) {
        for (int w : graph[v]) {
            reverse[std::size_t(w)].push_back(int(v));
        }
    }
    std::vector<int> order;
    std::vector<bool> seen(n, false);
    for (std::size_t start = 0; start < n; start++) {
        if (!used[start] || seen[start]) {
            continue;
        }
        // Iterative depth-first search: big maps would overflow a recursive one.
        std::vector<std::pair<int, std::size_t>> stack{{int(start), 0}};
        seen[start] = true;
        while (!stack.empty()) {
            auto& [v, i] = stack.back();
            if (i < graph[std::size_t(v)].size()) {
                // The index is advanced in the stored frame before the push: push_back may move
                // the stack's memory, after which v and i must not be used.
                int w = graph[std::size_t(v)][i++];
                if (!seen[std::size_t(w)]) {
                    seen[std::size_t(w)] = true;
                    stack.push_back({w, 0});
                }
            } else {
                // A node is added once all its moves are done, so order lists nodes by finishing
                // time.
                order.push_back(v);
                stack.pop_back();
            }
        }
    }
    std::vector<int> component(n, -1);
    int count = 0;
    // Takes the latest finished first, over reversed edges. For a single edge from a to b, order
    // is b, a: a gets number 0 and finds nothing behind it, then b gets 1 because a is already
    // taken.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (component[std::size_t(*it)] >= 0) {
            continue;
        }
        std::vector<int> stack{*it};
        component[std::size_t(*it)] = count;
        while (!stack.empty()) {
            int v = stack.back();
            stack.pop_back();
            for (int w : reverse[std::size_t(v)]) {
                if (component[std::size_t(w)] < 0) {
                    component[std::size_t(w)] = count;
                    stack.push_back(w);
                }
            }
        }
        count++;
    }
    return component;
}

} // namespace

std::vector<std::string> checkLevel(const LevelShape& level)
{
    Reachability reach(level);
    reach.addElevators();
    std::vector<std::string> problems = reach.problems;

    int starts = 0;
    bool quadrant[2][2] = {{false, false}, {false, false}};
    for (int row = 0; row < level.height; row++) {
        for (int x = 0; x < level.width; x++) {
            if (level.startingPositions[std::size_t(row * level.width + x)]) {
                starts++;
                // Integer division picks the half: with width 7, column 3 gives 6 / 7 = 0 and
                // column 4 gives 8 / 7 = 1, so an odd middle column counts as left.
                quadrant[x * 2 / level.width][row * 2 / level.height] = true;
            }
        }
    }
    if (starts < 15) {
        problems.push_back(Format("only {0} starting positions; 15 players need at least 15") << starts);
    }
    int quadrants = int(quadrant[0][0]) + int(quadrant[0][1]) + int(quadrant[1][0]) + int(quadrant[1][1]);
    if (quadrants < 3) {
        problems.push_back(
            "the starting positions are not spread: fewer than three quarters of the map have one");
    }

    auto graph = reach.edges();
    std::vector<bool> used(graph.size(), false);
    for (int y = 0; y < level.height; y++) {
        for (int x = 0; x < level.width; x++) {
            used[std::size_t(reach.id(x, y))] = reach.standing(x, y);
        }
    }
    std::vector<int> component = components(graph, used);
    // The biggest component is the level; any standing place outside it is a trap or an island.
    std::map<int, int> sizes;
    for (std::size_t v = 0; v < graph.size(); v++) {
        if (used[v]) {
            sizes[component[v]]++;
        }
    }
    int main = -1;
    for (const auto& entry : sizes) {
        // Strictly greater, so on a tie the lower component number stays. With no standing cell at
        // all, main remains -1.
        if (main < 0 || entry.second > sizes[main]) {
            main = entry.first;
        }
    }
    // A place nobody can walk to is harmless (a fighter placed there walks
    // out); a place with no way back to the rest of the level is a trap.
    std::vector<std::vector<int>> reverse(graph.size());
    for (std::size_t v = 0; v < graph.size(); v++) {
        for (int w : graph[v]) {
            reverse[std::size_t(w)].push_back(int(v));
        }
    }
    std::vector<bool> escapes(graph.size(), false);
    std::vector<int> stack;
    // Seeds the search with the main component; each cell then reached over reversed moves has
    // some way to it.
    for (std::size_t v = 0; v < graph.size(); v++) {
        if (used[v] && component[v] == main) {
            escapes[v] = true;
            stack.push_back(int(v));
        }
    }
    while (!stack.empty()) {
        int v = stack.back();
        stack.pop_back();
        for (int w : reverse[std::size_t(v)]) {
            if (!escapes[std::size_t(w)]) {
                escapes[std::size_t(w)] = true;
                stack.push_back(w);
            }
        }
    }
    int reported = 0;
    std::vector<std::string> map(std::size_t(level.height), std::string(std::size_t(level.width), ' '));
    for (std::size_t v = 0; v < graph.size(); v++) {
        int x = int(v) % level.width;
        int y = int(v) / level.width;
        // Graph ids count rows from the bottom, the drawn map from the top.
        char& shown = map[std::size_t(level.height - 1 - y)][std::size_t(x)];
        shown = reach.solid(x, y) ? '#' : (reach.water(x, y) ? '~' : (used[v] ? '_' : ' '));
        if (used[v] && !escapes[v]) {
            shown = 'X';
            // Only six places get a sentence, but the counting goes on and the map shows every
            // one.
            if (reported++ < 6) {
                problems.push_back(
                    Format("a fighter at ({0}, {1}) can never get back to the rest of the level")
                    << x << (level.height - 1 - y));
            }
        }
    }
    if (reported > 0) {
        // A map of the cut-off places (X) makes the fix obvious.
        for (const std::string& row : map) {
            problems.push_back("|" + row + "|");
        }
    }
    return problems;
}

} // namespace Korvo::Assets
