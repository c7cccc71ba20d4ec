#pragma once

#include "base/Color.h"
#include "base/Texture.h"
#include "base/math/Matrix.h"
#include "base/math/Vector.h"
#include "renderer/Material.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Korvo {

struct Image;

// Everything the program draws goes through this interface. The virtual
// operations keep a fixed order; implementations must not reorder them.
//
// The quads and the frame are composite: the base class breaks them into
// calls of this renderer's own virtual triangle and line, so an
// implementation normally overrides only those two and a change to them
// reaches every quad and frame too.
class Renderer
{
public:
    // How a drawn fragment is combined with the frame buffer.
    enum class BlendFunc
    {
        // Blending off.
        None = 0,
        // Source alpha, one minus source alpha.
        SrcAlpha = 1,
        // Source colour, one minus source colour.
        SrcColor = 2
    };

    // What the graphics driver reports about itself.
    struct Info
    {
        std::string vendor;
        std::string renderer;
        std::string version;
        std::vector<std::string> extensions;
    };

    Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    virtual ~Renderer() = default;

    virtual void initialize() = 0;
    virtual Info getInfo() = 0;

    // Uploads width x height RGBA pixels (8 bits per channel, rows aligned to
    // alignment bytes) and returns the new texture's id.
    virtual std::uint32_t createTexture(int width, int height, const void* data, int alignment,
                                        TextureFilter filtering, bool clamp) = 0;
    virtual void setTextureFilter(std::uint32_t texture, TextureFilter filtering) = 0;
    virtual void freeTexture(std::uint32_t texture) = 0;
    // Fills the caller's image, already sized width x height, bottom row first.
    virtual void readScreenData(int width, int height, Image& image) = 0;

    virtual void setViewport(int x, int y, int width, int height) = 0;
    virtual void setProjectionMatrix(const Matrix& matrix) = 0;
    virtual Matrix getProjectionMatrix() const = 0;
    virtual void setViewMatrix(const Matrix& matrix) = 0;
    virtual Matrix getViewMatrix() const = 0;
    virtual void setModelMatrix(const Matrix& matrix) = 0;
    virtual Matrix getModelMatrix() const = 0;

    virtual void enableFaceCulling(bool enable) = 0;
    virtual void enableWireframe(bool enable) = 0;
    virtual void enableDepthTest(bool enable) = 0;
    virtual void enableDepthWrite(bool enable) = 0;
    virtual void setBlendFunc(BlendFunc func) = 0;
    virtual void clearBuffers() = 0;

    virtual void triangle(const Vector& p1, const Vector& p2, const Vector& p3, const Color& color) = 0;
    // Each corner takes the texture coordinate (t.x, t.y); t.z is ignored.
    virtual void triangle(const Vector& p1, const Vector& t1, const Vector& p2, const Vector& t2,
                          const Vector& p3, const Vector& t3, const Material& material) = 0;

    // Axis-aligned quads: only the two size components in the quad's plane
    // count. A negative texture size mirrors the image.
    virtual void quadXY(const Vector& position, const Vector& size, const Color& color);
    virtual void quadXY(const Vector& position, const Vector& size, const Vector& texturePosition,
                        const Vector& textureSize, const Material& material);
    virtual void quadXZ(const Vector& position, const Vector& size, const Color& color);
    virtual void quadXZ(const Vector& position, const Vector& size, const Vector& texturePosition,
                        const Vector& textureSize, const Material& material);
    virtual void quadYZ(const Vector& position, const Vector& size, const Color& color);
    virtual void quadYZ(const Vector& position, const Vector& size, const Vector& texturePosition,
                        const Vector& textureSize, const Material& material);

    // Size and width in pixels.
    virtual void point(const Vector& position, float size, const Color& color) = 0;
    virtual void line(const Vector& from, const Vector& to, float width, const Color& color) = 0;
    // A 2D outline: the corners other than position lie at z = 0.
    virtual void frame(const Vector& position, const Vector& size, float width, const Color& color);

    // Copies the frame buffer's rectangle (x, y, width, height), bottom row
    // first, into a texture of that size drawn with nearest filtering: into
    // `texture` when it is one this call made for the same size, into a new
    // one when it is 0. Returns the texture's id, or 0 from a renderer that
    // cannot copy, whose callers then draw the picture again instead.
    virtual std::uint32_t copyScreen(std::uint32_t texture, int x, int y, int width, int height);
    // Colour writes on or off; depth still follows the depth switches.
    virtual void enableColorWrite(bool enable);

    // Keeps the colours of the frame buffer's rectangle (x, y, width,
    // height) off the screen: in `store` when it is one this call made for
    // the same size, in a new one when it is 0. Returns the store's id, or 0
    // from a renderer that cannot, whose callers then copy the colours with
    // copyScreen or draw the picture again. Putting a store back is a copy,
    // cheaper than drawing a texture over the screen.
    virtual std::uint32_t storeScreen(std::uint32_t store, int x, int y, int width, int height);
    // Puts a store's colours back with its bottom left at (x, y), pixel for
    // pixel, whatever the matrices, the viewport and the switches; depth is
    // left as it is.
    virtual void restoreScreen(std::uint32_t store, int x, int y);
    virtual void freeScreenStore(std::uint32_t store);
    // Clears the depth buffer alone, for a frame whose every pixel's colour
    // is put back or drawn over anyway.
    virtual void clearDepth();
};

// The program's one renderer, created and destroyed by the video layer.
extern Renderer* globRenderer;

} // namespace Korvo
