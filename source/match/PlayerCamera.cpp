/*
 * Works out how much of a level one player sees and keeps that rectangle on his fighter. The
 * constructor turns the camera once; prepare then derives distance, visible rectangle and dead
 * zone from the window's shape, the level's size and the zoom, and in split screen ends with a
 * first follow. A later follow moves position and the edges by the same shift, so they stay in
 * step. The view rectangle must be set before prepare, which reads its shape; follow looks at
 * neither the view nor the window.
 */
#include "match/PlayerCamera.h"

#include "base/math/Math.h"
#include "match/MatchTuning.h"
#include "platform/Video.h"
#include "world/GameSettings.h"

#include <algorithm>
#include <cmath>

namespace Korvo {

namespace {

// Shifts the range [low, high] by at most what keeps it inside [0, limit];
// a view wider than the level is not moved at all.
float limitShift(float shift, float low, float high, float limit)
{
    // An edge already outside the level leaves no room on that side, and the shift becomes 0. With
    // low 2, a shift of -5 is cut to -2.
    if (shift < 0.0f) {
        return std::max(shift, -std::max(low, 0.0f));
    }
    return std::min(shift, std::max(limit - high, 0.0f));
}

} // namespace

PlayerCamera::PlayerCamera()
{
    camera.rotate(180.0f, 0.0f, 0.0f);
}

void PlayerCamera::prepare(const Video& video, ScreenMode screenMode, std::int32_t zoom,
                           std::int32_t levelWidth, std::int32_t levelHeight, const Vector& centre)
{
    const float width = static_cast<float>(levelWidth);
    const float height = static_cast<float>(levelHeight);
    // Half the visible height at distance 1: dividing by 360 halves the angle on its way from
    // degrees to radians. The visible height is therefore 2 * k * distance throughout.
    const float k = static_cast<float>(std::tan(video.getView().fieldOfView * Math::Pi / 360.0));
    const ScreenParameters& screen = video.getScreen();
    // A window without height would divide by zero; it counts as square.
    const float aspect = screen.clientHeight > 0 ? static_cast<float>(screen.clientWidth) /
                                                       static_cast<float>(screen.clientHeight)
                                                 : 1.0f;

    float visibleWidth = 0.0f;
    float distance = 0.0f;
    float halfHeight = 0.0f;
    bool heightDecides = false;
    if (screenMode == ScreenMode::SplitScreen) {
        const float largest = std::max(width, height);
        visibleWidth = largest < static_cast<float>(zoom) ? largest : static_cast<float>(zoom);
    } else if (width > aspect * height) {
        visibleWidth = width;
    } else {
        distance = height / (2.0f * k);
        visibleWidth = aspect * 2.0f * k * distance;
        halfHeight = height / 2.0f;
        toleranceY = height * MatchTuning::CAMERA_DEAD_ZONE;
        heightDecides = true;
    }
    if (!heightDecides) {
        distance = visibleWidth / (aspect * 2.0f * k);
        const float visibleHeight = 2.0f * k * distance;
        halfHeight = visibleHeight / 2.0f;
        toleranceY = visibleHeight * MatchTuning::CAMERA_DEAD_ZONE;
    }
    // The zoom is the width of a view shaped like the window; a view of
    // another shape (two players' halves) shows as many rows and as much
    // more or less of the width as its shape gives, the blocks as large.
    if (screenMode == ScreenMode::SplitScreen && view.width > 0 && view.height > 0) {
        // In a window of shape 2 a zoom of 20 shows 10 rows; a square view in it keeps the 10 rows
        // and shows a width of 10.
        const float viewAspect = static_cast<float>(view.width) / static_cast<float>(view.height);
        visibleWidth = viewAspect * 2.0f * k * distance;
    }

    position = Vector(width / 2.0f, height / 2.0f, distance + 1.0f);
    left = width / 2.0f - visibleWidth / 2.0f;
    right = width / 2.0f + visibleWidth / 2.0f;
    bottom = height / 2.0f - halfHeight;
    top = height / 2.0f + halfHeight;
    toleranceX = visibleWidth * MatchTuning::CAMERA_DEAD_ZONE;
    camera.setPosition(position);
    if (screenMode == ScreenMode::SplitScreen) {
        follow(centre, levelWidth, levelHeight);
    }
}

void PlayerCamera::follow(const Vector& centre, std::int32_t levelWidth, std::int32_t levelHeight)
{
    // The shift is just what brings the fighter back to the rim of the dead zone. With position.x
    // 50, toleranceX 3 and the fighter at 55 it is 2, and with right at 60 on a level 61 wide it
    // is cut to 1.
    float shiftX = 0.0f;
    if (centre.x < position.x - toleranceX) {
        shiftX = centre.x - (position.x - toleranceX);
    } else if (centre.x > position.x + toleranceX) {
        shiftX = centre.x - (position.x + toleranceX);
    }
    shiftX = limitShift(shiftX, left, right, static_cast<float>(levelWidth));

    float shiftY = 0.0f;
    if (centre.y < position.y - toleranceY) {
        shiftY = centre.y - (position.y - toleranceY);
    } else if (centre.y > position.y + toleranceY) {
        shiftY = centre.y - (position.y + toleranceY);
    }
    shiftY = limitShift(shiftY, bottom, top, static_cast<float>(levelHeight));

    if (shiftX != 0.0f || shiftY != 0.0f) {
        position.x += shiftX;
        left += shiftX;
        right += shiftX;
        position.y += shiftY;
        bottom += shiftY;
        top += shiftY;
        camera.setPosition(position);
    }
}

} // namespace Korvo
