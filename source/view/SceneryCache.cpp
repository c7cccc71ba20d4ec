/*
 * Keeps a copy of a drawn part of the screen under a 64-bit key, so that scenery can be put back
 * instead of drawn again while the key stays the same. signature() hashes what the picture depends
 * on, store() copies the screen, into the renderer's screen store or else a texture, and draw()
 * puts back whichever is held. wallDepth() keeps its merged quads under the same key. store() has
 * to succeed before draw(), which uses the place and the handle it recorded.
 */
#include "view/SceneryCache.h"

#include "base/math/Camera.h"
#include "match/PlayerCamera.h"
#include "platform/Video.h"
#include "renderer/Renderer.h"
#include "world/FaceList.h"
#include "world/GameResources.h"
#include "world/LevelRenderData.h"
#include "world/World.h"

#include <cstring>

namespace Korvo {

namespace {

// FNV-1a over the bytes of the values fed to it.
class Fold
{
public:
    // Works on the raw bytes, so values count as equal only bit for bit: 0.0 and -0.0 hash
    // differently. A type with padding needs an overload that feeds its members, as the padding
    // bytes may vary.
    template <typename T> Fold& operator<<(const T& value)
    {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char byte : bytes) {
            hash = (hash ^ byte) * 1099511628211ull;
        }
        return *this;
    }
    Fold& operator<<(const Vector& v) { return *this << v.x << v.y << v.z; }

    std::uint64_t value() const { return hash; }

private:
    std::uint64_t hash = 14695981039346656037ull;
};

void foldFaces(Fold& fold, const FaceList& faces, const TextureList& textures)
{
    // The count goes in first, so the walls and the sprites, folded one after the other, do not
    // run together as one list.
    fold << faces.size();
    for (std::size_t i = 0; i < faces.size(); ++i) {
        const std::int32_t index = faces.getTextureIndex(i);
        // The texture's id is folded, not its index, so exchanging the picture behind an index
        // changes the key. An index outside the set counts as id 0.
        const std::uint32_t id = index >= 0 && static_cast<std::size_t>(index) < textures.size()
                                     ? textures[static_cast<std::size_t>(index)].id
                                     : 0;
        fold << id;
        const Vertex* corners = faces.getCorners(i);
        for (std::size_t c = 0; c < FaceList::CORNERS; ++c) {
            fold << corners[c].x << corners[c].y << corners[c].z << corners[c].u << corners[c].v;
        }
    }
}

} // namespace

SceneryCache::SceneryCache(Renderer& target) : renderer(target) {}

SceneryCache::~SceneryCache()
{
    release();
}

std::uint64_t SceneryCache::signature(const World& world, const Camera& camera, const PlayerView& view,
                                      const ScreenParameters& screen, const ViewParameters& optics)
{
    Fold fold;
    fold << camera.getPosition() << camera.getFront() << camera.getUp();
    fold << view.x << view.y << view.width << view.height << screen.clientWidth << screen.clientHeight;
    fold << optics.fieldOfView << optics.nearClip << optics.farClip;
    const TextureDictionary& pictures = world.getResources().getBackgroundTextures();
    const auto found = pictures.find(world.getBackground());
    fold << (found != pictures.end() ? found->second.id : 0u);
    const TextureList& textures = world.getResources().getBlockTextures();
    foldFaces(fold, world.getLevelRenderData().getWalls(), textures);
    foldFaces(fold, world.getLevelRenderData().getSprites(), textures);
    return fold.value();
}

void SceneryCache::store(std::uint64_t key, const PlayerView& view)
{
    if (unable || view.width <= 0 || view.height <= 0) {
        return;
    }
    if (!texturesOnly) {
        screenStore = renderer.storeScreen(screenStore, view.x, view.y, view.width, view.height);
        if (screenStore != 0) {
            x = view.x;
            y = view.y;
            width = view.width;
            height = view.height;
            stored = key;
            return;
        }
        // Once the screen store has failed it is not tried again; this call goes on with the
        // texture.
        texturesOnly = true;
    }
    // A texture is reused only for a view of the same size; otherwise it is freed here and
    // copyScreen() is handed 0.
    if (texture != 0 && (width != view.width || height != view.height)) {
        release();
    }
    texture = renderer.copyScreen(texture, view.x, view.y, view.width, view.height);
    if (texture == 0) {
        unable = true;
        return;
    }
    x = view.x;
    y = view.y;
    width = view.width;
    height = view.height;
    stored = key;
}

const std::vector<DepthQuads::Quad>& SceneryCache::wallDepth(const FaceList& walls)
{
    // The walls are read only when the stored key differs from that of the last merge, which is
    // enough because signature() folds in the wall faces. depthMade covers the first call, when
    // the two keys may be equal with nothing merged yet.
    if (!depthMade || depthOf != stored) {
        depthQuads = DepthQuads::merge(walls);
        depthOf = stored;
        depthMade = true;
    }
    return depthQuads;
}

bool SceneryCache::coversWindow(const ScreenParameters& screen) const
{
    return x == 0 && y == 0 && width == screen.clientWidth && height == screen.clientHeight;
}

void SceneryCache::draw(const ScreenParameters& screen) const
{
    if (screenStore != 0) {
        renderer.restoreScreen(screenStore, x, y);
        return;
    }
    Material material;
    material.texture.id = texture;
    material.color = Color::WHITE;
    material.alphaTest = false;
    // The 2D mode spans the window over the viewport: one texel a pixel.
    renderer.quadXY(
        Vector::ZERO,
        Vector(static_cast<float>(screen.clientWidth), static_cast<float>(screen.clientHeight), 0),
        Vector(0, 0, 0), Vector(1, 1, 0), material);
}

void SceneryCache::release()
{
    // At shutdown the window may have gone first, its renderer and context
    // with it, and the copy with the context.
    if (globRenderer == &renderer) {
        if (texture != 0) {
            renderer.freeTexture(texture);
        }
        if (screenStore != 0) {
            renderer.freeScreenStore(screenStore);
        }
    }
    // Cleared even when nothing was freed, so a later release, such as the destructor's, does not
    // use the old handles again.
    texture = 0;
    screenStore = 0;
    width = 0;
    height = 0;
}

} // namespace Korvo
