/*
 * Checks what is drawn over a fighter's head: stacked bars, a row with name, ammunition and bonus
 * icon, and kill dots on top. The fixture sets which indicators are up, calls playerStatus and
 * reads the calls back from a recording renderer, so geometry, colour and draw order are compared
 * without a screen. Expected positions are measured from the fighter's collision rectangle.
 * Further tests cover render, which arranges the displays of several fighters, and the alpha
 * calculation. The renderer is cleared before each drawing under test, since the checks count
 * calls and index them by position.
 */
#include "view/PlayerStatus.h"
#include "support/DrawingFixture.h"
#include "support/DrawnCalls.h"
#include "support/FighterWorld.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

using namespace Korvo;
using namespace Korvo::Testing;

namespace {

const std::vector<std::string> ROOM = {
    "#######", "#.....#", "#.....#", "#.....#", "#######",
};

// Indicators fully up, not fading.
const float SHOWN = 4.0f;
// With the half-second fade the tests below work with, 1.0 lies past the fade-in and 3.0 before
// the end at 4.0, so alpha is 255 and colours can be compared with the plain constants.
const float OPAQUE_TIME = 1.0f;

// The tests fill this by position, so the order of the fields is part of every call to show;
// reordering them would silently switch on other indicators.
struct Shown
{
    bool reload, air, bonus, life, name, bullets;
};

class PlayerStatusTest : public ::testing::Test
{
protected:
    // Clearing last drops whatever was recorded while the members were set up, so a test sees its
    // own drawing alone. The dead player test depends on this, as it expects no calls whatsoever.
    PlayerStatusTest()
    {
        fighters.start(0, 3.0f, 1.0f, 10);
        drawing.renderer().clear();
    }

    Player& player() { return fighters.player(); }

    // Sets all six indicators on each call, so nothing stays up from an earlier case. A hidden one
    // gets 0 for both values; a test that needs a fade overrides single indicators afterwards.
    void show(const Shown& shown)
    {
        auto set = [](Indicator& indicator, bool on) {
            indicator.set(on ? SHOWN : 0.0f, on ? OPAQUE_TIME : 0.0f);
        };
        set(player().getReloadIndicator(), shown.reload);
        set(player().getAirIndicator(), shown.air);
        set(player().getBonusIndicator(), shown.bonus);
        set(player().getLifeIndicator(), shown.life);
        set(player().getNameIndicator(), shown.name);
        set(player().getBulletsIndicator(), shown.bullets);
    }

    // The middle of the collision rectangle, on which bars, label row and dots are all centred. It
    // is read anew at each call, so it follows the fighter.
    float cx()
    {
        return (player().getCollisionRect().leftBottom.x + player().getCollisionRect().rightTop.x) / 2;
    }
    float top() { return player().getCollisionRect().rightTop.y; }

    std::vector<DrawnCall> points() { return drawnCalls(drawing.renderer(), {"point"}); }

    FighterWorld fighters{ROOM};
    // Must stay declared before status, which is constructed from this renderer and font; members
    // are initialised in declaration order.
    DrawingFixture drawing;
    PlayerStatus status{drawing.renderer(), drawing.font};
};

// The damage gives two bars a value other than full, so a bar that ignored its value or took
// another one's would show. Life drops by 40 to 0.6 and the air bar stands at 0.75.
TEST_F(PlayerStatusTest, BarsRiseInTheirOrderWithTheirColoursAndValues)
{
    player().addLife(-40.0f, false);
    player().airHit(50.0f);
    show({true, true, true, true, false, false});
    status.playerStatus(player());

    const std::vector<RecordingRenderer::Call> quads = drawing.flatQuads();
    // Each bar is two quads, the black back and then the coloured fill, so bar i is found at 2i
    // and 2i + 1. The assertion also keeps those indices in range.
    ASSERT_EQ(quads.size(), 8u);
    // Listed from the lowest bar upwards: reload, air, bonus, life.
    const struct
    {
        Color color;
        float value;
    } bars[] = {{Color::GREEN, 1.0f}, {Color::BLUE, 0.75f}, {Color::MAGENTA, 1.0f}, {Color::RED, 0.6f}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Backs are 0.1 high and 0.1 apart, so they touch without a gap. The first starts 0.05
        // above the head, at 0.15 - 0.1, and the fourth at 0.35.
        const float y = top() + 0.15f + 0.1f * static_cast<float>(i);
        const RecordingRenderer::Call& back = quads[2 * i];
        const RecordingRenderer::Call& bar = quads[2 * i + 1];
        EXPECT_EQ(back.color, Color::BLACK);
        EXPECT_NEAR(back.vectors[0].x, cx() - 0.5f, 1e-5f);
        EXPECT_NEAR(back.vectors[0].y, y - 0.1f, 1e-5f);
        EXPECT_FLOAT_EQ(back.vectors[0].z, 0.5f);
        EXPECT_FLOAT_EQ(back.vectors[1].x, 1.0f);
        EXPECT_FLOAT_EQ(back.vectors[1].y, 0.1f);
        EXPECT_EQ(bar.color, bars[i].color);
        EXPECT_NEAR(bar.vectors[0].x, cx() - 0.49f, 1e-5f);
        EXPECT_NEAR(bar.vectors[0].y, y - 0.08f, 1e-5f);
        // Only the width follows the value, so the fill shrinks towards its fixed left edge. A
        // full bar leaves a 0.01 margin on both sides of the 1.0 wide back; air at 0.75 is 0.735
        // wide.
        EXPECT_NEAR(bar.vectors[1].x, 0.98f * bars[i].value, 1e-5f);
        EXPECT_FLOAT_EQ(bar.vectors[1].y, 0.07f);
    }
    for (const DrawnCall& drawn : drawnCalls(drawing.renderer(), {"quadXY"})) {
        EXPECT_FALSE(drawn.depthWrite);
        EXPECT_EQ(drawn.blend, Renderer::BlendFunc::SrcAlpha);
    }
    // The drawing turns depth writing off and blending on, and has to put both back, or whatever
    // is drawn next would inherit them.
    EXPECT_TRUE(drawing.renderer().depthWrite);
    EXPECT_EQ(drawing.renderer().blendFunc, Renderer::BlendFunc::None);
}

TEST_F(PlayerStatusTest, HiddenBarsLeaveNoGapAndFadingOnesTakeTheirAlpha)
{
    show({false, false, false, true, false, false});
    // A quarter second into the fade-in: half opaque.
    player().getLifeIndicator().set(SHOWN, 0.25f);
    // The second value counts up towards the first, so 3.875 of 4.0 leaves 0.125 before the
    // indicator is gone.
    player().getAirIndicator().set(SHOWN, SHOWN - 0.125f);
    status.playerStatus(player());

    const std::vector<RecordingRenderer::Call> quads = drawing.flatQuads();
    ASSERT_EQ(quads.size(), 4u);
    // Air first, fading out with an eighth of a second left: 0.125 x 2 x 255, truncated.
    EXPECT_EQ(quads[1].color, Color(0, 0, 255, 63));
    // With reload hidden, air takes the lowest slot at 0.05 and life follows directly at 0.15,
    // although the bonus between them is hidden too.
    EXPECT_NEAR(quads[0].vectors[0].y, top() + 0.05f, 1e-5f);
    // The black back fades together with its fill: 0.25 x 2 x 255 is 127.5, truncated to 127.
    EXPECT_EQ(quads[2].color.a, 127);
    EXPECT_EQ(quads[3].color, Color(255, 0, 0, 127));
    EXPECT_NEAR(quads[2].vectors[0].y, top() + 0.15f, 1e-5f);
}

// Walks each row from left to right. A part that is hidden takes no width, and the remaining row
// is centred again as a whole.
TEST_F(PlayerStatusTest, LabelRowSharesItsWidthBetweenNameAmmunitionAndIcon)
{
    // "fighter 1" and "10": 9 x 0.15 + 0.08, 2 x 0.15 + 0.08 and the icon's 0.38.
    struct Case
    {
        bool name, bullets, bonus;
        float rowWidth;
    };
    const Case cases[] = {
        {true, true, true, 1.43f + 0.38f + 0.38f},
        {true, false, false, 1.43f},
        {false, true, true, 0.38f + 0.38f},
        {false, false, true, 0.38f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << c.bullets << c.bonus);
        drawing.renderer().clear();
        show({false, false, false, false, c.name, c.bullets});
        // The bonus indicator drives two things, its bar and the icon in the row, so switching it
        // on also pushes the row up by one bar.
        player().getBonusIndicator().set(c.bonus ? SHOWN : 0.0f, OPAQUE_TIME);
        status.playerStatus(player());

        const float rowY = top() + 0.15f + (c.bonus ? 0.1f : 0.0f);
        // The left edge of the whole row, moved on by one cell after each part found. All three
        // parts give 2.19, so the row starts 1.095 left of the centre. Boxes sit 0.04 inside their
        // cell, half of its 0.08 margin.
        float left = cx() - c.rowWidth / 2;
        const std::vector<PrintedText> texts = drawing.printed();
        std::vector<RecordingRenderer::Call> quads = drawing.flatQuads();
        // The bonus bar comes first when the bonus is up.
        if (c.bonus) {
            quads.erase(quads.begin(), quads.begin() + 2);
        }
        // Counts the labels found so far and indexes both lists, which works because each label
        // has exactly one box and one text, in the same order.
        std::size_t next = 0;
        if (c.name) {
            ASSERT_GT(quads.size(), next);
            EXPECT_EQ(quads[next].color, Color::BLUE);
            EXPECT_NEAR(quads[next].vectors[0].x, left + 0.04f, 1e-5f);
            EXPECT_NEAR(quads[next].vectors[0].y, rowY, 1e-5f);
            EXPECT_NEAR(quads[next].vectors[1].x, 1.35f, 1e-5f);
            EXPECT_FLOAT_EQ(quads[next].vectors[1].y, 0.3f);
            ASSERT_GT(texts.size(), next);
            EXPECT_EQ(texts[next].text, "fighter 1");
            EXPECT_EQ(texts[next].color, Color::YELLOW);
            // The text starts at the very corner of its box and has the same size, so the box fits
            // the letters exactly.
            EXPECT_EQ(texts[next].position, quads[next].vectors[0]);
            EXPECT_NEAR(texts[next].size.x, 1.35f, 1e-5f);
            EXPECT_FLOAT_EQ(texts[next].size.y, 0.3f);
            left += 1.43f;
            ++next;
        }
        if (c.bullets) {
            ASSERT_GT(quads.size(), next);
            EXPECT_EQ(quads[next].color, Color::YELLOW);
            EXPECT_NEAR(quads[next].vectors[0].x, left + 0.04f, 1e-5f);
            ASSERT_GT(texts.size(), next);
            EXPECT_EQ(texts[next].text, "10");
            EXPECT_EQ(texts[next].color, Color::BLUE);
            left += 0.38f;
            ++next;
        }
        // No flat box may be left over: the icon, unlike the labels, has none behind it.
        EXPECT_EQ(quads.size(), next);
        if (c.bonus) {
            // The icon is a textured quad and so turns up among the printed texts, as the last
            // entry after the labels.
            ASSERT_EQ(texts.size(), next + 1);
            const PrintedText& icon = texts[next];
            EXPECT_EQ(icon.texture, player().getBonus().getTexture().id);
            EXPECT_NEAR(icon.position.x, left + 0.04f, 1e-5f);
            EXPECT_NEAR(icon.position.y, rowY, 1e-5f);
            EXPECT_EQ(icon.size, Vector(0.3f, 0.3f, 0.0f));
            const RecordingRenderer::Call iconCall = drawing.renderer().calls("quadXY").back();
            // Start 0.3, 0.7 and extent 0.4, -0.4 cover 0.3 to 0.7 on both axes, the second
            // running downwards.
            EXPECT_EQ(iconCall.vectors[2], Vector(0.3f, 0.7f, 0.0f));
            EXPECT_EQ(iconCall.vectors[3], Vector(0.4f, -0.4f, 0.0f));
            EXPECT_FALSE(iconCall.material.alphaTest);
            EXPECT_EQ(iconCall.color, Color::WHITE);
        } else {
            EXPECT_EQ(texts.size(), next);
        }
    }
}

TEST_F(PlayerStatusTest, KillDotsAreCentredAboveTheRowAndDropWithoutIt)
{
    struct Case
    {
        std::int32_t kills;
        bool labels;
        std::vector<float> offsets;
    };
    const Case cases[] = {
        {0, true, {}},
        {1, true, {0.0f}},
        {3, true, {-0.2f, 0.0f, 0.2f}},
        {3, false, {-0.2f, 0.0f, 0.2f}},
        {2, false, {-0.1f, 0.1f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kills << " kills, labels " << c.labels);
        drawing.renderer().clear();
        show({false, false, false, true, c.labels, false});
        player().setRoundKills(c.kills);
        status.playerStatus(player());

        // The life bar, then the row if any, then 0.1 above that.
        const float y = top() + 0.15f + 0.1f + (c.labels ? 0.4f : 0.0f) + 0.1f;
        const std::vector<DrawnCall> dots = points();
        ASSERT_EQ(dots.size(), c.offsets.size());
        for (std::size_t i = 0; i < dots.size(); ++i) {
            const RecordingRenderer::Call& dot = dots[i].call;
            EXPECT_NEAR(dot.vectors[0].x, cx() + c.offsets[i], 1e-5f);
            EXPECT_NEAR(dot.vectors[0].y, y, 1e-5f);
            EXPECT_FLOAT_EQ(dot.vectors[0].z, 0.5f);
            EXPECT_FLOAT_EQ(dot.numbers.at(0), 5.0f);
            EXPECT_EQ(dot.color, Color::BLUE);
        }
    }
}

// Axis-aligned rectangles overlapping with positive area.
bool overlap(const Vector& aPosition, const Vector& aSize, const Vector& bPosition, const Vector& bSize)
{
    // Strict comparisons, so rectangles that merely share an edge do not overlap. Stacked bars and
    // backs touch in just that way.
    return aPosition.x < bPosition.x + bSize.x && bPosition.x < aPosition.x + aSize.x &&
           aPosition.y < bPosition.y + bSize.y && bPosition.y < aPosition.y + aSize.y;
}

TEST(PlayerStatusStackingTest, DisplaysOfFightersStandingTogetherDoNotCoverEachOther)
{
    struct Case
    {
        std::vector<float> xs;
        // Which of them keep their display where a lone fighter has it.
        std::vector<bool> inPlace;
    };
    // A row with a nine-character name and two digits is 1.81 wide. Fighters 3.0 or 2.0 apart
    // therefore fit side by side, while 1.0, 0.6 or 0.5 apart they collide and the later one is
    // lifted.
    const Case cases[] = {
        {{1.5f, 4.5f}, {true, true}},
        {{2.5f, 3.0f}, {true, false}},
        {{2.0f, 2.6f, 3.2f}, {true, false, false}},
        // The third stands clear of the first and fits under the lifted second.
        {{1.6f, 2.6f, 3.6f}, {true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.xs.size() << " fighters from x " << c.xs.front());
        // World, renderer and status are built anew for each case, as the number of fighters
        // differs.
        FighterWorld fighters(ROOM, c.xs.size());
        DrawingFixture drawing;
        const PlayerStatus status(drawing.renderer(), drawing.font);
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            fighters.start(i, c.xs[i], 1.0f, 10 + static_cast<std::int32_t>(i));
            Player& player = fighters.player(i);
            for (Indicator* indicator :
                 {&player.getReloadIndicator(), &player.getAirIndicator(), &player.getBonusIndicator()}) {
                indicator->set(0.0f, 0.0f);
            }
            for (Indicator* indicator :
                 {&player.getLifeIndicator(), &player.getNameIndicator(), &player.getBulletsIndicator()}) {
                indicator->set(SHOWN, OPAQUE_TIME);
            }
            player.setRoundKills(2);
        }
        drawing.renderer().clear();
        std::vector<Player>& players = fighters.getWorld().getPlayers();
        // Takes the whole list, because a display can only be placed knowing the others;
        // playerStatus draws just one.
        status.render(players);

        // Every fighter draws the same parts: bar back, bar, two label boxes, two texts.
        std::vector<RecordingRenderer::Call> quads;
        for (const RecordingRenderer::Call& call : drawing.renderer().calls("quadXY")) {
            if (call.depth == 0) {
                quads.push_back(call);
            }
        }
        const std::vector<DrawnCall> dots = drawnCalls(drawing.renderer(), {"point"});
        const std::size_t parts = 6;
        // Calls are expected grouped by fighter in list order, so the pieces of fighter i begin at
        // 6i and its dots at 2i. These assertions protect that indexing.
        ASSERT_EQ(quads.size(), parts * c.xs.size());
        ASSERT_EQ(dots.size(), 2 * c.xs.size());
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "fighter " << i);
            const Rectangle body = players[i].getCollisionRect();
            const float cx = (body.leftBottom.x + body.rightTop.x) / 2;
            const RecordingRenderer::Call& back = quads[parts * i];
            // Lifted or not, the display stays centred over its fighter.
            EXPECT_NEAR(back.vectors[0].x, cx - 0.5f, 1e-5f);
            // Works in both directions: a display marked as in place must start exactly 0.05 above
            // the head, and any other must not.
            EXPECT_EQ(std::fabs(back.vectors[0].y - (body.rightTop.y + 0.05f)) < 1e-5f, c.inPlace[i]);
            // Comparing with earlier fighters only visits each pair once and never compares a
            // display with itself.
            for (std::size_t j = 0; j < i; ++j) {
                for (std::size_t a = 0; a < parts; ++a) {
                    for (std::size_t b = 0; b < parts; ++b) {
                        const RecordingRenderer::Call& mine = quads[parts * i + a];
                        const RecordingRenderer::Call& theirs = quads[parts * j + b];
                        EXPECT_FALSE(
                            overlap(mine.vectors[0], mine.vectors[1], theirs.vectors[0], theirs.vectors[1]))
                            << "piece " << a << " covers piece " << b << " of fighter " << j;
                    }
                }
                // The kill dots stay above their own label row, clear of the other's boxes.
                for (std::size_t d = 2 * i; d < 2 * i + 2; ++d) {
                    // A dot has a position but no area, so it is tested as a square of 0.1 centred
                    // on that position.
                    const Vector dot = dots[d].call.vectors[0];
                    for (std::size_t b = 0; b < parts; ++b) {
                        const RecordingRenderer::Call& theirs = quads[parts * j + b];
                        EXPECT_FALSE(overlap(dot - Vector(0.05f, 0.05f, 0), Vector(0.1f, 0.1f, 0),
                                             theirs.vectors[0], theirs.vectors[1]))
                            << "a kill dot covers piece " << b << " of fighter " << j;
                    }
                }
            }
        }
    }
}

// Alpha is value / time x 255, truncated and held to 0 to 255: 0.25 of 0.5 gives 127.5 and so 127.
// A fade time of zero cannot be divided by and counts as opaque, whereas a value that is not a
// number gives 0.
TEST(PlayerStatusAlphaTest, FollowsTheFadeTimeAndStaysAByte)
{
    struct Case
    {
        float fadeValue, fadeTime;
        int alpha;
    };
    const Case cases[] = {
        {0.0f, 0.5f, 0},
        {0.25f, 0.5f, 127},
        {0.5f, 0.5f, 255},
        // A longer fade: half way is half opaque, its end fully opaque.
        {1.0f, 2.0f, 127},
        {2.0f, 2.0f, 255},
        // Values outside the fade are held to it.
        {3.0f, 2.0f, 255},
        {-1.0f, 0.5f, 0},
        {std::nanf(""), 0.5f, 0},
        // Without a fade an indicator that is up is opaque.
        {0.0f, 0.0f, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fadeValue << " of " << c.fadeTime);
        EXPECT_EQ(PlayerStatus::alphaOf(c.fadeValue, c.fadeTime), c.alpha);
    }
}

// Everything that could be drawn is switched on, including kills, so the death flag alone accounts
// for the empty record.
TEST_F(PlayerStatusTest, ADeadPlayerShowsNothing)
{
    show({true, true, true, true, true, true});
    player().setRoundKills(2);
    player().setFlag(Player::DEAD);
    status.playerStatus(player());
    EXPECT_TRUE(drawing.renderer().calls().empty());
}

// Width must come from characters, not bytes: 14 x 0.15 is 2.1, while 17 bytes would give 2.55.
// The name is split into two literals because the d and e after \x98 are hex digits and would be
// read as part of the escape.
TEST_F(PlayerStatusTest, AUtf8NamesBoxIsAsWideAsItsCharacters)
{
    // "Jürgen Ødegård": 14 characters in 17 bytes.
    player().getPerson().name = "J\xC3\xBCrgen \xC3\x98"
                                "deg\xC3\xA5rd";
    show({false, false, false, false, true, false});
    status.playerStatus(player());
    const std::vector<RecordingRenderer::Call> quads = drawing.flatQuads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].vectors[1].x, 14 * 0.15f, 1e-5f);
    EXPECT_NEAR(quads[0].vectors[0].x, cx() - 14 * 0.15f / 2, 1e-5f);
    ASSERT_EQ(drawing.printed().size(), 1u);
    EXPECT_NEAR(drawing.printed()[0].size.x, 14 * 0.15f, 1e-5f);
}

} // namespace
