#pragma once

#include <cstdint>

namespace Korvo {

class Camera;
class Renderer;
class World;
struct PlayerView;
struct ScreenParameters;
struct ViewParameters;

// The background picture with the level's walls and sprites, as one frame
// drew them into a view, kept as a copy of those pixels. While the camera
// stands still and no face changes its picture (in full screen that is most
// frames), the next frames put the copy back with one quad instead of filling
// the walls' texels again; only their depth is drawn anew, so that they still
// hide what stands behind them.
class SceneryCache
{
public:
    explicit SceneryCache(Renderer& renderer);
    ~SceneryCache();

    SceneryCache(const SceneryCache&) = delete;
    SceneryCache& operator=(const SceneryCache&) = delete;

    // Everything the scenery's picture in this view depends on, folded into
    // one number: the camera and its projection, the view, the picture behind
    // the level and every wall and sprite face with the texture it shows.
    static std::uint64_t signature(const World& world, const Camera& camera, const PlayerView& view,
                                   const ScreenParameters& screen, const ViewParameters& optics);

    // False once the renderer turned out unable to copy the screen.
    bool usable() const { return !unable; }
    // Whether the copy shows the scenery of that signature.
    bool holds(std::uint64_t key) const { return texture != 0 && key == stored; }
    // Copies the view's pixels as the scenery of that signature.
    void store(std::uint64_t key, const PlayerView& view);
    // Puts the copy back over the view, in the 2D mode.
    void draw(const ScreenParameters& screen) const;

private:
    void release();

    Renderer& renderer;
    std::uint32_t texture = 0;
    int width = 0;
    int height = 0;
    std::uint64_t stored = 0;
    // The renderer cannot copy the screen: every frame draws the scenery.
    bool unable = false;
};

} // namespace Korvo
