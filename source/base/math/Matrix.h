#pragma once

#include "base/math/Vector.h"

namespace Korvo {

// A 4x4 transformation in column-major order: the element at column c, row r
// sits at index 4 * c + r, which is what glLoadMatrixf expects.
class Matrix
{
public:
    // Leaves the elements uninitialised; start from IDENTITY or a builder.
    Matrix() {}

    float& operator()(int column, int row) { return values[4 * column + row]; }
    float operator()(int column, int row) const { return values[4 * column + row]; }

    // The first three rows of a column (axis or translation of an affine transform).
    Vector getColumn(int column) const
    {
        const float* c = values + 4 * column;
        return {c[0], c[1], c[2]};
    }
    void setColumn(int column, const Vector& v)
    {
        float* c = values + 4 * column;
        c[0] = v.x;
        c[1] = v.y;
        c[2] = v.z;
    }

    const float* data() const { return values; }
    float* data() { return values; }

    // (a * b) * v applies b first.
    Matrix operator*(const Matrix& m) const;
    Matrix& operator*=(const Matrix& m) { return *this = *this * m; }

    Matrix operator+(const Matrix& m) const;
    Matrix& operator+=(const Matrix& m);
    Matrix operator-(const Matrix& m) const;
    Matrix& operator-=(const Matrix& m);
    Matrix operator*(float f) const;
    Matrix& operator*=(float f);
    Matrix operator/(float f) const;
    Matrix& operator/=(float f);

    bool operator==(const Matrix& m) const;
    bool operator!=(const Matrix& m) const { return !(*this == m); }

    // The vector as a column (x, y, z, 1); the result is divided by its w.
    Vector operator*(const Vector& v) const
    {
        const float* m = values;
        const float w = m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15];
        return {(m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12]) / w,
                (m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13]) / w,
                (m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14]) / w};
    }

    static Matrix translate(float x, float y, float z);
    static Matrix scale(float x, float y, float z);
    // Angle in radians; the axis is used as given, not normalised.
    static Matrix rotate(float angle, const Vector& axis);
    // Vertical field of view in degrees.
    static Matrix perspective(float fieldOfView, float aspect, float zNear, float zFar);
    static Matrix orthographic(float left, float right, float bottom, float top, float zNear, float zFar);
    // front is a direction, not a target point; neither it nor up is normalised.
    static Matrix lookAt(const Vector& eye, const Vector& front, const Vector& up);

    static const Matrix IDENTITY;

private:
    // Lets IDENTITY be constant-initialised, safe to use from other static objects.
    constexpr explicit Matrix(float diagonal)
        : values{diagonal, 0, 0, 0, 0, diagonal, 0, 0, 0, 0, diagonal, 0, 0, 0, 0, diagonal}
    {
    }

    float values[16];
};

// The vector as a row (x, y, z, 1); the result is divided by its w.
inline Vector operator*(const Vector& v, const Matrix& matrix)
{
    const float* m = matrix.data();
    const float w = m[12] * v.x + m[13] * v.y + m[14] * v.z + m[15];
    return {(m[0] * v.x + m[1] * v.y + m[2] * v.z + m[3]) / w,
            (m[4] * v.x + m[5] * v.y + m[6] * v.z + m[7]) / w,
            (m[8] * v.x + m[9] * v.y + m[10] * v.z + m[11]) / w};
}

} // namespace Korvo
