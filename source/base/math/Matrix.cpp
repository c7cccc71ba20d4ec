/*
 * Implements the arithmetic of 4x4 matrices and the builders for model, view and projection
 * transforms. The builders address elements as m(column, row), so their indexes are swapped
 * compared with the usual row-first notation. Most start from a zero matrix and fill in what
 * differs, because the default constructor sets nothing. The results are meant for column vectors,
 * so in a product the right-hand matrix acts first.
 */
#include "base/math/Matrix.h"

#include "base/math/Math.h"

#include <cmath>

namespace Korvo {

namespace {

template <typename Op> Matrix elementWise(const Matrix& a, const Matrix& b, Op op)
{
    Matrix m;
    for (int i = 0; i < 16; ++i) {
        m.data()[i] = op(a.data()[i], b.data()[i]);
    }
    return m;
}

} // namespace

const Matrix Matrix::IDENTITY(1.0f);

Matrix Matrix::operator*(const Matrix& m) const
{
    // A separate result is needed because operator*= assigns back to its own operand, and m may be
    // this same matrix. Column c of the result is this matrix applied to column c of m.
    Matrix result;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            result.values[4 * c + r] = values[r] * m.values[4 * c] + values[4 + r] * m.values[4 * c + 1] +
                                       values[8 + r] * m.values[4 * c + 2] +
                                       values[12 + r] * m.values[4 * c + 3];
        }
    }
    return result;
}

Matrix Matrix::operator+(const Matrix& m) const
{
    return elementWise(*this, m, [](float a, float b) { return a + b; });
}

Matrix& Matrix::operator+=(const Matrix& m)
{
    return *this = *this + m;
}

Matrix Matrix::operator-(const Matrix& m) const
{
    return elementWise(*this, m, [](float a, float b) { return a - b; });
}

Matrix& Matrix::operator-=(const Matrix& m)
{
    return *this = *this - m;
}

Matrix Matrix::operator*(float f) const
{
    Matrix result = *this;
    return result *= f;
}

Matrix& Matrix::operator*=(float f)
{
    for (float& v : values) {
        v *= f;
    }
    return *this;
}

Matrix Matrix::operator/(float f) const
{
    Matrix result = *this;
    return result /= f;
}

Matrix& Matrix::operator/=(float f)
{
    for (float& v : values) {
        v /= f;
    }
    return *this;
}

// Compares exactly, without a tolerance, so matrices that differ by rounding are unequal, and one
// containing NaN is unequal even to itself.
bool Matrix::operator==(const Matrix& m) const
{
    for (int i = 0; i < 16; ++i) {
        if (values[i] != m.values[i]) {
            return false;
        }
    }
    return true;
}

Matrix Matrix::translate(float x, float y, float z)
{
    Matrix m = IDENTITY;
    // setColumn writes three rows, so the 1 in the corner stays from IDENTITY.
    m.setColumn(3, {x, y, z});
    return m;
}

Matrix Matrix::scale(float x, float y, float z)
{
    Matrix m(0.0f);
    m(0, 0) = x;
    m(1, 1) = y;
    m(2, 2) = z;
    m(3, 3) = 1.0f;
    return m;
}

// Builds the axis-angle rotation, which is a pure rotation only for an axis of length 1. A quarter
// turn about UNIT_Z has c = 0 and s = 1, so m(0, 1) = 1 and m(1, 0) = -1, which takes x to y.
Matrix Matrix::rotate(float angle, const Vector& axis)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float t = 1.0f - c;
    const float ax = axis.x;
    const float ay = axis.y;
    const float az = axis.z;

    Matrix m(0.0f);
    m(0, 0) = ax * ax * t + c;
    m(1, 0) = ax * ay * t - az * s;
    m(2, 0) = ax * az * t + ay * s;
    m(0, 1) = ax * ay * t + az * s;
    m(1, 1) = ay * ay * t + c;
    m(2, 1) = ay * az * t - ax * s;
    m(0, 2) = ax * az * t - ay * s;
    m(1, 2) = ay * az * t + ax * s;
    m(2, 2) = az * az * t + c;
    m(3, 3) = 1.0f;
    return m;
}

Matrix Matrix::perspective(float fieldOfView, float aspect, float zNear, float zFar)
{
    // The radian conversion is done in double and only then narrowed; the
    // projection must match that rounding exactly.
    const float half = static_cast<float>(fieldOfView * Math::Pi / 180.0) * 0.5f;
    const float f = std::cos(half) / std::sin(half);

    Matrix m(0.0f);
    m(0, 0) = f / aspect;
    m(1, 1) = f;
    // Depth runs from -1 at zNear to 1 at zFar, looking along negative z. With 1 and 3 these two
    // elements are -2 and -3: z = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1. The two
    // distances must differ, or the division is by zero.
    m(2, 2) = (zNear + zFar) / (zNear - zFar);
    m(3, 2) = 2.0f * zNear * zFar / (zNear - zFar);
    // Makes w equal to -z, so the later division by w shrinks distant points. The corner element
    // has to stay 0 for this.
    m(2, 3) = -1.0f;
    return m;
}

// Maps the box linearly to -1..1 on each axis. For left 0 and right 800 the scale is 0.0025 and
// the offset -1, so x = 400 lands on 0. Opposite bounds must differ.
Matrix Matrix::orthographic(float left, float right, float bottom, float top, float zNear, float zFar)
{
    Matrix m(0.0f);
    m(0, 0) = 2.0f / (right - left);
    m(1, 1) = 2.0f / (top - bottom);
    m(2, 2) = 2.0f / (zNear - zFar);
    m(3, 0) = (right + left) / (left - right);
    m(3, 1) = (top + bottom) / (bottom - top);
    m(3, 2) = (zNear + zFar) / (zNear - zFar);
    m(3, 3) = 1.0f;
    return m;
}

Matrix Matrix::lookAt(const Vector& eye, const Vector& front, const Vector& up)
{
    // up must not be parallel to front, or s becomes zero and the matrix collapses. Recomputing u
    // makes it perpendicular to both, even if up was tilted. Looking along (0, 0, -1) with up (0,
    // 1, 0) gives s = (1, 0, 0) and u = (0, 1, 0).
    const Vector s = front.cross(up);
    const Vector u = s.cross(front);

    Matrix m(0.0f);
    const Vector rows[3] = {s, u, -front};
    for (int r = 0; r < 3; ++r) {
        m(0, r) = rows[r].x;
        m(1, r) = rows[r].y;
        m(2, r) = rows[r].z;
    }
    // These offsets move eye to the origin. front.dot(eye) has no minus because its row is already
    // negated.
    m.setColumn(3, {-s.dot(eye), -u.dot(eye), front.dot(eye)});
    m(3, 3) = 1.0f;
    return m;
}

} // namespace Korvo
