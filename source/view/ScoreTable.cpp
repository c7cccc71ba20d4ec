#include "view/ScoreTable.h"

#include "match/PlayerCamera.h"

#include "base/Format.h"
#include "platform/Font.h"
#include "renderer/Renderer.h"
#include "world/Player.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Korvo {

namespace {

const int SMALL_LINE = 16;
const int LARGE_LINE = 32;
const int SMALL_CELL = 8;
const int LARGE_CELL = 16;
const Color TABLE_FRAME(255, 255, 255, 80);
const Color TABLE_GROUND(0, 0, 255, 80);

// Characters of the longest name among the entries and their members.
std::size_t longestName(const Ranking& ranking)
{
    std::size_t longest = 0;
    for (const Ranking::Entry& entry : ranking.entries) {
        longest = std::max(longest, entry.name.size());
        for (const Ranking::Entry& member : entry.entries) {
            longest = std::max(longest, member.name.size());
        }
    }
    return longest;
}

std::size_t rowCount(const Ranking& ranking)
{
    std::size_t rows = 0;
    for (const Ranking::Entry& entry : ranking.entries) {
        rows += 1 + entry.entries.size();
    }
    return rows;
}

void box(Renderer& renderer, int x, int y, int width, int height, const Color& color)
{
    renderer.quadXY(Vector(static_cast<float>(x), static_cast<float>(y), 0.0f),
                    Vector(static_cast<float>(width), static_cast<float>(height), 0.0f), color);
}

void translucentBox(Renderer& renderer, int x, int y, int width, int height, const Color& color)
{
    renderer.setBlendFunc(Renderer::BlendFunc::SrcAlpha);
    box(renderer, x, y, width, height, color);
    renderer.setBlendFunc(Renderer::BlendFunc::None);
}

// A player's row is indented; a team's name starts at the row's edge.
int nameX(const Ranking::Entry& entry, int x)
{
    return entry.entries.empty() ? x + 5 : x;
}

} // namespace

ScoreTable::ScoreTable(Renderer& target, const Font& textFont, int screenWidth, int screenHeight)
    : renderer(target), font(textFont), width(screenWidth), height(screenHeight)
{
}

std::string ScoreTable::statistics(const Ranking::Entry& entry)
{
    // Single precision throughout, truncated: 21 kills in 20 deaths read 1.04.
    const float ratio = entry.deaths == 0
                            ? static_cast<float>(entry.kills)
                            : static_cast<float>(entry.kills) / static_cast<float>(entry.deaths);
    const float whole = std::floor(ratio);
    const float fraction = ratio - whole;
    const float hundredths = std::trunc(fraction * 100.0f);
    return Format("|{0,3}|{1,3}|{2,3}|{3,2}.{4,2|0}|{5,4}")
           << entry.kills << entry.assistances << entry.deaths << static_cast<std::int64_t>(whole)
           << static_cast<std::int64_t>(hundredths) << entry.points;
}

ScreenBox ScoreTable::rankingArea(const Ranking& ranking, const PlayerView& view,
                                  const HudLayout& layout) const
{
    const int columns = static_cast<int>(longestName(ranking)) + 6;
    const int x = view.x + view.width - SMALL_CELL * columns - 3;
    const int rows = static_cast<int>(rowCount(ranking));
    // From the bottom of the last row's text to the top of the first row's box.
    const int covered = rows > 0 ? SMALL_LINE * rows + 1 : 0;
    const ScreenBox column{x, SMALL_LINE - covered + 1, SMALL_CELL * columns, covered};
    const int firstRow = layout.clearBase(view.y + view.height - 20, {column});
    return {x, firstRow + column.y, column.width, covered};
}

void ScoreTable::playerRankings(const Ranking& ranking, const PlayerView& view, const HudLayout& layout) const
{
    const int columns = static_cast<int>(longestName(ranking)) + 6;
    const ScreenBox area = rankingArea(ranking, view, layout);
    const int x = area.x;
    int y = area.top() - SMALL_LINE - 1;
    for (const Ranking::Entry& entry : ranking.entries) {
        y = renderRankingEntry(entry, x, y, columns);
        for (const Ranking::Entry& member : entry.entries) {
            y = renderRankingEntry(member, x, y, columns);
        }
    }
}

int ScoreTable::renderRankingEntry(const Ranking::Entry& entry, int x, int y, int columns) const
{
    translucentBox(renderer, x, y + 1, SMALL_CELL * columns, SMALL_LINE, entry.bgColor);
    const float size = static_cast<float>(SMALL_LINE);
    font.print(static_cast<float>(nameX(entry, x)), static_cast<float>(y), 0.0f, entry.fontColor, entry.name,
               size);
    font.print(static_cast<float>(x + SMALL_CELL * (columns - 5)), static_cast<float>(y), 0.0f,
               entry.fontColor, Format("|{0,4}") << entry.points, size);
    return y - SMALL_LINE;
}

void ScoreTable::roundOverSummary(const Ranking& ranking) const
{
    int columns = 6;
    int tableHeight = 96;
    int boxWidth = 416;
    int centringWidth = 416;
    if (!ranking.entries.empty()) {
        const int longest = static_cast<int>(longestName(ranking));
        centringWidth = (longest + 26) * LARGE_CELL;
        boxWidth = std::max(200, centringWidth);
        tableHeight = 96 + LARGE_LINE * static_cast<int>(rowCount(ranking));
        columns = longest + 6;
    }
    const int left = width / 2 - boxWidth / 2;
    const int bottom = height / 2 - tableHeight / 2;
    const int top = bottom + tableHeight;

    renderer.setBlendFunc(Renderer::BlendFunc::SrcAlpha);
    box(renderer, left - 16, bottom - 32, boxWidth + 32, tableHeight + 64, TABLE_FRAME);
    box(renderer, left - 14, bottom - 30, boxWidth + 28, tableHeight + 60, TABLE_GROUND);
    box(renderer, left - 21, top - 32, boxWidth + 42, 36, Color::BLUE);
    renderer.setBlendFunc(Renderer::BlendFunc::None);

    const float size = static_cast<float>(LARGE_LINE);
    font.print(static_cast<float>(left + (boxWidth - 176) / 2), static_cast<float>(top - 32), 0.0f,
               Color::WHITE, "---SCORE---", size);
    font.print(static_cast<float>(left + boxWidth - 368), static_cast<float>(top - 64), 0.0f, Color::WHITE,
               "  K   A   D   K/D  PTS", size);

    const int x = width / 2 - centringWidth / 2;
    int y = top - 96;
    for (const Ranking::Entry& entry : ranking.entries) {
        y = renderLargeRankingEntry(entry, x, y, columns);
        for (const Ranking::Entry& member : entry.entries) {
            y = renderLargeRankingEntry(member, x, y, columns);
        }
    }
}

int ScoreTable::renderLargeRankingEntry(const Ranking::Entry& entry, int x, int y, int columns) const
{
    translucentBox(renderer, x, y + 1, LARGE_CELL * (columns + 20), LARGE_LINE, entry.bgColor);
    const float size = static_cast<float>(LARGE_LINE);
    font.print(static_cast<float>(nameX(entry, x)), static_cast<float>(y), 0.0f, entry.fontColor, entry.name,
               size);
    const Color& ink = entry.entries.empty() ? Color::YELLOW : entry.fontColor;
    font.print(static_cast<float>(x + LARGE_CELL * (columns - 3)), static_cast<float>(y), 0.0f, ink,
               statistics(entry), size);
    return y - LARGE_LINE;
}

} // namespace Korvo
