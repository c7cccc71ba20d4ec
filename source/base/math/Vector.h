#pragma once

#include <cmath>

namespace Korvo {

// A point or direction in world units (one unit is one block): x to the right,
// y upwards, z towards the viewer. Deliberately a plain value type with inline
// arithmetic: the collision code runs it in its innermost loops.
struct Vector
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector() = default;
    constexpr Vector(float vx, float vy, float vz) : x(vx), y(vy), z(vz) {}

    constexpr Vector operator+(const Vector& v) const { return {x + v.x, y + v.y, z + v.z}; }
    constexpr Vector operator-(const Vector& v) const { return {x - v.x, y - v.y, z - v.z}; }
    constexpr Vector operator-() const { return {-x, -y, -z}; }
    constexpr Vector operator*(float f) const { return {x * f, y * f, z * f}; }
    constexpr Vector operator/(float f) const { return {x / f, y / f, z / f}; }

    // Component-wise product and quotient (scaling by a size, mirroring an axis).
    constexpr Vector operator*(const Vector& v) const { return {x * v.x, y * v.y, z * v.z}; }
    constexpr Vector operator/(const Vector& v) const { return {x / v.x, y / v.y, z / v.z}; }

    Vector& operator+=(const Vector& v)
    {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    Vector& operator-=(const Vector& v)
    {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    Vector& operator*=(float f)
    {
        x *= f;
        y *= f;
        z *= f;
        return *this;
    }
    Vector& operator/=(float f)
    {
        x /= f;
        y /= f;
        z /= f;
        return *this;
    }
    Vector& operator*=(const Vector& v)
    {
        x *= v.x;
        y *= v.y;
        z *= v.z;
        return *this;
    }

    constexpr bool operator==(const Vector& v) const { return x == v.x && y == v.y && z == v.z; }
    constexpr bool operator!=(const Vector& v) const { return !(*this == v); }

    constexpr float dot(const Vector& v) const { return x * v.x + y * v.y + z * v.z; }
    constexpr Vector cross(const Vector& v) const
    {
        return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
    }
    constexpr float lengthSquared() const { return dot(*this); }
    float length() const { return std::sqrt(lengthSquared()); }

    // Unit vector in the same direction. The zero vector stays zero: a push
    // from exactly the body's centre must not turn positions into NaN.
    Vector normalized() const
    {
        const float len = length();
        return len > 0.0f ? Vector(x / len, y / len, z / len) : Vector();
    }
    Vector& normalize() { return *this = normalized(); }

    static const Vector ZERO;
    static const Vector ONE;
    static const Vector UNIT_X;
    static const Vector UNIT_Y;
    static const Vector UNIT_Z;
};

constexpr Vector operator*(float f, const Vector& v)
{
    return v * f;
}

} // namespace Korvo
