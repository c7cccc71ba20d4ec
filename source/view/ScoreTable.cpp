/*
 * Measures a ranking and draws it in two sizes: small rows near the top right of a view, and a
 * framed table centred in the window. Both count their columns in character cells from the longest
 * name, and their rows from the entries plus the members under them. The row painters draw one
 * line and return the y of the line below, so a walk over entries and members fills the list from
 * top to bottom; y grows upwards here. Measuring and drawing repeat the same formulas, so a
 * changed row height, column count or margin has to be changed in both.
 */
#include "view/ScoreTable.h"

#include "match/PlayerCamera.h"

#include "base/Format.h"
#include "base/Utf8.h"
#include "platform/Font.h"
#include "renderer/Renderer.h"
#include "view/ViewTuning.h"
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
// How far a row's text must stand out from the row's colour (the ratio of
// their lightness, 7 : 1, is what reads from across a room).
const float LEAST_CONTRAST = 7.0f;

// Characters of the longest name among the entries and their members.
std::size_t longestName(const Ranking& ranking)
{
    std::size_t longest = 0;
    for (const Ranking::Entry& entry : ranking.entries) {
        longest = std::max(longest, Font::printedLength(entry.name));
        for (const Ranking::Entry& member : entry.entries) {
            longest = std::max(longest, Font::printedLength(member.name));
        }
    }
    return longest;
}

// The lightness of a colour as the eye sees it, 0 for black to 1 for white.
float luminance(const Color& color)
{
    // Turns a stored channel into linear light, since channel values are not proportional to
    // brightness: 128 comes out at about 0.22, not 0.5. Near black a straight line replaces the
    // power curve.
    const auto linear = [](std::uint8_t channel) {
        const float c = static_cast<float>(channel) / 255.0f;
        return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(color.r) + 0.7152f * linear(color.g) + 0.0722f * linear(color.b);
}

// Ranges from 1 for equal lightness to 21 for white against black, in whichever order the colours
// come. The 0.05 also keeps the division defined when the darker one is black.
float contrast(const Color& a, const Color& b)
{
    const float la = luminance(a);
    const float lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Each entry takes a row of its own besides those of its members: two teams of three players make
// 8 rows. Only one level of members is counted, as only one level is drawn.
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

// Leaves blending at None, whatever it was before, so a caller that wants several blended boxes
// has to set it around plain box calls.
void translucentBox(Renderer& renderer, int x, int y, int width, int height, const Color& color)
{
    renderer.setBlendFunc(Renderer::BlendFunc::SrcAlpha);
    box(renderer, x, y, width, height, color);
    renderer.setBlendFunc(Renderer::BlendFunc::None);
}

// A player's row is indented; a team's name starts at the row's edge.
int nameX(const Ranking::Entry& entry, int x, int scale)
{
    return entry.entries.empty() ? x + 5 * scale : x;
}

} // namespace

// The renderer and the font are kept as references and must outlive the table. The scale is fixed
// here from the window's size, so a resized window needs a new table.
ScoreTable::ScoreTable(Renderer& target, const Font& textFont, int screenWidth, int screenHeight)
    : renderer(target), font(textFont), width(screenWidth), height(screenHeight),
      scale(ViewTuning::hudScale(screenWidth, screenHeight))
{
}

Color ScoreTable::readableInk(const Color& ink, const Color& ground)
{
    // A dark text on a light row (a team's black name) is left as it is.
    if (luminance(ink) <= luminance(ground)) {
        return ink;
    }
    Color lifted = ink;
    // Each step starts again from the original ink, which keeps the steps even: a channel of 0
    // becomes 15 at step 1, 127 at step 8 and 255 at step 16. The last step is white, where the
    // loop ends even if the row is too light for the wanted contrast. Alpha is left alone.
    for (int step = 1; step <= 16 && contrast(lifted, ground) < LEAST_CONTRAST; ++step) {
        const auto lift = [step](std::uint8_t channel) {
            return static_cast<std::uint8_t>(channel + (255 - channel) * step / 16);
        };
        lifted = Color(lift(ink.r), lift(ink.g), lift(ink.b), ink.a);
    }
    return lifted;
}

// Counts down from the HUD's scale until table and frame fit, and stops at 1 even if they do not.
// In a 1920 x 1080 window, 12 rows need (96 + 384 + 64) * 2 = 1088 pixels of height at scale 2, so
// the table drops to 1; 11 rows need 1024 and keep 2.
int ScoreTable::summaryScale(const Ranking& ranking) const
{
    const int longest = static_cast<int>(longestName(ranking));
    const int boxWidth = ranking.entries.empty() ? 416 : std::max(200, (longest + 26) * LARGE_CELL);
    const int tableHeight = 96 + LARGE_LINE * static_cast<int>(rowCount(ranking));
    // The frame reaches 21 pixels beyond the box at the sides and 32 below it.
    int fitting = scale;
    while (fitting > 1 && ((boxWidth + 42) * fitting > width || (tableHeight + 64) * fitting > height)) {
        --fitting;
    }
    return fitting;
}

// Without deaths the ratio is the number of kills, which avoids a division by zero. The text is 23
// characters long while the numbers fit their fields, and the large table's columns rely on that
// length.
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
    // The name, five cells for the bar and four digits of points, and one cell to spare.
    const int columns = static_cast<int>(longestName(ranking)) + 6;
    const int x = view.x + view.width - (SMALL_CELL * columns + 3) * scale;
    const int rows = static_cast<int>(rowCount(ranking));
    // From the bottom of the last row's text to the top of the first row's box.
    const int covered = rows > 0 ? (SMALL_LINE * rows + 1) * scale : 0;
    // A box relative to the first row's y: one row's box reaches 17 pixels above that y, and the
    // rest hangs below. Three rows at scale 1 cover 49 pixels, from -32 to 17.
    const ScreenBox column{x, (SMALL_LINE + 1) * scale - covered, SMALL_CELL * columns * scale, covered};
    // Without obstacles the first row sits 20 pixels below the view's top at scale 1, which leaves
    // 3 pixels above its box.
    const int firstRow = layout.clearBase(view.y + view.height - 20 * scale, {column});
    return {x, firstRow + column.y, column.width, covered};
}

void ScoreTable::playerRankings(const Ranking& ranking, const PlayerView& view, const HudLayout& layout) const
{
    const int columns = static_cast<int>(longestName(ranking)) + 6;
    const ScreenBox area = rankingArea(ranking, view, layout);
    const int x = area.x;
    // Undoes the offset of rankingArea to get back the first row's y, so that the rows land
    // exactly in the area reported to others.
    int y = area.top() - (SMALL_LINE + 1) * scale;
    for (const Ranking::Entry& entry : ranking.entries) {
        y = renderRankingEntry(entry, x, y, columns);
        for (const Ranking::Entry& member : entry.entries) {
            y = renderRankingEntry(member, x, y, columns);
        }
    }
}

int ScoreTable::renderRankingEntry(const Ranking::Entry& entry, int x, int y, int columns) const
{
    translucentBox(renderer, x, y + scale, SMALL_CELL * columns * scale, SMALL_LINE * scale, entry.bgColor);
    const float size = static_cast<float>(SMALL_LINE * scale);
    const Color ink = readableInk(entry.fontColor, entry.bgColor);
    font.print(static_cast<float>(nameX(entry, x, scale)), static_cast<float>(y), 0.0f, ink, entry.name,
               size);
    // The points text is five cells wide and starts five cells before the end, so it finishes at
    // the row's right edge.
    font.print(static_cast<float>(x + SMALL_CELL * (columns - 5) * scale), static_cast<float>(y), 0.0f, ink,
               Format("|{0,4}") << entry.points, size);
    return y - SMALL_LINE * scale;
}

// Paints the frame first and the rows over it, all at the scale from summaryScale instead of the
// HUD's. An empty ranking still gets the frame, title and headings.
void ScoreTable::roundOverSummary(const Ranking& ranking) const
{
    const int k = summaryScale(ranking);
    int columns = 6;
    int tableHeight = 96;
    // The measures for an empty ranking: 416 is 26 cells of 16 pixels, the width that a longest
    // name of 0 characters would give.
    int boxWidth = 416;
    int centringWidth = 416;
    if (!ranking.entries.empty()) {
        const int longest = static_cast<int>(longestName(ranking));
        centringWidth = (longest + 26) * LARGE_CELL;
        boxWidth = std::max(200, centringWidth);
        tableHeight = 96 + LARGE_LINE * static_cast<int>(rowCount(ranking));
        columns = longest + 6;
    }
    // Measured at scale 1, placed at the table's scale.
    tableHeight *= k;
    boxWidth *= k;
    centringWidth *= k;
    const int left = width / 2 - boxWidth / 2;
    const int bottom = height / 2 - tableHeight / 2;
    const int top = bottom + tableHeight;

    renderer.setBlendFunc(Renderer::BlendFunc::SrcAlpha);
    // The frame reaches 16 pixels beyond the box and the ground 14, so a border of 2 pixels shows
    // around it. The title bar goes over both and sticks out 21 at each side.
    box(renderer, left - 16 * k, bottom - 32 * k, boxWidth + 32 * k, tableHeight + 64 * k, TABLE_FRAME);
    box(renderer, left - 14 * k, bottom - 30 * k, boxWidth + 28 * k, tableHeight + 60 * k, TABLE_GROUND);
    box(renderer, left - 21 * k, top - 32 * k, boxWidth + 42 * k, 36 * k, Color::BLUE);
    renderer.setBlendFunc(Renderer::BlendFunc::None);

    const float size = static_cast<float>(LARGE_LINE * k);
    font.print(static_cast<float>(left + (boxWidth - 176 * k) / 2), static_cast<float>(top - 32 * k), 0.0f,
               Color::WHITE, "---SCORE---", size);
    // 368 is 23 cells of 16, the length of a statistics text, so the headings start at the same x
    // as the figures below them.
    font.print(static_cast<float>(left + boxWidth - 368 * k), static_cast<float>(top - 64 * k), 0.0f,
               Color::WHITE, "  K   A   D   K/D  PTS", size);

    const int x = width / 2 - centringWidth / 2;
    int y = top - 96 * k;
    for (const Ranking::Entry& entry : ranking.entries) {
        y = renderLargeRankingEntry(entry, x, y, columns, k);
        for (const Ranking::Entry& member : entry.entries) {
            y = renderLargeRankingEntry(member, x, y, columns, k);
        }
    }
}

int ScoreTable::renderLargeRankingEntry(const Ranking::Entry& entry, int x, int y, int columns, int k) const
{
    translucentBox(renderer, x, y + k, LARGE_CELL * (columns + 20) * k, LARGE_LINE * k, entry.bgColor);
    const float size = static_cast<float>(LARGE_LINE * k);
    font.print(static_cast<float>(nameX(entry, x, k)), static_cast<float>(y), 0.0f,
               readableInk(entry.fontColor, entry.bgColor), entry.name, size);
    // A player's figures are yellow and a team's keep the team's colour; both still go through
    // readableInk against the row.
    const Color& ink = entry.entries.empty() ? Color::YELLOW : entry.fontColor;
    // The row is columns + 20 cells wide and the figures take 23, so starting at columns - 3 ends
    // them at its right edge.
    font.print(static_cast<float>(x + LARGE_CELL * (columns - 3) * k), static_cast<float>(y), 0.0f,
               readableInk(ink, entry.bgColor), statistics(entry), size);
    return y - LARGE_LINE * k;
}

} // namespace Korvo
