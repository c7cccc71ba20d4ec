#include "match/PlayerCamera.h"
#include "match/modes/Ranking.h"
#include "support/DrawingFixture.h"
#include "view/HudCounters.h"
#include "view/ScoreTable.h"
#include "view/ViewTuning.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace Korvo;
using namespace Korvo::Testing;

namespace Korvo {

// Found by the checks through the argument's namespace.
bool operator==(const ScreenBox& a, const ScreenBox& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

std::ostream& operator<<(std::ostream& out, const ScreenBox& box)
{
    return out << "(" << box.x << ", " << box.y << ", " << box.width << ", " << box.height << ")";
}

} // namespace Korvo

namespace {

Ranking twoPlayers()
{
    Ranking ranking;
    for (const char* name : {"anna", "bartholomew"}) {
        Ranking::Entry entry;
        entry.name = name;
        ranking.entries.push_back(entry);
    }
    return ranking;
}

TEST(HudScaleTest, TheHudGrowsByTheLargestWholeFactorThatFitsTheWindow)
{
    struct Case
    {
        int width, height, factor;
    };
    // 960 x 540 at each factor; the tighter of the two sides decides.
    const Case cases[] = {{640, 480, 1},   {800, 600, 1},   {1280, 720, 1},  {1919, 1080, 1},
                          {1920, 1080, 2}, {1920, 1200, 2}, {2560, 1440, 2}, {2880, 1620, 3},
                          {3840, 2160, 4}, {3840, 1080, 2}};
    DrawingFixture drawing;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const int f = c.factor;
        EXPECT_EQ(ViewTuning::hudScale(c.width, c.height), f);

        const HudCounters counters(drawing.renderer(), drawing.font, c.width, c.height);
        // "FPS - 60": 8 characters of 8 pixels, 2 of margin, 1 from the edge, all times f.
        const ScreenBox fps = counters.fpsBox(60.0f);
        EXPECT_EQ(fps, (ScreenBox{c.width - 67 * f, c.height - 21 * f, 68 * f, 18 * f}));
        const ScreenBox rounds = counters.roundsBox();
        EXPECT_EQ(rounds, (ScreenBox{c.width / 2 - 68 * f, c.height - 21 * f, 136 * f, 18 * f}));

        // The ranking (names of up to 11 characters: 17 columns) keeps clear
        // of the frame rate's box at every factor, lowered just below it.
        HudLayout layout;
        layout.take(fps);
        layout.take(rounds);
        const ScoreTable table(drawing.renderer(), drawing.font, c.width, c.height);
        const ScreenBox ranking =
            table.rankingArea(twoPlayers(), PlayerView{0, 0, c.width, c.height}, layout);
        EXPECT_EQ(ranking, (ScreenBox{c.width - 139 * f, fps.y - 33 * f, 136 * f, 33 * f}));
        for (const ScreenBox& taken : layout.getTaken()) {
            EXPECT_FALSE(ranking.overlaps(taken)) << taken;
        }
    }
}

TEST(HudScaleTest, TextsAreDrawnInCellsOfTheFactor)
{
    DrawingFixture drawing;
    HudCounters(drawing.renderer(), drawing.font, 1920, 1080).fpsCounter(60.0f);
    ASSERT_EQ(drawing.printed().size(), 1u);
    EXPECT_EQ(drawing.printed()[0].position, Vector(1920 - 134 + 2, 1080 - 42 + 2, 0));
    EXPECT_EQ(drawing.printed()[0].size, Vector(8 * 16, 32, 0));
}

TEST(HudScaleTest, TheScoreTableTakesASmallerFactorWhenItsRowsWouldNotFit)
{
    DrawingFixture drawing;
    const ScoreTable table(drawing.renderer(), drawing.font, 1920, 1080);
    Ranking few = twoPlayers();
    EXPECT_EQ(table.summaryScale(few), 2);
    // 12 rows of 32 and 160 pixels of frame at twice the size: 1088 > 1080.
    Ranking many;
    for (int i = 0; i < 12; ++i) {
        Ranking::Entry entry;
        entry.name = "player " + std::to_string(i);
        many.entries.push_back(entry);
    }
    EXPECT_EQ(table.summaryScale(many), 1);
    many.entries.pop_back();
    EXPECT_EQ(table.summaryScale(many), 2);

    // Drawn at 2: the title bar spans the box and 21 pixels more each side, times 2.
    drawing.renderer().clear();
    table.roundOverSummary(few);
    const auto boxes = drawing.flatQuads();
    ASSERT_GE(boxes.size(), 3u);
    const int boxWidth = (11 + 26) * 16 * 2;
    EXPECT_EQ(boxes[2].vectors[1], Vector(static_cast<float>(boxWidth + 84), 72, 0));
}

} // namespace
