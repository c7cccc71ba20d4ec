#pragma once

#include "base/Color.h"
#include "view/DepthQuads.h"
#include "view/PlayerStatus.h"

#include <vector>

namespace Korvo {

class Camera;
class Font;
class Renderer;
class Player;
class Video;
class World;
struct PlayerView;

// One view of a round's world: the background picture, then the level and
// everything in it seen through one player's camera, with the markers and the
// status displays of all fighters.
class WorldView
{
public:
    // youAreHereTimer is the round's: the marker circles show while it is above 0.
    WorldView(Renderer& renderer, const Font& font, const Video& video, const World& world,
              float youAreHereTimer);

    // The world's background filling the viewport, in the current 2D mode.
    void background() const;
    // The scene in the perspective mode, through a player's camera.
    void view(const Camera& camera) const;
    // The same scene in two halves: the level's fixed scenery (walls and
    // sprites), then everything that moves or blends over it.
    void scenery(const Camera& camera) const;
    // Seen through the camera of the scenery drawn before.
    void things() const;
    // Only the depth of the scenery, for a frame whose scenery colours were
    // put back from a copy: the fighters behind a wall stay hidden. The walls
    // come merged (DepthQuads), the sprites as they are.
    void sceneryDepth(const Camera& camera, const std::vector<DepthQuads::Quad>& walls) const;
    // A red box behind a split-screen view, of which the border stays visible.
    void splitBox(const PlayerView& view) const;
    // A translucent box over the whole viewport.
    void screenCurtain(const Color& color) const;

private:
    void look(const Camera& camera) const;
    void movingParts() const;
    void walls() const;
    void sprites() const;
    void water() const;
    void invulRings() const;
    void youAreHere() const;

    Renderer& renderer;
    const Video& video;
    const World& world;
    float youAreHereTimer;
    PlayerStatus status;
};

} // namespace Korvo
