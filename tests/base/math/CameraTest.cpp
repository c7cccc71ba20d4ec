/*
 * Checks the direction vectors a Camera derives from yaw, pitch and roll, which are given in
 * degrees. Without rotation side, up and front are +x, +y and +z, and the tests compare them after
 * quarter turns and against a product of rotation matrices. Each angle adds up over calls to
 * rotate.
 */
#include "base/math/Camera.h"

#include "base/math/Math.h"
#include "base/math/Matrix.h"

#include <gtest/gtest.h>

#include <string>

using namespace Korvo;

namespace {

// Float sines and cosines leave small residues at quarter turns, about -4e-8 where 0 is expected,
// so exact comparison would fail.
void expectNear(const Vector& actual, const Vector& expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-6f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-6f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-6f) << what;
}

float radians(float degrees)
{
    return static_cast<float>(degrees * Math::Pi / 180.0);
}

} // namespace

TEST(CameraTest, StartsAtTheOriginLookingAlongZ)
{
    Camera camera;
    EXPECT_EQ(camera.getPosition(), Vector::ZERO);
    EXPECT_EQ(camera.getFront(), Vector::UNIT_Z);
    EXPECT_EQ(camera.getUp(), Vector::UNIT_Y);
    EXPECT_EQ(camera.getSide(), Vector::UNIT_X);
    EXPECT_EQ(camera.getYaw(), 0);
    EXPECT_EQ(camera.getPitch(), 0);
    EXPECT_EQ(camera.getRoll(), 0);

    camera.setPosition(Vector(1, 2, 3));
    EXPECT_EQ(camera.getPosition(), Vector(1, 2, 3));
}

TEST(CameraTest, QuarterTurnsOfEachAngle)
{
    struct Case
    {
        std::string name;
        float yaw, pitch, roll;
        Vector front, up, side;
    };
    // Positive yaw turns front from +z to +x, and positive pitch tips it down to -y.
    const Case cases[] = {
        {"yaw 90", 90, 0, 0, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
        {"yaw 180 (a player's camera)", 180, 0, 0, {0, 0, -1}, {0, 1, 0}, {-1, 0, 0}},
        {"pitch 90", 0, 90, 0, {0, -1, 0}, {0, 0, 1}, {1, 0, 0}},
        {"roll 90", 0, 0, 90, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        // Roll acts first: it turns side to +y, which the pitch then tips to +z.
        {"pitch 90 roll 90", 0, 90, 90, {0, -1, 0}, {-1, 0, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        // A new camera for each case, because rotate adds to the angles already set.
        Camera camera;
        camera.rotate(c.yaw, c.pitch, c.roll);
        expectNear(camera.getFront(), c.front, c.name + " front");
        expectNear(camera.getUp(), c.up, c.name + " up");
        expectNear(camera.getSide(), c.side, c.name + " side");
    }
}

TEST(CameraTest, RotateAccumulatesAndMatchesTheRotationMatrices)
{
    Camera camera;
    camera.rotate(10, 20, 30);
    camera.rotate(20, -40, 45);
    EXPECT_FLOAT_EQ(camera.getYaw(), 30);
    EXPECT_FLOAT_EQ(camera.getPitch(), -20);
    EXPECT_FLOAT_EQ(camera.getRoll(), 75);

    // The rightmost factor acts first, so roll comes before pitch and yaw. The angles are the sums
    // of both calls: 10 + 20, 20 - 40 and 30 + 45.
    const Matrix r = Matrix::rotate(radians(30), Vector::UNIT_Y) *
                     Matrix::rotate(radians(-20), Vector::UNIT_X) *
                     Matrix::rotate(radians(75), Vector::UNIT_Z);
    expectNear(camera.getFront(), r * Vector::UNIT_Z, "front");
    expectNear(camera.getUp(), r * Vector::UNIT_Y, "up");
    expectNear(camera.getSide(), r * Vector::UNIT_X, "side");
}
