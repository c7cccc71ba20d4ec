/*
 * Each renderer operation becomes an entry in a log, built in layers: a base step adds the name
 * and nesting depth, a flat step adds vectors and colour, a textured step adds the material.
 * Setters also keep the value, so getters and public fields reflect the latest state. Quads and
 * frames log themselves first and then run the base class implementation, whose virtual calls come
 * back into this class and are logged one level deeper. Clearing the log leaves matrices,
 * switches, textures and id counters untouched.
 */
#include "support/RecordingRenderer.h"

#include <cstring>
#include <utility>

namespace Korvo {

namespace {

// Marks the calls a composite primitive makes while it runs.
class Nested
{
public:
    // Raises the owner's counter for as long as this object lives. Composite primitives create it
    // after logging themselves, so their own entry keeps the outer depth and only the calls that
    // follow are marked as nested.
    explicit Nested(int& counter) : depth(counter) { ++depth; }
    // Being a destructor, this restores the depth on every way out of the scope, including an
    // exception.
    ~Nested() { --depth; }
    // A copy would lower the counter a second time without having raised it.
    Nested(const Nested&) = delete;
    Nested& operator=(const Nested&) = delete;

private:
    int& depth;
};

} // namespace

// Returns copies, which stay valid when the log grows or is cleared. Names match exactly and do
// not separate overloads or depths: "triangle" yields flat and textured ones, including those
// issued by quads, so check textured and depth to tell them apart.
std::vector<RecordingRenderer::Call> RecordingRenderer::calls(const std::string& operation) const
{
    std::vector<Call> result;
    for (const Call& call : log) {
        if (call.operation == operation) {
            result.push_back(call);
        }
    }
    return result;
}

// Counts nested calls as well as outer ones, by the same exact name match, without copying
// entries.
std::size_t RecordingRenderer::count(const std::string& operation) const
{
    std::size_t n = 0;
    for (const Call& call : log) {
        n += call.operation == operation ? 1 : 0;
    }
    return n;
}

// The reference points into the log vector, so it is valid only until the next call is recorded.
// Callers fill in the arguments at once, before anything else can append.
RecordingRenderer::Call& RecordingRenderer::record(const std::string& operation) const
{
    Call call;
    call.operation = operation;
    // Taken from the renderer's counter at this moment: 0 normally, 1 while a quad or frame is
    // running its base implementation.
    call.depth = depth;
    log.push_back(call);
    return log.back();
}

RecordingRenderer::Call& RecordingRenderer::recordFlat(const std::string& operation,
                                                       std::vector<Vector> vectors, const Color& color) const
{
    Call& call = record(operation);
    call.vectors = std::move(vectors);
    call.color = color;
    return call;
}

RecordingRenderer::Call& RecordingRenderer::recordTextured(const std::string& operation,
                                                           std::vector<Vector> vectors,
                                                           const Material& material) const
{
    // The material's colour goes into the common colour field, so tests can check flat and
    // textured primitives the same way.
    Call& call = recordFlat(operation, std::move(vectors), material.color);
    call.textured = true;
    call.material = material;
    // Copied out of the material so that textured draws can be matched by id with createTexture
    // entries.
    call.texture = material.texture.id;
    return call;
}

void RecordingRenderer::initialize()
{
    record("initialize");
}

// The answer is whatever the test put into info beforehand; asking for it also leaves an entry.
Renderer::Info RecordingRenderer::getInfo()
{
    record("getInfo");
    return info;
}

std::uint32_t RecordingRenderer::createTexture(int width, int height, const void* data, int alignment,
                                               TextureFilter filtering, bool clamp)
{
    TextureData texture;
    texture.width = width;
    texture.height = height;
    texture.alignment = alignment;
    texture.filter = filtering;
    texture.clamp = clamp;
    // Without data or with an empty size the texture is still registered and gets an id, but its
    // pixels stay empty.
    if (data != nullptr && width > 0 && height > 0) {
        // Widened before multiplying so the product is not computed in int. The caller's buffer
        // must hold four bytes per pixel, tightly packed: a 2 x 3 texture reads 24 bytes. The
        // alignment is only noted and does not change the amount copied.
        texture.pixels.resize(std::size_t(width) * std::size_t(height) * 4);
        std::memcpy(texture.pixels.data(), data, texture.pixels.size());
    }
    // The counter starts at 1 and only goes up, so 0 is never handed out here and a freed id does
    // not come back for a later texture.
    const std::uint32_t id = nextTexture++;
    textures[id] = std::move(texture);

    Call& call = record("createTexture");
    call.numbers = {float(width), float(height), float(alignment)};
    call.filter = filtering;
    call.flag = clamp;
    call.texture = id;
    return id;
}

void RecordingRenderer::setTextureFilter(std::uint32_t texture, TextureFilter filtering)
{
    // An unknown or freed id changes no texture, but the call is logged all the same, so a test
    // can still see it.
    const auto it = textures.find(texture);
    if (it != textures.end()) {
        it->second.filter = filtering;
    }
    Call& call = record("setTextureFilter");
    call.texture = texture;
    call.filter = filtering;
}

void RecordingRenderer::freeTexture(std::uint32_t texture)
{
    // Erasing an id that is not in the map does nothing, so a double free shows up only as a
    // second entry in the log.
    textures.erase(texture);
    record("freeTexture").texture = texture;
}

void RecordingRenderer::readScreenData(int width, int height, Image&)
{
    record("readScreenData").numbers = {float(width), float(height)};
}

void RecordingRenderer::setViewport(int x, int y, int width, int height)
{
    // Kept as integers for reading the current state, while the log entry holds the same four
    // values as floats.
    viewport[0] = x;
    viewport[1] = y;
    viewport[2] = width;
    viewport[3] = height;
    record("setViewport").numbers = {float(x), float(y), float(width), float(height)};
}

void RecordingRenderer::setProjectionMatrix(const Matrix& matrix)
{
    projection = matrix;
    record("setProjectionMatrix").matrix = matrix;
}

// Reading a matrix is logged too, with the value handed out, so getters count when a test compares
// the full sequence of calls.
Matrix RecordingRenderer::getProjectionMatrix() const
{
    record("getProjectionMatrix").matrix = projection;
    return projection;
}

void RecordingRenderer::setViewMatrix(const Matrix& matrix)
{
    view = matrix;
    record("setViewMatrix").matrix = matrix;
}

Matrix RecordingRenderer::getViewMatrix() const
{
    record("getViewMatrix").matrix = view;
    return view;
}

void RecordingRenderer::setModelMatrix(const Matrix& matrix)
{
    model = matrix;
    record("setModelMatrix").matrix = matrix;
}

Matrix RecordingRenderer::getModelMatrix() const
{
    record("getModelMatrix").matrix = model;
    return model;
}

void RecordingRenderer::enableFaceCulling(bool enable)
{
    faceCulling = enable;
    record("enableFaceCulling").flag = enable;
}

void RecordingRenderer::enableWireframe(bool enable)
{
    wireframe = enable;
    record("enableWireframe").flag = enable;
}

void RecordingRenderer::enableDepthTest(bool enable)
{
    depthTest = enable;
    record("enableDepthTest").flag = enable;
}

void RecordingRenderer::enableDepthWrite(bool enable)
{
    depthWrite = enable;
    record("enableDepthWrite").flag = enable;
}

void RecordingRenderer::setBlendFunc(BlendFunc func)
{
    blendFunc = func;
    record("setBlendFunc").blendFunc = func;
}

void RecordingRenderer::clearBuffers()
{
    record("clearBuffers");
}

std::uint32_t RecordingRenderer::storeScreen(std::uint32_t store, int x, int y, int width, int height)
{
    Call& call = record("storeScreen");
    call.numbers = {float(x), float(y), float(width), float(height)};
    // With storing switched on, a nonzero store is reused and 0 asks for a new one: a first call
    // with 0 returns 1, passing 1 returns 1 again, and another 0 returns 2. With it switched off
    // the result is 0 whatever was passed.
    call.texture = storesScreens ? (store != 0 ? store : nextStore++) : 0;
    return call.texture;
}

void RecordingRenderer::restoreScreen(std::uint32_t store, int x, int y)
{
    Call& call = record("restoreScreen");
    call.numbers = {float(x), float(y)};
    call.texture = store;
}

// Only logged. Stores are not tracked, so freeing one does not affect the ids storeScreen gives
// later.
void RecordingRenderer::freeScreenStore(std::uint32_t store)
{
    record("freeScreenStore").texture = store;
}

void RecordingRenderer::clearDepth()
{
    record("clearDepth");
}

// Reached both directly and from the base class while it breaks up a flat quad; the depth in the
// entry tells which.
void RecordingRenderer::triangle(const Vector& p1, const Vector& p2, const Vector& p3, const Color& color)
{
    recordFlat("triangle", {p1, p2, p3}, color);
}

void RecordingRenderer::triangle(const Vector& p1, const Vector& t1, const Vector& p2, const Vector& t2,
                                 const Vector& p3, const Vector& t3, const Material& material)
{
    recordTextured("triangle", {p1, t1, p2, t2, p3, t3}, material);
}

void RecordingRenderer::quadXY(const Vector& position, const Vector& size, const Color& color)
{
    recordFlat("quadXY", {position, size}, color);
    Nested nested(depth);
    // The qualified name calls the base version without virtual dispatch; an unqualified call
    // would come back here and recurse without end. The other quads and the frame do the same.
    Renderer::quadXY(position, size, color);
}

void RecordingRenderer::quadXY(const Vector& position, const Vector& size, const Vector& texturePosition,
                               const Vector& textureSize, const Material& material)
{
    recordTextured("quadXY", {position, size, texturePosition, textureSize}, material);
    Nested nested(depth);
    Renderer::quadXY(position, size, texturePosition, textureSize, material);
}

void RecordingRenderer::quadXZ(const Vector& position, const Vector& size, const Color& color)
{
    recordFlat("quadXZ", {position, size}, color);
    Nested nested(depth);
    Renderer::quadXZ(position, size, color);
}

void RecordingRenderer::quadXZ(const Vector& position, const Vector& size, const Vector& texturePosition,
                               const Vector& textureSize, const Material& material)
{
    recordTextured("quadXZ", {position, size, texturePosition, textureSize}, material);
    Nested nested(depth);
    Renderer::quadXZ(position, size, texturePosition, textureSize, material);
}

void RecordingRenderer::quadYZ(const Vector& position, const Vector& size, const Color& color)
{
    recordFlat("quadYZ", {position, size}, color);
    Nested nested(depth);
    Renderer::quadYZ(position, size, color);
}

void RecordingRenderer::quadYZ(const Vector& position, const Vector& size, const Vector& texturePosition,
                               const Vector& textureSize, const Material& material)
{
    recordTextured("quadYZ", {position, size, texturePosition, textureSize}, material);
    Nested nested(depth);
    Renderer::quadYZ(position, size, texturePosition, textureSize, material);
}

void RecordingRenderer::point(const Vector& position, float size, const Color& color)
{
    // The size is added through the returned reference, after the shared step has stored position
    // and colour.
    recordFlat("point", {position}, color).numbers = {size};
}

void RecordingRenderer::line(const Vector& from, const Vector& to, float width, const Color& color)
{
    recordFlat("line", {from, to}, color).numbers = {width};
}

void RecordingRenderer::frame(const Vector& position, const Vector& size, float width, const Color& color)
{
    // Logged before the base class runs, so the frame's entry comes ahead of the nested ones it
    // causes.
    recordFlat("frame", {position, size}, color).numbers = {width};
    Nested nested(depth);
    Renderer::frame(position, size, width, color);
}

} // namespace Korvo
