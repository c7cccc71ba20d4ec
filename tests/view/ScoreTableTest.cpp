#include "view/ScoreTable.h"
#include "match/PlayerCamera.h"
#include "support/DrawingFixture.h"
#include "support/DrawnCalls.h"
#include "world/Player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Korvo;
using namespace Korvo::Testing;

namespace {

const int WIDTH = 800;
const int HEIGHT = 600;
const Color PLAYER_INK(255, 255, 0, 255);
const Color TEAM_GROUND(200, 0, 0, 178);
const Color MEMBER_GROUND = TEAM_GROUND.scale(0.2f);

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
const Row ROWS[] = {{"Alpha", true}, {"anna", false}, {"bartholomew", false}, {"Bravo", true}, {"cy", false}};

class ScoreTableTest : public ::testing::Test
{
protected:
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

    static void expectText(const PrintedText& text, const std::string& content, float x, float y, float size,
                           const Color& color)
    {
        EXPECT_EQ(text.text, content);
        EXPECT_EQ(text.position, Vector(x, y, 0));
        EXPECT_EQ(text.size, Vector(0.5f * size * float(content.size()), size, 0));
        EXPECT_EQ(text.color, color);
    }

    mutable DrawingFixture drawing;
    ScoreTable table{drawing.renderer(), drawing.font, WIDTH, HEIGHT};
};

TEST(ScoreTableStatisticsTest, KillRatioIsTruncatedInSinglePrecision)
{
    struct Case
    {
        std::int32_t kills, deaths;
        const char* ratio;
    };
    const Case cases[] = {
        {7, 2, " 3.50"},   {1, 20, " 0.05"}, {5, 0, " 5.00"},
        {21, 20, " 1.04"}, {0, 0, " 0.00"},  {2, 3, " 0.66"},
    };
    for (const Case& c : cases) {
        Ranking::Entry e = entry("x", c.kills, c.deaths, 321);
        e.assistances = 14;
        const std::string expected = "|" + std::string(c.kills < 10 ? "  " : " ") + std::to_string(c.kills) +
                                     "| 14|" + std::string(c.deaths < 10 ? "  " : " ") +
                                     std::to_string(c.deaths) + "|" + c.ratio + "| 321";
        EXPECT_EQ(ScoreTable::statistics(e), expected) << c.kills << "/" << c.deaths;
        EXPECT_EQ(ScoreTable::statistics(e).size(), 23u);
    }
}

TEST_F(ScoreTableTest, LiveRankingListsTeamsAndMembersAtTheTopRightOfTheView)
{
    // 11 + 6 columns of 8 pixels, 3 from the view's right edge.
    table.playerRankings(teams(), PlayerView{100, 50, 600, 500});
    const int x = 100 + 600 - 8 * 17 - 3;
    const std::vector<DrawnCall> rows = boxes();
    const std::vector<PrintedText> texts = drawing.printed();
    ASSERT_EQ(rows.size(), 5u);
    ASSERT_EQ(texts.size(), 10u);
    const std::int32_t points[] = {12, 8, 4, 1, 1};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(ROWS[i].name);
        const int y = 50 + 500 - 20 - 16 * static_cast<int>(i);
        const Color ink = ROWS[i].team ? Color::BLACK : PLAYER_INK;
        expectBox(rows[i], x, y + 1, 8 * 17, 16, ROWS[i].team ? TEAM_GROUND : MEMBER_GROUND);
        expectText(texts[2 * i], ROWS[i].name, ROWS[i].team ? x : x + 5, y, 16, ink);
        expectText(texts[2 * i + 1],
                   "|" + std::string(4 - std::to_string(points[i]).size(), ' ') + std::to_string(points[i]),
                   x + 8 * 12, y, 16, ink);
    }
    EXPECT_EQ(drawing.renderer().blendFunc, Renderer::BlendFunc::None);
}

TEST_F(ScoreTableTest, ScoreTableIsFramedAndCentredOnItsRows)
{
    // Longest name 11: rows 16 x 37 = 592 wide, the table 96 + 5 x 32 high.
    table.roundOverSummary(teams());
    const int left = 400 - 296;
    const int bottom = 300 - 128;
    const int top = bottom + 256;
    const std::vector<DrawnCall> drawn = boxes();
    ASSERT_EQ(drawn.size(), 3u + 5u);
    expectBox(drawn[0], left - 16, bottom - 32, 592 + 32, 256 + 64, Color(255, 255, 255, 80));
    expectBox(drawn[1], left - 14, bottom - 30, 592 + 28, 256 + 60, Color(0, 0, 255, 80));
    expectBox(drawn[2], left - 21, top - 32, 592 + 42, 36, Color::BLUE);

    const std::vector<PrintedText> texts = drawing.printed();
    ASSERT_EQ(texts.size(), 2u + 10u);
    expectText(texts[0], "---SCORE---", left + (592 - 176) / 2, top - 32, 32, Color::WHITE);
    expectText(texts[1], "  K   A   D   K/D  PTS", left + 592 - 368, top - 64, 32, Color::WHITE);
    const char* statistics[] = {"|  9|  1|  3| 3.00|  12", "|  7|  1|  2| 3.50|   8",
                                "|  2|  1|  1| 2.00|   4", "|  1|  1| 20| 0.05|   1",
                                "|  1|  1| 20| 0.05|   1"};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(ROWS[i].name);
        const int x = 400 - 296;
        const int y = top - 96 - 32 * static_cast<int>(i);
        expectBox(drawn[3 + i], x, y + 1, 16 * 37, 32, ROWS[i].team ? TEAM_GROUND : MEMBER_GROUND);
        expectText(texts[2 + 2 * i], ROWS[i].name, ROWS[i].team ? x : x + 5, y, 32,
                   ROWS[i].team ? Color::BLACK : PLAYER_INK);
        // A team's figures in its own ink, a player's in yellow.
        expectText(texts[3 + 2 * i], statistics[i], x + 16 * 14, y, 32,
                   ROWS[i].team ? Color::BLACK : Color::YELLOW);
    }
}

TEST_F(ScoreTableTest, AnEmptyRankingStillShowsTheFrameAndTitles)
{
    table.roundOverSummary(Ranking());
    const std::vector<DrawnCall> drawn = boxes();
    ASSERT_EQ(drawn.size(), 3u);
    // 416 wide and 96 high.
    expectBox(drawn[0], 192 - 16, 252 - 32, 416 + 32, 96 + 64, Color(255, 255, 255, 80));
    expectBox(drawn[2], 192 - 21, 348 - 32, 416 + 42, 36, Color::BLUE);
    const std::vector<PrintedText> texts = drawing.printed();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].position, Vector(192 + 120, 348 - 32, 0));
    EXPECT_EQ(texts[1].position, Vector(192 + 416 - 368, 348 - 64, 0));
}

} // namespace
