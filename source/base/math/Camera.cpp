/*
 * Keeps a camera's three direction vectors in step with its angles: rotate changes the angles and
 * calls update, which rebuilds the vectors from sines and cosines.
 */
#include "base/math/Camera.h"

#include "base/math/Math.h"

#include <cmath>

namespace Korvo {

namespace {

// Converted in double and narrowed afterwards, so the views match that rounding.
float radians(float degrees)
{
    return static_cast<float>(degrees * Math::Pi / 180.0);
}

} // namespace

void Camera::update()
{
    const float y = radians(yaw);
    const float p = radians(pitch);
    const float r = radians(roll);
    const float sy = std::sin(y);
    const float cy = std::cos(y);
    const float sp = std::sin(p);
    const float cp = std::cos(p);
    const float sr = std::sin(r);
    const float cr = std::cos(r);

    // Positive pitch tips front downwards: at yaw 0 and pitch 90 it is about (0, -1, 0). Yaw 90
    // alone turns it to about (1, 0, 0).
    front = {sy * cp, -sp, cy * cp};
    up = {sy * sp * cr - cy * sr, cr * cp, cy * sp * cr + sy * sr};
    side = {cy * cr + sy * sp * sr, sr * cp, cy * sp * sr - sy * cr};
}

void Camera::rotate(float yawDelta, float pitchDelta, float rollDelta)
{
    // The sums are not wrapped, so 350 plus 20 is kept as 370.
    yaw += yawDelta;
    pitch += pitchDelta;
    roll += rollDelta;
    update();
}

} // namespace Korvo
