/*
 * Checks how queued messages become lines of text on a dark bar, for one player's view and for all
 * players together. Messages go into an InfoMessageQueue, the renderer draws them through a
 * DrawingFixture, and the tests compare texts, bars and the order of blending calls. Views are
 * given as left, bottom, width and height with y growing upwards, so lines start below the top
 * edge and go down 16 pixels each at scale 1.
 */
#include "view/InfoMessageRenderer.h"
#include "support/DrawingFixture.h"
#include "support/StandInPlayers.h"
#include "world/InfoMessageQueue.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::DrawingFixture;
using Players = Korvo::Testing::StandInPlayers;

// Bert's message sits between Anna's two and must leave no gap: her second line is directly below
// the first.
TEST(InfoMessageRendererTest, APlayerSeesOnlyHisOwnMessagesBelowTheTopOfHisView)
{
    DrawingFixture drawing;
    const Players players;
    InfoMessageQueue queue(5.0f);
    queue.add(players.anna(), "You killed Bert");
    queue.add(players.bert(), "Anna killed you");
    queue.add(players.anna(), "Plus life");

    InfoMessageRenderer(drawing.renderer(), drawing.font)
        .renderPlayerMessages(queue, players.anna(), {100, 50, 300, 200});

    const auto printed = drawing.printed();
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0].text, "You killed Bert");
    // The view's top is 50 + 200 = 250. The first line starts 24 below it and 4 in from the left,
    // at (104, 226); the next is at 250 - 40 = 210.
    EXPECT_EQ(printed[0].position, Vector(104, 226, 0));
    EXPECT_EQ(printed[0].color, Color::YELLOW);
    EXPECT_EQ(printed[1].text, "Plus life");
    EXPECT_EQ(printed[1].position, Vector(104, 210, 0));

    const auto bars = drawing.flatQuads();
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0].vectors[0], Vector(104, 227, 0));
    // A bar is as wide as its text, 15 characters * 8 = 120, and at 14 high it is inset by one
    // pixel above and below the 16-pixel line.
    EXPECT_EQ(bars[0].vectors[1], Vector(120, 14, 0));
    EXPECT_EQ(bars[0].color, Color(0, 0, 255, 178));
    EXPECT_EQ(bars[1].vectors[0], Vector(104, 211, 0));
    EXPECT_EQ(bars[1].vectors[1], Vector(72, 14, 0));

    // Each bar is blended on its own, then the text over it.
    std::vector<std::string> order;
    for (const auto& call : drawing.renderer().calls()) {
        if (call.depth == 0 && (call.operation == "setBlendFunc" || call.operation == "quadXY")) {
            // Text and bar are both quadXY calls; being textured is what tells them apart.
            order.push_back(call.operation == "quadXY"
                                ? (call.textured ? "text" : "bar")
                                : (call.blendFunc == Renderer::BlendFunc::None ? "off" : "on"));
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"on", "bar", "off", "on", "text", "off", "on", "bar", "off",
                                               "on", "text", "off"}));
}

TEST(InfoMessageRendererTest, AllMessagesCarryTheNameOfTheirPlayer)
{
    DrawingFixture drawing;
    const Players players;
    InfoMessageQueue queue(5.0f);
    queue.add(players.anna(), "wins");
    queue.add(players.bert(), "loses");
    // Keyed by address, so the lookup only works for the very objects the queue was given. at()
    // throws for an unknown player instead of inventing a name.
    const std::map<const Player*, std::string> names = {{&players.anna(), "Anna"}, {&players.bert(), "Bert"}};

    InfoMessageRenderer(drawing.renderer(), drawing.font)
        .renderAllMessages(queue, {0, 0, 640, 480}, 20, [&](const Player& p) { return names.at(&p); });

    const auto printed = drawing.printed();
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0].text, "Anna: wins");
    // The argument 20 is the distance from the view's top to the first line's base: 480 - 20 =
    // 460.
    EXPECT_EQ(printed[0].position, Vector(4, 460, 0));
    EXPECT_EQ(printed[0].size, Vector(80, 16, 0));
    EXPECT_EQ(printed[1].text, "Bert: loses");
    EXPECT_EQ(printed[1].position, Vector(4, 444, 0));

    drawing.renderer().clear();
    // With an empty queue the name callback must not be called, since the one passed here is null.
    InfoMessageRenderer(drawing.renderer(), drawing.font)
        .renderAllMessages(InfoMessageQueue(5.0f), {0, 0, 640, 480}, 20, nullptr);
    EXPECT_TRUE(drawing.renderer().calls().empty());
}

TEST(InfoMessageRendererTest, LinesAreCutBetweenCharactersAndScaleWithTheHud)
{
    DrawingFixture drawing;
    const Players players;
    InfoMessageQueue queue(5.0f);
    // "é" twice its bytes: 40 characters, 80 bytes; a megabyte of text after it.
    std::string accents;
    for (int i = 0; i < 40; ++i) {
        // These two bytes are one character in UTF-8, so a cut at an odd byte count would split
        // it.
        accents += "\xC3\xA9";
    }
    queue.add(players.anna(), accents);
    queue.add(players.anna(), std::string(1 << 20, 'x'));

    struct Case
    {
        int scale;
        // The view is 300 wide: (300 - 4) / 8 = 37 cells, or 292 / 16 = 18.
        std::size_t fits;
    };
    for (const Case& c : {Case{1, 37}, Case{2, 18}}) {
        SCOPED_TRACE(c.scale);
        // The fixture is shared by both cases, so the calls of the first have to go before the
        // second is counted.
        drawing.renderer().clear();
        InfoMessageRenderer(drawing.renderer(), drawing.font, c.scale)
            .renderPlayerMessages(queue, players.anna(), {100, 50, 300, 200});
        const auto printed = drawing.printed();
        ASSERT_EQ(printed.size(), 2u);
        const float s = static_cast<float>(c.scale);
        // Cells are counted in characters, not bytes: 37 cells keep 74 bytes, 18 keep 36.
        EXPECT_EQ(printed[0].text, accents.substr(0, 2 * c.fits));
        // The scale multiplies the margins and line height but not the view: at 2 the first line
        // is at 250 - 48 = 202 and the second at 250 - 80 = 170.
        EXPECT_EQ(printed[0].position, Vector(100 + 4 * s, 250 - 24 * s, 0));
        EXPECT_EQ(printed[0].size, Vector(8 * s * static_cast<float>(c.fits), 16 * s, 0));
        EXPECT_EQ(printed[1].text, std::string(c.fits, 'x'));
        EXPECT_EQ(printed[1].position, Vector(100 + 4 * s, 250 - 40 * s, 0));
        const auto bars = drawing.flatQuads();
        ASSERT_EQ(bars.size(), 2u);
        EXPECT_EQ(bars[0].vectors[0], Vector(100 + 4 * s, 250 - 23 * s, 0));
        EXPECT_EQ(bars[0].vectors[1], Vector(8 * s * static_cast<float>(c.fits), 14 * s, 0));
    }
}
