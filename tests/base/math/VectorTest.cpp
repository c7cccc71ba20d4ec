/*
 * Exercises the three-component float vector: constants, operators, products, length and
 * normalising. Most inputs are small whole numbers whose results floats hold exactly, so these
 * compare with EXPECT_EQ, while dot, lengths and fractions that floats only approximate use
 * EXPECT_FLOAT_EQ. The tests share no state.
 */
#include "base/math/Vector.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Korvo;

TEST(VectorTest, ConstantsAndDefault)
{
    EXPECT_EQ(Vector(), Vector(0, 0, 0));
    EXPECT_EQ(Vector::ZERO, Vector(0, 0, 0));
    EXPECT_EQ(Vector::ONE, Vector(1, 1, 1));
    EXPECT_EQ(Vector::UNIT_X, Vector(1, 0, 0));
    EXPECT_EQ(Vector::UNIT_Y, Vector(0, 1, 0));
    EXPECT_EQ(Vector::UNIT_Z, Vector(0, 0, 1));
}

TEST(VectorTest, ArithmeticIsPerComponent)
{
    const Vector a(1, -2, 3);
    const Vector b(4, 5, -6);
    EXPECT_EQ(a + b, Vector(5, 3, -3));
    EXPECT_EQ(a - b, Vector(-3, -7, 9));
    EXPECT_EQ(-a, Vector(-1, 2, -3));
    EXPECT_EQ(a * 2.0f, Vector(2, -4, 6));
    EXPECT_EQ(2.0f * a, Vector(2, -4, 6));
    EXPECT_EQ(b / 2.0f, Vector(2, 2.5f, -3));
    EXPECT_EQ(a * b, Vector(4, -10, -18));
    EXPECT_EQ(b / Vector(2, 5, -3), Vector(2, 1, 2));

    // Each compound operator is undone or checked before the next one, so c is back at a when it
    // is multiplied by b.
    Vector c = a;
    c += b;
    EXPECT_EQ(c, a + b);
    c -= b;
    EXPECT_EQ(c, a);
    c *= 3.0f;
    EXPECT_EQ(c, a * 3.0f);
    c /= 3.0f;
    EXPECT_EQ(c, a);
    c *= b;
    EXPECT_EQ(c, a * b);

    EXPECT_TRUE(a != b);
    EXPECT_FALSE(a != Vector(1, -2, 3));
    // Equality has no tolerance as wide as 0.0001, so a nearly equal z still counts as different.
    EXPECT_NE(a, Vector(1, -2, 3.0001f));
}

TEST(VectorTest, DotCrossAndLength)
{
    EXPECT_FLOAT_EQ(Vector(1, 2, 3).dot(Vector(4, -5, 6)), 12.0f);
    // Right-handed: x cross y is z, and the order matters.
    EXPECT_EQ(Vector::UNIT_X.cross(Vector::UNIT_Y), Vector::UNIT_Z);
    EXPECT_EQ(Vector::UNIT_Y.cross(Vector::UNIT_Z), Vector::UNIT_X);
    EXPECT_EQ(Vector::UNIT_Z.cross(Vector::UNIT_X), Vector::UNIT_Y);
    EXPECT_EQ(Vector::UNIT_Y.cross(Vector::UNIT_X), -Vector::UNIT_Z);
    EXPECT_EQ(Vector(1, 2, 3).cross(Vector(4, 5, 6)), Vector(-3, 6, -3));

    EXPECT_FLOAT_EQ(Vector(3, 4, 0).length(), 5.0f);
    EXPECT_FLOAT_EQ(Vector(2, -3, 6).lengthSquared(), 49.0f);
}

TEST(VectorTest, NormalizeGivesUnitLengthAndKeepsZero)
{
    // Length is 5, from 9 + 16 = 25, so the components become -3/5 and 4/5.
    const Vector n = Vector(0, -3, 4).normalized();
    EXPECT_FLOAT_EQ(n.x, 0.0f);
    EXPECT_FLOAT_EQ(n.y, -0.6f);
    EXPECT_FLOAT_EQ(n.z, 0.8f);

    Vector v(10, 0, 0);
    v.normalize();
    EXPECT_EQ(v, Vector::UNIT_X);

    // A zero direction must not turn into NaN.
    Vector zero;
    zero.normalize();
    EXPECT_EQ(zero, Vector::ZERO);
    EXPECT_FALSE(std::isnan(Vector::ZERO.normalized().x));
}
