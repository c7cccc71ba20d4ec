#pragma once

#include "view/DepthQuads.h"

#include <cstdint>
#include <vector>

namespace Korvo {

class Camera;
class FaceList;
class Renderer;
class World;
struct PlayerView;
struct ScreenParameters;
struct ViewParameters;

// The background picture with the level's walls and sprites, as one frame
// drew them into a view, kept as a copy of those pixels. While the camera
// stands still and no face changes its picture (in full screen that is most
// frames), the next frames put the copy back instead of filling the walls'
// texels again: as a copy of pixels where the renderer can store the screen,
// else as one quad. Only the scenery's depth is drawn anew, so that the walls
// still hide what stands behind them.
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
    bool holds(std::uint64_t key) const { return (texture != 0 || screenStore != 0) && key == stored; }
    // Whether the copy covers the whole window, so that putting it back
    // leaves nothing of the frame before to clear.
    bool coversWindow(const ScreenParameters& screen) const;
    // Copies the view's pixels as the scenery of that signature.
    void store(std::uint64_t key, const PlayerView& view);
    // Puts the copy back over the view (in the 2D mode, when it is a quad).
    void draw(const ScreenParameters& screen) const;
    // The walls of the scenery held, merged for the pass that draws their
    // depth; made once a copy.
    const std::vector<DepthQuads::Quad>& wallDepth(const FaceList& walls);

private:
    void release();

    Renderer& renderer;
    // The renderer's store of the pixels, or else a texture of them.
    std::uint32_t screenStore = 0;
    std::uint32_t texture = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // The renderer cannot store the screen: the copies are textures.
    bool texturesOnly = false;
    std::uint64_t stored = 0;
    // The renderer cannot copy the screen: every frame draws the scenery.
    bool unable = false;
    std::vector<DepthQuads::Quad> depthQuads;
    // The signature the depth quads were made for, while made.
    std::uint64_t depthOf = 0;
    bool depthMade = false;
};

} // namespace Korvo
