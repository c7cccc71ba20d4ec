#pragma once

#include "base/math/Camera.h"
#include "base/math/Vector.h"

#include <cstdint>

namespace Korvo {

class Video;
enum class ScreenMode;

// The screen rectangle of one player's split-screen view, in window pixels
// with the origin at the bottom left.
struct PlayerView
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// How one player's view sees the level: the camera and the part of the level
// it shows, and the player's rectangle of the window. In full screen the
// camera takes in the whole level and stays; in split screen it shows a part
// as wide as the zoom and follows its fighter once he leaves the dead zone in
// the middle (15 % of the visible size to each side), never beyond the level's
// edges. The round keeps one per player for as long as it runs.
class PlayerCamera
{
public:
    PlayerCamera();

    // Places the camera for a round on a level of the given size; centre is
    // where the player's fighter is, which the split-screen camera starts on.
    // A split-screen view set before takes in as much as its shape allows.
    void prepare(const Video& video, ScreenMode screenMode, std::int32_t zoom, std::int32_t levelWidth,
                 std::int32_t levelHeight, const Vector& centre);
    // Moves the split-screen camera after its fighter at centre.
    void follow(const Vector& centre, std::int32_t levelWidth, std::int32_t levelHeight);

    void setView(const PlayerView& newView) { view = newView; }
    const PlayerView& getView() const { return view; }

    const Camera& getCamera() const { return camera; }
    const Vector& getPosition() const { return position; }
    float getLeft() const { return left; }
    float getRight() const { return right; }
    float getTop() const { return top; }
    float getBottom() const { return bottom; }
    float getToleranceX() const { return toleranceX; }
    float getToleranceY() const { return toleranceY; }

private:
    Camera camera;
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    Vector position;
    float toleranceX = 0.0f;
    float toleranceY = 0.0f;
    PlayerView view;
};

} // namespace Korvo
