#pragma once

#include "base/math/Vector.h"

namespace Korvo {

// A viewpoint turned by yaw, pitch and roll (degrees). Front, up and side are
// always derived from the angles by update(), never set directly.
class Camera
{
public:
    Camera() = default;

    Vector getPosition() const { return position; }
    void setPosition(const Vector& newPosition) { position = newPosition; }
    Vector getFront() const { return front; }
    Vector getUp() const { return up; }
    Vector getSide() const { return side; }
    float getYaw() const { return yaw; }
    float getPitch() const { return pitch; }
    float getRoll() const { return roll; }

    // Recomputes front, up and side as the images of UNIT_Z, UNIT_Y and UNIT_X
    // under Ry(yaw) * Rx(pitch) * Rz(roll): roll acts first, yaw last.
    void update();
    // Adds the angles (degrees) to the current ones, then updates.
    void rotate(float yawDelta, float pitchDelta, float rollDelta);

private:
    Vector position = Vector::ZERO;
    Vector front = Vector::UNIT_Z;
    Vector up = Vector::UNIT_Y;
    Vector side = Vector::UNIT_X;
    float yaw = 0.0f;
    float pitch = 0.0f;
    float roll = 0.0f;
};

} // namespace Korvo
