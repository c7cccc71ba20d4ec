#pragma once

#include "renderer/Renderer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Korvo {

// The renderer on OpenGL's fixed-function pipeline in immediate mode: one
// begin/end pair per primitive. It needs a current context.
//
// Texturing, the bound texture, the alpha test, the point size and the line
// width are switched only when a primitive needs them different from the one
// before. Toggling them around every primitive made the driver flush each
// triangle on its own; left alone, it merges the level's thousands of
// triangles that share a texture into a few draws. All OpenGL calls go
// through this class, so the state it remembers is the context's.
class GL1Renderer : public Renderer
{
public:
    // Finds an OpenGL entry point by name in the current context's driver.
    using ProcAddress = void* (*)(const char* name);

    // Without a lookup the renderer keeps to OpenGL 1 and cannot store the
    // screen off it (storeScreen gives 0).
    explicit GL1Renderer(ProcAddress lookup = nullptr);
    ~GL1Renderer() override;

    void initialize() override;
    Info getInfo() override;

    std::uint32_t createTexture(int width, int height, const void* data, int alignment,
                                TextureFilter filtering, bool clamp) override;
    void setTextureFilter(std::uint32_t texture, TextureFilter filtering) override;
    void freeTexture(std::uint32_t texture) override;
    void readScreenData(int width, int height, Image& image) override;

    void setViewport(int x, int y, int width, int height) override;
    void setProjectionMatrix(const Matrix& matrix) override;
    Matrix getProjectionMatrix() const override { return projectionMatrix; }
    void setViewMatrix(const Matrix& matrix) override;
    Matrix getViewMatrix() const override { return viewMatrix; }
    void setModelMatrix(const Matrix& matrix) override;
    Matrix getModelMatrix() const override { return modelMatrix; }

    void enableFaceCulling(bool enable) override;
    void enableWireframe(bool enable) override;
    void enableDepthTest(bool enable) override;
    void enableDepthWrite(bool enable) override;
    void setBlendFunc(BlendFunc func) override;
    void clearBuffers() override;

    void triangle(const Vector& p1, const Vector& p2, const Vector& p3, const Color& color) override;
    void triangle(const Vector& p1, const Vector& t1, const Vector& p2, const Vector& t2, const Vector& p3,
                  const Vector& t3, const Material& material) override;

    void point(const Vector& position, float size, const Color& color) override;
    void line(const Vector& from, const Vector& to, float width, const Color& color) override;

    std::uint32_t copyScreen(std::uint32_t texture, int x, int y, int width, int height) override;
    void enableColorWrite(bool enable) override;
    std::uint32_t storeScreen(std::uint32_t store, int x, int y, int width, int height) override;
    void restoreScreen(std::uint32_t store, int x, int y) override;
    void freeScreenStore(std::uint32_t store) override;
    void clearDepth() override;

    // Splits a driver's extension string at runs of blanks; null gives none.
    static std::vector<std::string> splitExtensions(const char* extensions);

private:
    void loadModelView();
    void useFlat();
    void useAlphaTest(bool enable);
    void initializeFramebuffers();
    std::uint32_t newScreenStore(int width, int height);

    // The frame buffer objects' entry points, when the driver has them.
    struct Framebuffers;
    // An off-screen colour buffer of one size.
    struct ScreenStore
    {
        std::uint32_t colour = 0;
        int width = 0;
        int height = 0;
    };

    Matrix projectionMatrix;
    Matrix viewMatrix;
    Matrix modelMatrix;
    // The context's state as this renderer left it.
    bool texturing = false;
    bool alphaTesting = false;
    std::uint32_t boundTexture = 0;
    float pointSize = 1.0f;
    float lineWidth = 1.0f;
    ProcAddress lookup;
    std::unique_ptr<Framebuffers> framebuffers;
    // By the frame buffer object's name, which is the store's id.
    std::unordered_map<std::uint32_t, ScreenStore> stores;
};

} // namespace Korvo
