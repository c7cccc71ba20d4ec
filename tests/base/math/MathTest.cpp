/*
 * Checks the ranges of the Math::random forms and the number sequence of the engine. A single
 * integer bound is excluded, a pair of integers includes both ends, and the floating-point forms
 * exclude the upper end.
 */
#include "base/math/Math.h"

#include <gtest/gtest.h>

#include <set>

using namespace Korvo;

TEST(MathTest, RandomFormsStayInTheirRanges)
{
    // The fixed seed makes the 2000 rounds repeatable.
    Math::randomEngine.seed(12345);
    std::set<int> small;
    std::set<int> closed;
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(Math::random(1), 0);
        EXPECT_EQ(Math::random(3, 3), 3);
        small.insert(Math::random(4));
        closed.insert(Math::random(-2, 2));
        const float f = Math::random(0.0f, 1.0f);
        EXPECT_GE(f, 0.0f);
        EXPECT_LT(f, 1.0f);
        const double d = Math::random(-5.0, 5.0);
        EXPECT_GE(d, -5.0);
        EXPECT_LT(d, 5.0);
    }
    // Every value of a small range turns up, and nothing outside it.
    EXPECT_EQ(small, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(closed, (std::set<int>{-2, -1, 0, 1, 2}));
}

TEST(MathTest, EngineIsTheMinimalStandardGenerator)
{
    Math::randomEngine.seed(1);
    EXPECT_EQ(Math::randomEngine(), 16807u);
    // 16807 * 16807, still below the modulus 2^31 - 1.
    EXPECT_EQ(Math::randomEngine(), 282475249u);
}

TEST(MathTest, DegenerateRangesDoNotMisbehave)
{
    // An empty range yields its lower bound.
    EXPECT_EQ(Math::random(0), 0);
    EXPECT_EQ(Math::random(5, 4), 5);
}
