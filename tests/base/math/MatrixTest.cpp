/*
 * Checks the 4x4 Matrix: its builders, its storage order, its products and its element-wise
 * arithmetic. Expected matrices are written row by row, while Matrix takes the column first and
 * stores whole columns one after another. Vectors are multiplied as points with w = 1, and the
 * result is divided by the w that comes out. Results that involve rounding are compared within
 * 1e-6, exact ones with EXPECT_EQ.
 */
#include "base/math/Matrix.h"

#include "base/math/Math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace Korvo;

namespace {

constexpr float HALF_PI = static_cast<float>(Math::Pi / 2);
constexpr float PI = static_cast<float>(Math::Pi);

// Elements written as they read on paper: four rows of four.
struct Rows
{
    float m[4][4];
};

void expectMatrix(const Matrix& actual, const Rows& expected, const std::string& what)
{
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // The indices swap here because Matrix takes the column first: the x translation, in
            // row 0 and column 3 on paper, is actual(3, 0).
            EXPECT_NEAR(actual(c, r), expected.m[r][c], 1e-6f) << what << " at row " << r << ", column " << c;
        }
    }
}

void expectVector(const Vector& actual, const Vector& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-6f);
    EXPECT_NEAR(actual.y, expected.y, 1e-6f);
    EXPECT_NEAR(actual.z, expected.z, 1e-6f);
}

} // namespace

TEST(MatrixTest, BuildersMatchHandComputedElements)
{
    struct Case
    {
        std::string name;
        Matrix matrix;
        Rows expected;
    };
    // For the perspective case the half angle is 45 degrees, so the focal length is 1 and x gets 1
    // / 2 for the aspect ratio. The depth row is (3 + 1) / (1 - 3) = -2 and 2 * 3 * 1 / (1 - 3) =
    // -3. In the orthographic case x runs from -2 to 6, which gives a scale of 2 / 8 = 0.25 and an
    // offset of -4 / 8 = -0.5.
    const Case cases[] = {
        {"identity", Matrix::IDENTITY, {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}}},
        {"translate",
         Matrix::translate(2, -3, 4),
         {{{1, 0, 0, 2}, {0, 1, 0, -3}, {0, 0, 1, 4}, {0, 0, 0, 1}}}},
        {"scale", Matrix::scale(2, 3, -4), {{{2, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, -4, 0}, {0, 0, 0, 1}}}},
        {"rotate z",
         Matrix::rotate(HALF_PI, Vector::UNIT_Z),
         {{{0, -1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}}},
        {"rotate x",
         Matrix::rotate(HALF_PI, Vector::UNIT_X),
         {{{1, 0, 0, 0}, {0, 0, -1, 0}, {0, 1, 0, 0}, {0, 0, 0, 1}}}},
        {"rotate y",
         Matrix::rotate(HALF_PI, Vector::UNIT_Y),
         {{{0, 0, 1, 0}, {0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 0, 1}}}},
        // The axis is taken as given: length 2 about x by pi gives 4 * 2 - 1 = 7.
        {"rotate long axis",
         Matrix::rotate(PI, Vector(2, 0, 0)),
         {{{7, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, -1, 0}, {0, 0, 0, 1}}}},
        {"perspective",
         Matrix::perspective(90, 2, 1, 3),
         {{{0.5f, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -2, -3}, {0, 0, -1, 0}}}},
        {"orthographic",
         Matrix::orthographic(-2, 6, 1, 5, 0.5f, 10.5f),
         {{{0.25f, 0, 0, -0.5f}, {0, 0.5f, 0, -1.5f}, {0, 0, -0.2f, -1.1f}, {0, 0, 0, 1}}}},
        {"lookAt along -z",
         Matrix::lookAt(Vector(1, 2, 3), Vector(0, 0, -1), Vector::UNIT_Y),
         {{{1, 0, 0, -1}, {0, 1, 0, -2}, {0, 0, 1, -3}, {0, 0, 0, 1}}}},
        {"lookAt along +x",
         Matrix::lookAt(Vector(1, 2, 3), Vector::UNIT_X, Vector::UNIT_Y),
         {{{0, 0, 1, -3}, {0, 1, 0, -2}, {-1, 0, 0, 1}, {0, 0, 0, 1}}}},
        // Neither front nor up is normalised: s = (0, 0, 2), u = (0, 4, 0).
        {"lookAt unnormalised",
         Matrix::lookAt(Vector(1, 2, 3), Vector(2, 0, 0), Vector::UNIT_Y),
         {{{0, 0, 2, -6}, {0, 4, 0, -8}, {-2, 0, 0, 2}, {0, 0, 0, 1}}}},
    };
    for (const Case& c : cases) {
        expectMatrix(c.matrix, c.expected, c.name);
    }
}

TEST(MatrixTest, PerspectiveNarrowsTheRadianAngleFromDouble)
{
    // At 10 degrees the double-then-float half angle and an all-float one give
    // different focal lengths; the projection must use the former bit for bit.
    const float half = static_cast<float>(10.0 * Math::Pi / 180.0) * 0.5f;
    const float allFloat = (10.0f * static_cast<float>(Math::Pi) / 180.0f) * 0.5f;
    const float f = std::cos(half) / std::sin(half);
    // If both ways of computing gave the same value at this angle, the exact comparisons below
    // could not tell them apart, so the test stops here.
    ASSERT_NE(f, std::cos(allFloat) / std::sin(allFloat));

    const Matrix m = Matrix::perspective(10, 1.5f, 0.1f, 100);
    EXPECT_EQ(m(1, 1), f);
    // Only the x scale is divided by the aspect ratio; the y scale is the focal length itself.
    EXPECT_EQ(m(0, 0), f / 1.5f);
}

TEST(MatrixTest, ElementAccessIsColumnMajor)
{
    Matrix m = Matrix::translate(7, 8, 9);
    // glLoadMatrixf finds the translation in elements 12 to 14.
    EXPECT_EQ(m.data()[12], 7);
    EXPECT_EQ(m.data()[13], 8);
    EXPECT_EQ(m.data()[14], 9);
    EXPECT_EQ(m(3, 0), 7);

    // Each element now holds its own position, column * 4 + row, so a read shows which one was
    // reached: (2, 1) gives 2 * 4 + 1 = 9 and (1, 3) gives 7.
    for (int i = 0; i < 16; ++i) {
        m.data()[i] = static_cast<float>(i);
    }
    EXPECT_EQ(m(2, 1), 9.0f);
    EXPECT_EQ(m(1, 3), 7.0f);
    EXPECT_EQ(m.getColumn(2), Vector(8, 9, 10));

    // setColumn leaves the bottom row alone.
    m.setColumn(1, Vector(-1, -2, -3));
    EXPECT_EQ(m.getColumn(1), Vector(-1, -2, -3));
    EXPECT_EQ(m(1, 3), 7.0f);
    // Element 8 follows column 1 directly in memory, so this shows that setColumn did not write
    // past its column.
    EXPECT_EQ(m(2, 0), 8.0f);
}

TEST(MatrixTest, ProductAppliesTheRightFactorFirst)
{
    const Matrix move = Matrix::translate(1, 0, 0);
    const Matrix grow = Matrix::scale(2, 2, 2);
    const Vector v(1, 1, 1);
    // Scaling first takes (1, 1, 1) to (2, 2, 2) and the move then gives (3, 2, 2). In the other
    // order the move gives (2, 1, 1), which scales to (4, 2, 2).
    expectVector((move * grow) * v, Vector(3, 2, 2));
    expectVector((grow * move) * v, Vector(4, 2, 2));

    const Matrix turn = Matrix::rotate(HALF_PI, Vector::UNIT_Z);
    const Matrix all = move * turn * grow;
    expectVector(all * v, move * (turn * (grow * v)));
    // The scale gives (2, 2, 2), the quarter turn about z makes that (-2, 2, 2), and the move adds
    // 1 to x.
    expectVector(all * v, Vector(-1, 2, 2));

    Matrix m = move;
    // The compound form multiplies on the right, so grow acts before the move already in m.
    m *= grow;
    EXPECT_EQ(m, move * grow);
    EXPECT_EQ(Matrix::IDENTITY * turn, turn);
    EXPECT_EQ(turn * Matrix::IDENTITY, turn);
}

TEST(MatrixTest, VectorProductsDivideByW)
{
    // Rows: (1 0 0 1), (0 2 0 0), (0 0 1 0), (0 0 1 1).
    Matrix m = Matrix::IDENTITY;
    m(3, 0) = 1;
    m(1, 1) = 2;
    // Column 2, bottom row: this makes w depend on z, so the division has a visible effect.
    m(2, 3) = 1;
    const Vector v(1, 2, 3);
    // Column vector: (2, 4, 3) with w = 3 + 1.
    expectVector(m * v, Vector(0.5f, 1, 0.75f));
    // Row vector: (1, 4, 3 + 1) with w = 1 + 1.
    expectVector(v * m, Vector(0.5f, 2, 2));

    // The usual projection use: a point on the near plane lands at depth -1.
    const Matrix projection = Matrix::perspective(90, 1, 1, 10);
    EXPECT_NEAR((projection * Vector(0.5f, 0, -1)).z, -1.0f, 1e-6f);
    EXPECT_NEAR((projection * Vector(0.5f, 0, -1)).x, 0.5f, 1e-6f);
    // On the far plane the depth before division is 110 / 9 - 20 / 9 = 10 and w is 10, which gives
    // 1.
    EXPECT_NEAR((projection * Vector(0, 0, -10)).z, 1.0f, 1e-6f);
}

TEST(MatrixTest, ElementWiseArithmetic)
{
    const Matrix a = Matrix::translate(1, 2, 3);
    const Matrix b = Matrix::scale(2, 4, 8);
    const Matrix sum = a + b;
    EXPECT_EQ(sum(0, 0), 3);
    EXPECT_EQ(sum(3, 1), 2);
    // The bottom right element is added like the others, 1 + 1 = 2, so a sum of two transforms is
    // not itself a plain transform.
    EXPECT_EQ(sum(3, 3), 2);
    EXPECT_EQ(sum(1, 0), 0);
    const Matrix difference = a - b;
    EXPECT_EQ(difference(2, 2), -7);
    EXPECT_EQ(difference(3, 2), 3);
    EXPECT_EQ(difference(3, 3), 0);
    EXPECT_EQ((b * 0.5f)(1, 1), 2);
    EXPECT_EQ((b / 4.0f)(2, 2), 2);
    EXPECT_EQ((a * 3.0f)(3, 2), 9);

    Matrix c = a;
    c += b;
    EXPECT_EQ(c, sum);
    // Exact equality holds after undoing each step because these small whole numbers, and doubling
    // and halving them, are exact in float.
    c -= b;
    EXPECT_EQ(c, a);
    c *= 2.0f;
    EXPECT_EQ(c, a * 2.0f);
    c /= 2.0f;
    EXPECT_EQ(c, a);
    EXPECT_NE(a, b);
}
