#pragma once

#include "renderer/Renderer.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Korvo {

// A renderer without a graphics context: it draws nothing, keeps the state a
// real renderer would (matrices, switches, live textures) and records every
// call with its arguments, so drawing code can be tested by what it asks for.
//
// Quads and frames are recorded themselves and then broken up by the base
// class; the triangles and lines they turn into are recorded too, one level
// deeper (depth 1), in the order the base class issues them.
class RecordingRenderer : public Renderer
{
public:
    struct Call
    {
        // The operation's name, e.g. "quadXY", "triangle", "setBlendFunc".
        std::string operation;
        // Vector arguments in parameter order (a textured triangle: p1, t1, p2, t2, p3, t3).
        std::vector<Vector> vectors;
        // Integer and float arguments in parameter order (viewport, texture size,
        // alignment, point size, line width).
        std::vector<float> numbers;
        // The flat colour, or the material's colour of a textured primitive.
        Color color;
        bool textured = false;
        Material material;
        // The argument of the enable switches; createTexture's clamp.
        bool flag = false;
        BlendFunc blendFunc = BlendFunc::None;
        TextureFilter filter = TextureFilter::Nearest;
        // The texture id passed in, or the one createTexture returned.
        std::uint32_t texture = 0;
        // The matrix passed to or returned by the matrix operations.
        Matrix matrix = Matrix::IDENTITY;
        // 0 for calls from outside, 1 for those a quad or frame made.
        int depth = 0;
    };

    struct TextureData
    {
        int width = 0;
        int height = 0;
        int alignment = 0;
        TextureFilter filter = TextureFilter::Nearest;
        bool clamp = false;
        // width x height x 4 bytes, as uploaded (empty when no data was given).
        std::vector<std::uint8_t> pixels;
    };

    const std::vector<Call>& calls() const { return log; }
    // The recorded calls of one operation, in order.
    std::vector<Call> calls(const std::string& operation) const;
    std::size_t count(const std::string& operation) const;
    void clear() { log.clear(); }

    // What getInfo reports.
    Info info;
    // Textures created and not yet freed, by id. Ids start at 1 and are never reused.
    std::map<std::uint32_t, TextureData> textures;

    // Whether storeScreen keeps screens (ids from 1 up), as a driver with
    // frame buffer objects does; off, it gives 0 as a renderer that cannot.
    bool storesScreens = false;

    // Current switch state; the initial values are OpenGL's.
    bool faceCulling = false;
    bool wireframe = false;
    bool depthTest = false;
    bool depthWrite = true;
    BlendFunc blendFunc = BlendFunc::None;
    int viewport[4] = {0, 0, 0, 0};

    void initialize() override;
    Info getInfo() override;
    std::uint32_t createTexture(int width, int height, const void* data, int alignment,
                                TextureFilter filtering, bool clamp) override;
    void setTextureFilter(std::uint32_t texture, TextureFilter filtering) override;
    void freeTexture(std::uint32_t texture) override;
    // Recorded only: the image is left as the caller sized it.
    void readScreenData(int width, int height, Image& image) override;

    void setViewport(int x, int y, int width, int height) override;
    void setProjectionMatrix(const Matrix& matrix) override;
    Matrix getProjectionMatrix() const override;
    void setViewMatrix(const Matrix& matrix) override;
    Matrix getViewMatrix() const override;
    void setModelMatrix(const Matrix& matrix) override;
    Matrix getModelMatrix() const override;

    void enableFaceCulling(bool enable) override;
    void enableWireframe(bool enable) override;
    void enableDepthTest(bool enable) override;
    void enableDepthWrite(bool enable) override;
    void setBlendFunc(BlendFunc func) override;
    void clearBuffers() override;

    void triangle(const Vector& p1, const Vector& p2, const Vector& p3, const Color& color) override;
    void triangle(const Vector& p1, const Vector& t1, const Vector& p2, const Vector& t2, const Vector& p3,
                  const Vector& t3, const Material& material) override;
    void quadXY(const Vector& position, const Vector& size, const Color& color) override;
    void quadXY(const Vector& position, const Vector& size, const Vector& texturePosition,
                const Vector& textureSize, const Material& material) override;
    void quadXZ(const Vector& position, const Vector& size, const Color& color) override;
    void quadXZ(const Vector& position, const Vector& size, const Vector& texturePosition,
                const Vector& textureSize, const Material& material) override;
    void quadYZ(const Vector& position, const Vector& size, const Color& color) override;
    void quadYZ(const Vector& position, const Vector& size, const Vector& texturePosition,
                const Vector& textureSize, const Material& material) override;
    void point(const Vector& position, float size, const Color& color) override;
    void line(const Vector& from, const Vector& to, float width, const Color& color) override;
    void frame(const Vector& position, const Vector& size, float width, const Color& color) override;

    // Recorded with the rectangle in numbers and the store in texture.
    std::uint32_t storeScreen(std::uint32_t store, int x, int y, int width, int height) override;
    void restoreScreen(std::uint32_t store, int x, int y) override;
    void freeScreenStore(std::uint32_t store) override;
    void clearDepth() override;

private:
    // Appends a call named operation at the current depth and returns it for the arguments.
    Call& record(const std::string& operation) const;
    Call& recordFlat(const std::string& operation, std::vector<Vector> vectors, const Color& color) const;
    Call& recordTextured(const std::string& operation, std::vector<Vector> vectors,
                         const Material& material) const;

    std::uint32_t nextStore = 1;
    // The const getters are calls too, hence mutable.
    mutable std::vector<Call> log;
    int depth = 0;
    std::uint32_t nextTexture = 1;
    Matrix projection = Matrix::IDENTITY;
    Matrix view = Matrix::IDENTITY;
    Matrix model = Matrix::IDENTITY;
};

} // namespace Korvo
