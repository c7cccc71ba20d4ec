/*
 * Checks the opacity of an indicator over time: it fades in for half a second, holds, and fades
 * out over the last half second of the shown time. The tests call show(), hide() or set() and then
 * advance the clock in small steps, comparing opacity and visibility just before and just after
 * the expected end.
 */
#include "world/Indicator.h"

#include <gtest/gtest.h>

using namespace Korvo;

namespace {

// Advances in small steps, as the fixed update does.
void run(Indicator& indicator, float seconds)
{
    const float step = 0.01f;
    // The half step taken off the limit keeps rounding in t from adding a step: 0.25 seconds gives
    // 25 updates.
    for (float t = 0.0f; t < seconds - step / 2; t += step) {
        indicator.update(step);
    }
}

} // namespace

TEST(IndicatorTest, ShownFromHiddenFadesInHoldsAndFadesOut)
{
    Indicator indicator;
    EXPECT_FALSE(indicator.isVisible());
    EXPECT_EQ(indicator.getOpacity(), 0.0f);

    indicator.show(2.0f);
    EXPECT_TRUE(indicator.isVisible());
    EXPECT_EQ(indicator.getOpacity(), 0.0f);
    run(indicator, 0.25f);
    // The tolerance of 0.03 allows for one step of 0.01 s, which changes the opacity by 0.02.
    EXPECT_NEAR(indicator.getOpacity(), 0.5f, 0.03f);
    run(indicator, 0.75f);
    EXPECT_FLOAT_EQ(indicator.getOpacity(), 1.0f);
    // Now 1.75 s of 2 have passed, so 0.25 s of the fade-out is left, which is half opacity again.
    run(indicator, 0.75f);
    EXPECT_NEAR(indicator.getOpacity(), 0.5f, 0.03f);
    run(indicator, 0.24f);
    EXPECT_TRUE(indicator.isVisible());
    run(indicator, 0.03f);
    EXPECT_FALSE(indicator.isVisible());
    EXPECT_EQ(indicator.getOpacity(), 0.0f);
}

TEST(IndicatorTest, ShowingAgainContinuesFromThePresentOpacity)
{
    struct Case
    {
        float before;   // seconds since a show(2) from hidden
        float expected; // opacity right after show(2) again
    };
    // Rising at 0.2 s gives 0.2 / 0.5 = 0.4, and falling at 1.8 s, with 0.2 s left, gives 0.4 too.
    const Case cases[] = {{0.2f, 0.4f}, {1.0f, 1.0f}, {1.8f, 0.4f}};
    for (const Case& c : cases) {
        Indicator indicator;
        indicator.show(2.0f);
        run(indicator, c.before);
        const float opacity = indicator.getOpacity();
        indicator.show(2.0f);
        EXPECT_NEAR(indicator.getOpacity(), opacity, 1e-5f) << "after " << c.before;
        EXPECT_NEAR(indicator.getOpacity(), c.expected, 0.03f) << "after " << c.before;
        // Two more seconds in all, whatever the start.
        run(indicator, 1.97f);
        EXPECT_TRUE(indicator.isVisible()) << "after " << c.before;
        run(indicator, 0.05f);
        EXPECT_FALSE(indicator.isVisible()) << "after " << c.before;
    }
}

TEST(IndicatorTest, HideFadesOutFromThePresentOpacity)
{
    Indicator indicator;
    indicator.show(5.0f);
    run(indicator, 1.0f);
    indicator.hide();
    EXPECT_FLOAT_EQ(indicator.getOpacity(), 1.0f);
    run(indicator, 0.25f);
    EXPECT_NEAR(indicator.getOpacity(), 0.5f, 0.03f);
    run(indicator, 0.27f);
    EXPECT_FALSE(indicator.isVisible());

    Indicator hidden;
    // Hiding what is not shown must not start a fade-out.
    hidden.hide();
    EXPECT_FALSE(hidden.isVisible());
}

TEST(IndicatorTest, AnIndicatorThatRanOutFadesInAgainFromNothing)
{
    Indicator indicator;
    indicator.show(1.0f);
    // Overruns the end by 0.3 s; that excess must not carry over into the next show() as a
    // negative time or opacity.
    run(indicator, 1.3f);
    ASSERT_FALSE(indicator.isVisible());
    EXPECT_EQ(indicator.getOpacity(), 0.0f);

    indicator.show(2.0f);
    EXPECT_GE(indicator.getOpacity(), 0.0f);
    EXPECT_GE(indicator.getElapsed(), 0.0f);
    run(indicator, 1.0f);
    EXPECT_FLOAT_EQ(indicator.getOpacity(), 1.0f);
    run(indicator, 0.97f);
    EXPECT_TRUE(indicator.isVisible());
    run(indicator, 0.05f);
    EXPECT_FALSE(indicator.isVisible());
}

TEST(IndicatorTest, SetGivesTheFullDurationFromNothing)
{
    Indicator indicator;
    // With 0 as the second argument the opacity starts at 0 and the whole 4 s are still to come.
    indicator.set(4.0f, 0.0f);
    EXPECT_TRUE(indicator.isVisible());
    EXPECT_EQ(indicator.getOpacity(), 0.0f);
    run(indicator, 3.98f);
    EXPECT_TRUE(indicator.isVisible());
    run(indicator, 0.04f);
    EXPECT_FALSE(indicator.isVisible());
}
