/*
 * Checks the text, layout and colours of the score tables: the small live ranking in a player's
 * view and the framed summary at the end of a round. A hand-built ranking of two teams is drawn
 * into a recording renderer; flat quads are then read back as boxes and textured ones as texts,
 * and both are matched row by row with the expected order. Positions are whole pixels counted from
 * the bottom left. The last tests cover the ink colour, which is lightened where it would not
 * stand out from its row.
 */
#include "view/ScoreTable.h"
#include "match/PlayerCamera.h"
#include "support/DrawingFixture.h"
#include "support/DrawnCalls.h"
#include "world/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

using namespace Korvo;
using namespace Korvo::Testing;

namespace {

const int WIDTH = 800;
const int HEIGHT = 600;
// Yellow on the dark member ground has a contrast far above 7, so the layout tests can expect this
// ink back unchanged.
const Color PLAYER_INK(255, 255, 0, 255);
const Color TEAM_GROUND(200, 0, 0, 178);
const Color MEMBER_GROUND = TEAM_GROUND.scale(0.2f);

// Assistances are fixed at 1, which is the second figure in the expected summary rows; a test that
// needs another number sets it afterwards.
Ranking::Entry entry(const std::string& name, std::int32_t kills, std::int32_t deaths, std::int32_t points)
{
    Ranking::Entry e;
    e.name = name;
    e.kills = kills;
    e.deaths = deaths;
    e.points = points;
    e.assistances = 1;
    e.fontColor = PLAYER_INK;
    e.bgColor = MEMBER_GROUND;
    return e;
}

// Two teams; the longest name, 11 characters, is a member's.
Ranking teams()
{
    Ranking ranking;
    // Team figures are entered by hand and agree with the members: 7 + 2 kills, 2 + 1 deaths, 8 +
    // 4 points.
    Ranking::Entry alpha = entry("Alpha", 9, 3, 12);
    alpha.fontColor = Color::BLACK;
    alpha.bgColor = TEAM_GROUND;
    alpha.entries = {entry("anna", 7, 2, 8), entry("bartholomew", 2, 1, 4)};
    Ranking::Entry bravo = entry("Bravo", 1, 20, 1);
    bravo.fontColor = Color::BLACK;
    bravo.bgColor = TEAM_GROUND;
    bravo.entries = {entry("cy", 1, 20, 1)};
    ranking.entries = {alpha, bravo};
    return ranking;
}

struct Row
{
    std::string name;
    bool team;
};
// The order in which teams() has to appear, each team followed by its members. The row tests index
// boxes and texts by it, so both must be changed together.
const Row ROWS[] = {{"Alpha", true}, {"anna", false}, {"bartholomew", false}, {"Bravo", true}, {"cy", false}};

class ScoreTableTest : public ::testing::Test
{
protected:
    // Leaves out textured quads, which are the letters, and keeps the drawing order.
    std::vector<DrawnCall> boxes() const
    {
        std::vector<DrawnCall> result;
        for (const DrawnCall& drawn : drawnCalls(drawing.renderer(), {"quadXY"})) {
            if (!drawn.call.textured) {
                result.push_back(drawn);
            }
        }
        return result;
    }

    static void expectBox(const DrawnCall& drawn, float x, float y, float w, float h, const Color& color)
    {
        EXPECT_EQ(drawn.call.vectors[0], Vector(x, y, 0));
        EXPECT_EQ(drawn.call.vectors[1], Vector(w, h, 0));
        EXPECT_EQ(drawn.call.color, color);
        EXPECT_EQ(drawn.blend, Renderer::BlendFunc::SrcAlpha);
    }

    static void expectText(const PrintedText& text, const std::string& content, float x, float y, float width,
                           float size, const Color& color)
    {
        EXPECT_EQ(text.text, content);
        EXPECT_EQ(text.position, Vector(x, y, 0));
        EXPECT_EQ(text.size, Vector(width, size, 0));
        EXPECT_EQ(text.color, color);
    }

    // Mutable so that the const boxes() can hand the renderer on. It also has to precede table,
    // which is constructed from it.
    mutable DrawingFixture drawing;
    ScoreTable table{drawing.renderer(), drawing.font, WIDTH, HEIGHT};
};

TEST(ScoreTableStatisticsTest, KillRatioIsTruncatedInSinglePrecision)
{
    struct Case
    {
        std::int32_t kills, deaths;
        const char* statistics;
    };
    const Case cases[] = {
        {7, 2, "|  7| 14|  2| 3.50| 321"}, {1, 20, "|  1| 14| 20| 0.05| 321"},
        {5, 0, "|  5| 14|  0| 5.00| 321"}, {21, 20, "| 21| 14| 20| 1.04| 321"},
        {0, 0, "|  0| 14|  0| 0.00| 321"}, {2, 3, "|  2| 14|  3| 0.66| 321"},
    };
    for (const Case& c : cases) {
        Ranking::Entry e = entry("x", c.kills, c.deaths, 321);
        e.assistances = 14;
        EXPECT_EQ(ScoreTable::statistics(e), c.statistics) << c.kills << "/" << c.deaths;
    }
}

TEST_F(ScoreTableTest, LiveRankingListsTeamsAndMembersAtTheTopRightOfTheView)
{
    // 11 + 6 columns of 8 pixels, 3 from the view's right edge: 700 - 136 - 3.
    table.playerRankings(teams(), PlayerView{100, 50, 600, 500});
    struct Line
    {
        float y, nameX, nameWidth;
        const char* points;
    };
    // Rows 16 apart from 20 below the view's top; a player's name is indented.
    const Line lines[] = {{530, 561, 40, "|  12"},
                          {514, 566, 32, "|   8"},
                          {498, 566, 88, "|   4"},
                          {482, 561, 40, "|   1"},
                          {466, 566, 16, "|   1"}};
    const std::vector<DrawnCall> rows = boxes();
    const std::vector<PrintedText> texts = drawing.printed();
    ASSERT_EQ(rows.size(), 5u);
    ASSERT_EQ(texts.size(), 10u);
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(ROWS[i].name);
        const Line& line = lines[i];
        const Color ink = ROWS[i].team ? Color::BLACK : PLAYER_INK;
        // The box sits one pixel above the text's baseline position and is as high as the row step
        // of 16, so neighbouring rows meet without overlapping.
        expectBox(rows[i], 561, line.y + 1, 136, 16, ROWS[i].team ? TEAM_GROUND : MEMBER_GROUND);
        expectText(texts[2 * i], ROWS[i].name, line.nameX, line.y, line.nameWidth, 16, ink);
        // The points column is 5 characters of 8 pixels and ends at the right edge: 697 - 40 =
        // 657.
        expectText(texts[2 * i + 1], line.points, 657, line.y, 40, 16, ink);
    }
    EXPECT_EQ(drawing.renderer().blendFunc, Renderer::BlendFunc::None);
}

TEST_F(ScoreTableTest, ScoreTableIsFramedAndCentredOnItsRows)
{
    // Longest name 11: rows 16 x 37 = 592 wide, the table 96 + 5 x 32 = 256
    // high, so it spans 104..696 and 172..428 in the 800 x 600 window.
    table.roundOverSummary(teams());
    const std::vector<DrawnCall> drawn = boxes();
    ASSERT_EQ(drawn.size(), 3u + 5u);
    // The outer frame extends the table by 16 at the sides and 32 above and below: 104 - 16 = 88
    // and 172 - 32 = 140. The blue one lies 2 pixels inside it, and the title bar sticks out 5 on
    // both sides.
    expectBox(drawn[0], 88, 140, 624, 320, Color(255, 255, 255, 80));
    expectBox(drawn[1], 90, 142, 620, 316, Color(0, 0, 255, 80));
    expectBox(drawn[2], 83, 396, 634, 36, Color::BLUE);

    const std::vector<PrintedText> texts = drawing.printed();
    ASSERT_EQ(texts.size(), 2u + 10u);
    // Eleven characters of 16 are 176 wide, centred at (800 - 176) / 2 = 312, in the top line of
    // the table: 428 - 32 = 396.
    expectText(texts[0], "---SCORE---", 312, 396, 176, 32, Color::WHITE);
    expectText(texts[1], "  K   A   D   K/D  PTS", 328, 364, 352, 32, Color::WHITE);
    struct Line
    {
        float y, nameX, nameWidth;
        const char* statistics;
    };
    // The 37 columns are 11 for the longest name, 3 spare and 23 for the figures. The figures are
    // thus 368 wide and start at 696 - 368 = 328. Rows go down by 32 from 332, below title and
    // headings.
    const Line lines[] = {{332, 104, 80, "|  9|  1|  3| 3.00|  12"},
                          {300, 109, 64, "|  7|  1|  2| 3.50|   8"},
                          {268, 109, 176, "|  2|  1|  1| 2.00|   4"},
                          {236, 104, 80, "|  1|  1| 20| 0.05|   1"},
                          {204, 109, 32, "|  1|  1| 20| 0.05|   1"}};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(ROWS[i].name);
        const Line& line = lines[i];
        expectBox(drawn[3 + i], 104, line.y + 1, 592, 32, ROWS[i].team ? TEAM_GROUND : MEMBER_GROUND);
        expectText(texts[2 + 2 * i], ROWS[i].name, line.nameX, line.y, line.nameWidth, 32,
                   ROWS[i].team ? Color::BLACK : PLAYER_INK);
        // A team's figures in its own ink, a player's in yellow.
        expectText(texts[3 + 2 * i], line.statistics, 328, line.y, 368, 32,
                   ROWS[i].team ? Color::BLACK : Color::YELLOW);
    }
}

// Without names 26 columns remain, 3 spare and 23 for figures, which gives the width of 416. The
// height is the fixed 96 with no rows added.
TEST_F(ScoreTableTest, AnEmptyRankingStillShowsTheFrameAndTitles)
{
    table.roundOverSummary(Ranking());
    const std::vector<DrawnCall> drawn = boxes();
    ASSERT_EQ(drawn.size(), 3u);
    // 416 wide and 96 high: 192..608 and 252..348.
    expectBox(drawn[0], 176, 220, 448, 160, Color(255, 255, 255, 80));
    expectBox(drawn[2], 171, 316, 458, 36, Color::BLUE);
    const std::vector<PrintedText> texts = drawing.printed();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].position, Vector(312, 316, 0));
    EXPECT_EQ(texts[1].position, Vector(240, 284, 0));
}

} // namespace

namespace {

// The lightness ratio of two colours, 1 to 21.
float contrastOf(const Color& a, const Color& b)
{
    // Relative luminance as WCAG defines it: each channel is made linear, then weighted, green the
    // most. Alpha plays no part, so a translucent ground is judged by its plain colour.
    const auto luminance = [](const Color& c) {
        const auto linear = [](std::uint8_t v) {
            const float f = static_cast<float>(v) / 255.0f;
            return f <= 0.03928f ? f / 12.92f : std::pow((f + 0.055f) / 1.055f, 2.4f);
        };
        return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
    };
    const float la = luminance(a);
    const float lb = luminance(b);
    // Dividing the lighter by the darker makes the order of the arguments irrelevant. The 0.05
    // keeps black from dividing by zero and gives white on black 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

TEST(ScoreTableInkTest, ALightTextIsLiftedUntilItStandsOutFromItsRow)
{
    const Color dead(255, 0, 0, 255);
    struct Case
    {
        const char* what;
        Color ink, ground;
        bool kept;
    };
    // Pure red on the dark red row reaches only about 4.6 and on blue about 2.1, so it must
    // change. Black on red is also below 7, at about 5.3, but dark ink is returned as it was.
    const Case cases[] = {
        {"dead member of each team", dead, Color(51, 0, 0, 178), false},
        {"dead member of Bravo", dead, Color(0, 51, 0, 178), false},
        {"dead member of Delta", dead, Color(51, 0, 51, 178), false},
        {"dead player on the blue row", dead, Color(0, 0, 255, 178), false},
        {"living member", Color::YELLOW, Color(51, 0, 0, 178), true},
        {"living player", Color::YELLOW, Color(0, 0, 255, 178), true},
        {"a team's black name", Color::BLACK, Color(255, 0, 0, 178), true},
        {"a team's black name on green", Color::BLACK, Color(0, 255, 0, 178), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Color ink = ScoreTable::readableInk(c.ink, c.ground);
        if (c.kept) {
            EXPECT_EQ(ink, c.ink);
            continue;
        }
        EXPECT_GE(contrastOf(ink, c.ground), 7.0f);
        // Still red: the dead read as dead.
        EXPECT_EQ(ink.r, 255);
        // Green and blue are raised by the same amount and stop short of white, so the hue stays
        // red.
        EXPECT_LT(ink.g, 255);
        EXPECT_EQ(ink.g, ink.b);
        EXPECT_EQ(ink.a, c.ink.a);
    }
}

// Follows the lifting through the real drawing: Bravo's only member gets the red of the dead, and
// the colour printed for that name is measured.
TEST_F(ScoreTableTest, ADeadTeamMembersNameIsDrawnReadable)
{
    Ranking ranking = teams();
    std::next(ranking.entries.begin())->entries.front().fontColor = Color(255, 0, 0, 255);
    table.roundOverSummary(ranking);
    bool found = false;
    for (const PrintedText& text : drawing.printed()) {
        if (text.text == "cy") {
            found = true;
            EXPECT_GE(contrastOf(text.color, MEMBER_GROUND), 7.0f);
        }
    }
    // Without this the test would also pass if the name were never printed.
    EXPECT_TRUE(found);
}

} // namespace
