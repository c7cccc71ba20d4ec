#pragma once

#include "base/math/Vector.h"

#include <cstdint>
#include <vector>

namespace Korvo {

class Texture;

// A platform one block wide that travels along a path of control points,
// either round a loop or back and forth, standing still for a while at points
// that ask for it. position is the left end of its top surface.
class Elevator
{
public:
    struct ControlPoint
    {
        Vector location;
        float wait = 0.0f; // milliseconds to stand still when a section starts here
    };

    // Blocks per second along every section.
    static constexpr float SPEED = 1.83f;
    // The platform's box: WIDTH to the right of position, THICKNESS under its
    // top, DEPTH deep from BACK_DEPTH to FRONT_DEPTH.
    static constexpr float WIDTH = 1.0f;
    static constexpr float THICKNESS = 0.3f;
    static constexpr float DEPTH = 0.4f;
    static constexpr float BACK_DEPTH = 0.3f;
    static constexpr float FRONT_DEPTH = 0.7f;

    explicit Elevator(bool isCircular);

    void addControlPoint(const Vector& location, float wait);

    void start();
    void startSection();
    void nextSection();
    void update(float elapsedTime);

    // Zero while the platform stands still, else its velocity: what a rider is carried by.
    Vector getMotion() const { return remainingWait > 0.0f ? Vector::ZERO : velocity; }
    const Vector& getPosition() const { return position; }
    const Vector& getVelocity() const { return velocity; }
    float getRemainingWait() const { return remainingWait; }
    bool isCircular() const { return circular; }
    bool isForward() const { return forward; }
    std::uint64_t getSection() const { return section; }
    float getTravelTime() const { return travelTime; }
    float getSectionTime() const { return sectionTime; }
    const std::vector<ControlPoint>& getControlPoints() const { return controlPoints; }

private:
    std::vector<ControlPoint> controlPoints;
    bool circular;
    std::uint64_t section = 0;
    float remainingWait = 0.0f;
    bool forward = true;
    float travelTime = 0.0f;
    float sectionTime = 0.0f;
    Vector position;
    Vector velocity;
};

} // namespace Korvo
