/*
 * Draws through OpenGL's fixed-function pipeline, sending each primitive at once between glBegin
 * and glEnd. Members mirror the bound texture, the texturing and alpha-test switches and the point
 * and line sizes, so that unchanged state costs no GL call; code that changes such state elsewhere
 * would leave the mirrors wrong. Parts of the screen can be kept in textures or, where the driver
 * offers framebuffer objects, in renderbuffers recorded in stores. The GL calls need a current
 * context, and initialize must run before a screen store can be made.
 */
#include "renderer/GL1Renderer.h"

#include "base/Image.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <type_traits>

namespace Korvo {

// Entry points looked up at run time. The table is kept only when every one of them was found, so
// a non-null framebuffers pointer means that all can be called.
struct GL1Renderer::Framebuffers
{
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
    PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;
};

namespace {

GLint filterOf(TextureFilter filtering)
{
    return filtering == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
}

void setColor(const Color& color)
{
    glColor4ub(color.r, color.g, color.b, color.a);
}

void vertex(const Vector& v)
{
    glVertex3f(v.x, v.y, v.z);
}

// glGetString gives null on failure, from which a std::string must not be built.
std::string driverString(GLenum name)
{
    const GLubyte* text = glGetString(name);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

} // namespace

GL1Renderer::GL1Renderer(ProcAddress procAddress)
    : projectionMatrix(Matrix::IDENTITY), viewMatrix(Matrix::IDENTITY), modelMatrix(Matrix::IDENTITY),
      lookup(procAddress)
{
}

// Defaulted here, where Framebuffers is a complete type, as deleting it requires.
GL1Renderer::~GL1Renderer() = default;

void GL1Renderer::initialize()
{
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    // With the alpha test on, only fully opaque fragments pass: an alpha of 255 is 1.0 and is
    // drawn, 254 is about 0.996 and is dropped.
    glAlphaFunc(GL_GEQUAL, 1.0f);
    // Clockwise triangles face the viewer; this matters once enableFaceCulling switches culling
    // on.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    initializeFramebuffers();
}

// Each early return leaves framebuffers null, which storeScreen and restoreScreen take as "not
// available".
void GL1Renderer::initializeFramebuffers()
{
    framebuffers.reset();
    const std::vector<std::string> names =
        splitExtensions(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)));
    // The extension is checked by its whole name before any lookup, because some platforms return
    // a non-null address even for functions the driver lacks.
    if (lookup == nullptr ||
        std::find(names.begin(), names.end(), "GL_ARB_framebuffer_object") == names.end()) {
        return;
    }
    // A multisampled window's pixels are not one a texel.
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
    if (samples != 0) {
        return;
    }
    auto entry = std::make_unique<Framebuffers>();
    bool complete = true;
    // Casts the address to the type of the pointer it fills. One failed lookup turns complete
    // false for good, whatever the later ones return.
    auto find = [&](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(lookup(name));
        complete = complete && function != nullptr;
    };
    find(entry->genFramebuffers, "glGenFramebuffers");
    find(entry->deleteFramebuffers, "glDeleteFramebuffers");
    find(entry->bindFramebuffer, "glBindFramebuffer");
    find(entry->checkFramebufferStatus, "glCheckFramebufferStatus");
    find(entry->framebufferRenderbuffer, "glFramebufferRenderbuffer");
    find(entry->genRenderbuffers, "glGenRenderbuffers");
    find(entry->deleteRenderbuffers, "glDeleteRenderbuffers");
    find(entry->bindRenderbuffer, "glBindRenderbuffer");
    find(entry->renderbufferStorage, "glRenderbufferStorage");
    find(entry->blitFramebuffer, "glBlitFramebuffer");
    if (!complete) {
        return;
    }
    framebuffers = std::move(entry);
}

Renderer::Info GL1Renderer::getInfo()
{
    Info info;
    info.vendor = driverString(GL_VENDOR);
    info.renderer = driverString(GL_RENDERER);
    info.version = driverString(GL_VERSION);
    info.extensions = splitExtensions(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)));
    return info;
}

// The terminating zero counts as a separator, so the last name is stored too, and runs of spaces
// give no empty names. "A  B" stores A at the first space, nothing at the second, and B at the
// end. Null gives an empty list.
std::vector<std::string> GL1Renderer::splitExtensions(const char* extensions)
{
    std::vector<std::string> names;
    if (extensions == nullptr) {
        return names;
    }
    std::string name;
    for (const char* c = extensions;; ++c) {
        if (*c == ' ' || *c == '\0') {
            if (!name.empty()) {
                names.push_back(name);
                name.clear();
            }
            if (*c == '\0') {
                break;
            }
        } else {
            name += *c;
        }
    }
    return names;
}

// The new texture stays bound. alignment is the row alignment of data in bytes, 1, 2, 4 or 8: a
// row of 3 pixels has 12 bytes, which 1, 2 and 4 read as packed, while 8 expects it padded to 16.
std::uint32_t GL1Renderer::createTexture(int width, int height, const void* data, int alignment,
                                         TextureFilter filtering, bool clamp)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Without this the next textured triangle could skip a bind it needs, believing its own
    // texture still bound.
    boundTexture = texture;
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
    // GL's default minifying filter expects mipmaps. Only level 0 is uploaded, so without this
    // line the texture would be incomplete and not be applied.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filterOf(filtering));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filterOf(filtering));
    const GLint wrap = clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return texture;
}

// The parameters belong to whichever texture is bound, so this one is bound first and stays bound.
void GL1Renderer::setTextureFilter(std::uint32_t texture, TextureFilter filtering)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    boundTexture = texture;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filterOf(filtering));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filterOf(filtering));
}

void GL1Renderer::freeTexture(std::uint32_t texture)
{
    const GLuint name = texture;
    glDeleteTextures(1, &name);
    // Deleting the bound texture binds texture 0.
    if (boundTexture == texture) {
        boundTexture = 0;
    }
}

// image.data must already have room for width * height pixels, since nothing here resizes it. The
// bottom row of the screen comes first.
void GL1Renderer::readScreenData(int width, int height, Image& image)
{
    static_assert(sizeof(Color) == 4, "pixels are read as packed RGBA bytes");
    // Rows of RGBA bytes are always 4-aligned; the default pack alignment fits.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.data.data());
}

void GL1Renderer::setViewport(int x, int y, int width, int height)
{
    glViewport(x, y, width, height);
}

void GL1Renderer::setProjectionMatrix(const Matrix& matrix)
{
    projectionMatrix = matrix;
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(projectionMatrix.data());
}

void GL1Renderer::setViewMatrix(const Matrix& matrix)
{
    viewMatrix = matrix;
    loadModelView();
}

void GL1Renderer::setModelMatrix(const Matrix& matrix)
{
    modelMatrix = matrix;
    loadModelView();
}

// GL has a single matrix for model and view together, so both setters rebuild the product from the
// two kept factors, and changing one leaves the other in force. The matrix mode is selected each
// time because setProjectionMatrix leaves it on the projection.
void GL1Renderer::loadModelView()
{
    const Matrix modelView = viewMatrix * modelMatrix;
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(modelView.data());
}

void GL1Renderer::enableFaceCulling(bool enable)
{
    enable ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
}

void GL1Renderer::enableWireframe(bool enable)
{
    glPolygonMode(GL_FRONT_AND_BACK, enable ? GL_LINE : GL_FILL);
}

// While the test is off GL writes no depth either, whatever enableDepthWrite has set.
void GL1Renderer::enableDepthTest(bool enable)
{
    enable ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
}

void GL1Renderer::enableDepthWrite(bool enable)
{
    glDepthMask(enable ? GL_TRUE : GL_FALSE);
}

// SrcAlpha weighs the whole pixel by its alpha: 255 covers the background and 0 leaves it.
// SrcColor weighs each channel by its own value, so black leaves the background unchanged and a
// full red channel replaces the red below it.
void GL1Renderer::setBlendFunc(BlendFunc func)
{
    switch (func) {
    case BlendFunc::None:
        glDisable(GL_BLEND);
        break;
    case BlendFunc::SrcAlpha:
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendFunc::SrcColor:
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR);
        break;
    }
}

// Clearing obeys the write masks: depth stays as it was while enableDepthWrite is off, and colour
// while enableColorWrite is off.
void GL1Renderer::clearBuffers()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GL1Renderer::clearDepth()
{
    glClear(GL_DEPTH_BUFFER_BIT);
}

void GL1Renderer::triangle(const Vector& p1, const Vector& p2, const Vector& p3, const Color& color)
{
    useFlat();
    setColor(color);
    glBegin(GL_TRIANGLES);
    vertex(p1);
    vertex(p2);
    vertex(p3);
    glEnd();
}

// All state is settled before glBegin, since GL refuses such changes until glEnd. Each texture
// coordinate precedes its vertex, because glVertex takes the coordinate current at that moment.
void GL1Renderer::triangle(const Vector& p1, const Vector& t1, const Vector& p2, const Vector& t2,
                           const Vector& p3, const Vector& t3, const Material& material)
{
    if (!texturing) {
        glEnable(GL_TEXTURE_2D);
        texturing = true;
    }
    if (boundTexture != material.texture.id) {
        glBindTexture(GL_TEXTURE_2D, material.texture.id);
        boundTexture = material.texture.id;
    }
    useAlphaTest(material.alphaTest);
    setColor(material.color);
    glBegin(GL_TRIANGLES);
    glTexCoord2f(t1.x, t1.y);
    vertex(p1);
    glTexCoord2f(t2.x, t2.y);
    vertex(p2);
    glTexCoord2f(t3.x, t3.y);
    vertex(p3);
    glEnd();
}

void GL1Renderer::point(const Vector& position, float size, const Color& color)
{
    useFlat();
    // Compared exactly: only a repeat of the same value saves the call.
    if (pointSize != size) {
        glPointSize(size);
        pointSize = size;
    }
    setColor(color);
    glBegin(GL_POINTS);
    vertex(position);
    glEnd();
}

void GL1Renderer::line(const Vector& from, const Vector& to, float width, const Color& color)
{
    useFlat();
    if (lineWidth != width) {
        glLineWidth(width);
        lineWidth = width;
    }
    setColor(color);
    glBegin(GL_LINES);
    vertex(from);
    vertex(to);
    glEnd();
}

// Texture 0 asks for a new texture, whose id the caller keeps and passes in again. Later copies
// reuse its storage and must fit in it: one made at 200x100 takes a 200x100 area again, but GL
// rejects a larger one and the old picture stays.
std::uint32_t GL1Renderer::copyScreen(std::uint32_t texture, int x, int y, int width, int height)
{
    if (texture == 0) {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        boundTexture = name;
        // One texel a pixel: nearest gives the copied pixels back unchanged.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, x, y, width, height, 0);
        return name;
    }
    if (boundTexture != texture) {
        glBindTexture(GL_TEXTURE_2D, texture);
        boundTexture = texture;
    }
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
    return texture;
}

void GL1Renderer::enableColorWrite(bool enable)
{
    const GLboolean write = enable ? GL_TRUE : GL_FALSE;
    glColorMask(write, write, write, write);
}

// The returned id replaces the one passed in, and 0 means that nothing was stored. A store of the
// same size is overwritten; one of 640x480 asked to take 800x600 is freed and a new one made. An
// id not in stores, such as 0 at first use, also leads to a new one.
std::uint32_t GL1Renderer::storeScreen(std::uint32_t store, int x, int y, int width, int height)
{
    if (framebuffers == nullptr || width <= 0 || height <= 0) {
        return 0;
    }
    const auto found = stores.find(store);
    if (found == stores.end() || found->second.width != width || found->second.height != height) {
        freeScreenStore(store);
        store = newScreenStore(width, height);
        if (store == 0) {
            return 0;
        }
    }
    const Framebuffers& f = *framebuffers;
    // Drops errors left by earlier calls, so that the check after the copy speaks only for the
    // copy.
    while (glGetError() != GL_NO_ERROR) {
    }
    // Only the drawing side is switched; reading stays on the window, which is thus the source of
    // the blit.
    f.bindFramebuffer(GL_DRAW_FRAMEBUFFER, store);
    // Blits take corners, not sizes: x 10 and width 100 copy columns 10 to 110 onto 0 to 100,
    // without scaling.
    f.blitFramebuffer(x, y, x + width, y + height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    f.bindFramebuffer(GL_FRAMEBUFFER, 0);
    // A driver that refuses the copy never gets to keep a screen again; the
    // callers fall back on a texture or on drawing.
    if (glGetError() != GL_NO_ERROR) {
        // Freed before the reset, because deleting the GL objects needs the table of entry points,
        // which f refers to as well.
        freeScreenStore(store);
        framebuffers.reset();
        return 0;
    }
    return store;
}

// Makes a framebuffer with one RGBA8 colour buffer and no depth. The caller has made sure that
// framebuffers is set. The framebuffer's name serves as the store's id.
std::uint32_t GL1Renderer::newScreenStore(int width, int height)
{
    const Framebuffers& f = *framebuffers;
    ScreenStore made;
    made.width = width;
    made.height = height;
    GLuint colour = 0;
    f.genRenderbuffers(1, &colour);
    made.colour = colour;
    f.bindRenderbuffer(GL_RENDERBUFFER, colour);
    f.renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    f.bindRenderbuffer(GL_RENDERBUFFER, 0);
    GLuint framebuffer = 0;
    f.genFramebuffers(1, &framebuffer);
    f.bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    f.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    const bool complete = f.checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    f.bindFramebuffer(GL_FRAMEBUFFER, 0);
    // Recorded before the result is judged, since freeScreenStore finds the colour buffer to
    // delete through this entry.
    stores[framebuffer] = made;
    if (!complete) {
        freeScreenStore(framebuffer);
        return 0;
    }
    return framebuffer;
}

// The position may differ from the one the picture was taken at, and the store keeps its picture
// for further calls. An unknown id does nothing.
void GL1Renderer::restoreScreen(std::uint32_t store, int x, int y)
{
    const auto found = stores.find(store);
    if (framebuffers == nullptr || found == stores.end()) {
        return;
    }
    const Framebuffers& f = *framebuffers;
    const ScreenStore& kept = found->second;
    // Only the reading side is switched, so the blit draws into the window.
    f.bindFramebuffer(GL_READ_FRAMEBUFFER, store);
    f.blitFramebuffer(0, 0, kept.width, kept.height, x, y, x + kept.width, y + kept.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    f.bindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Unknown ids, 0 among them when it is not a store, are ignored. Once framebuffers is null only
// the record is dropped.
void GL1Renderer::freeScreenStore(std::uint32_t store)
{
    const auto found = stores.find(store);
    if (found == stores.end()) {
        return;
    }
    if (framebuffers != nullptr) {
        const Framebuffers& f = *framebuffers;
        const GLuint framebuffer = store;
        f.deleteFramebuffers(1, &framebuffer);
        const GLuint colour = found->second.colour;
        f.deleteRenderbuffers(1, &colour);
    }
    stores.erase(found);
}

// Prepares for untextured drawing. The alpha test must go off as well, or it would reject every
// flat colour that is not fully opaque.
void GL1Renderer::useFlat()
{
    if (texturing) {
        glDisable(GL_TEXTURE_2D);
        texturing = false;
    }
    useAlphaTest(false);
}

void GL1Renderer::useAlphaTest(bool enable)
{
    if (alphaTesting != enable) {
        enable ? glEnable(GL_ALPHA_TEST) : glDisable(GL_ALPHA_TEST);
        alphaTesting = enable;
    }
}

} // namespace Korvo
