// Video and the OpenGL renderer on a real context: run under Xvfb with Mesa's
// software OpenGL at 1920 x 1080 (see cmake/GLTests.cmake).
#include "base/Exception.h"
#include "base/Image.h"
#include "base/Util.h"
#include "console/Console.h"
#include "platform/Font.h"
#include "platform/Screenshot.h"
#include "platform/Video.h"
#include "renderer/GL1Renderer.h"
#include "support/ConsoleLog.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL.h>

#include <regex>
#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::consoleLog;
using Korvo::Testing::TempDir;
using Korvo::Testing::WorkingDirectory;

namespace {

// The size of the X screen the tests run on. The window fills that screen, and readScreen and
// pixel compute with these numbers, so they must change together with the screen.
constexpr int WIDTH = 1920;
constexpr int HEIGHT = 1080;

// Gives each test a window and context of its own, so a test may leave GL switches as it likes.
// Tests drive the renderer and then check either the state that GL reports or the pixels read
// back.
class VideoGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // SDL counts these calls per subsystem; TearDown makes the matching one. If an assertion
        // in SetUp fails, the test body is skipped but TearDown still runs.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        video = std::make_unique<Video>();
        video->initialize("Korvo", "data/korvo_icon.bmp", console);
        ASSERT_NE(globRenderer, nullptr);
        // A borrowed pointer: the renderer goes away with the video, so tests that shut the video
        // down look at globRenderer afterwards and leave this one alone.
        renderer = globRenderer;
    }
    void TearDown() override
    {
        // The window and context have to go before SDL's video layer that they live in.
        video.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // The frame buffer, bottom row first.
    Image readScreen()
    {
        Image image;
        image.width = WIDTH;
        image.height = HEIGHT;
        // The image gets its full size first; the renderer is then handed it to fill.
        image.data.resize(std::size_t(WIDTH) * HEIGHT);
        renderer->readScreenData(WIDTH, HEIGHT, image);
        return image;
    }
    // Here y counts up from the bottom: pixel (5, 15) is element 15 * 1920 + 5 = 28805.
    static Color pixel(const Image& image, int x, int y) { return image.data[std::size_t(y) * WIDTH + x]; }

    // Collects the start-up messages that PrintsItsStartUpLines reads. Declared before the video,
    // so it outlives it.
    Console console{Console::EXPAND_VARIABLES};
    std::unique_ptr<Video> video;
    Renderer* renderer = nullptr;
};

TEST_F(VideoGLTest, OpensAFullScreenWindowWithACompatibilityContext)
{
    EXPECT_EQ(video->getScreen().clientWidth, WIDTH);
    EXPECT_EQ(video->getScreen().clientHeight, HEIGHT);
    EXPECT_EQ(video->getScreen().bpp, 32);
    EXPECT_EQ(video->getScreen().aa, 0);
    EXPECT_TRUE(video->getScreen().fullScreen);

    // The window is reached through the context current on this thread, so this also shows that
    // initialize left its context current.
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    const Uint32 flags = SDL_GetWindowFlags(window);
    EXPECT_TRUE(flags & SDL_WINDOW_FULLSCREEN);
    EXPECT_TRUE(flags & SDL_WINDOW_OPENGL);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Korvo");
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);

    int profile = 0, major = 0, doubleBuffer = 0;
    // For profile and version SDL gives back what was asked for before the context was made, so
    // the 2 below is the requested version even where the driver provides a newer one.
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, &profile);
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &major);
    SDL_GL_GetAttribute(SDL_GL_DOUBLEBUFFER, &doubleBuffer);
    EXPECT_EQ(profile, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    EXPECT_EQ(major, 2);
    EXPECT_EQ(doubleBuffer, 1);

    // The texts differ from driver to driver, so only their presence can be tested.
    const Renderer::Info info = renderer->getInfo();
    EXPECT_FALSE(info.vendor.empty());
    EXPECT_FALSE(info.renderer.empty());
    EXPECT_FALSE(info.version.empty());
    EXPECT_FALSE(info.extensions.empty());
}

TEST_F(VideoGLTest, PrintsItsStartUpLines)
{
    const std::string log = consoleLog(console);
    // The pattern is searched for, not matched from the start, so other lines may come before the
    // heading. The bit depths in the last line are left open because the driver picks them.
    const std::regex expected("\n===Video initialization===\n"
                              "\\.\\.\\.Creating SDL window: 1920x1080\n"
                              "\\.\\.\\.Creating OpenGL context\n"
                              "\\.\\.\\.Bits per-pixel: 32\n"
                              "\\.\\.\\.RGB \\(8, 8, 8\\)\n"
                              "\\.\\.\\.Color \\(\\d+\\), Z-buffer \\(\\d+\\), Alpha channel \\(\\d+\\), "
                              "Stencil \\(\\d+\\)\n$");
    EXPECT_TRUE(std::regex_search(log, expected)) << log;
    // Goes with the aa of 0 that the first test expects: without anti-aliasing the log has no line
    // about it.
    EXPECT_EQ(log.find("Anti-aliasing"), std::string::npos);
}

TEST_F(VideoGLTest, DestructionClearsGlobRenderer)
{
    // TearDown resets the pointer again, which does nothing on an empty one.
    video.reset();
    EXPECT_EQ(globRenderer, nullptr);
}

// The program shuts the video down while the platform's video layer still
// runs; the destructor that follows later must find nothing left to free.
TEST_F(VideoGLTest, ShutdownReleasesContextAndWindowOnce)
{
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    // The number is kept because the window pointer is no longer valid after the shutdown;
    // SDL_GetWindowFromID gives null for a number without a window.
    const Uint32 id = SDL_GetWindowID(window);

    video->shutdown();
    EXPECT_EQ(globRenderer, nullptr);
    EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr);
    EXPECT_EQ(SDL_GetWindowFromID(id), nullptr);

    const Font font;
    // A late screen update and a second shutdown must both pass quietly, and the destructor in
    // TearDown comes on top of them.
    EXPECT_NO_THROW(video->screenUpdate(ConsoleOverlay(console, font)));
    video->shutdown();
    EXPECT_EQ(globRenderer, nullptr);
}

TEST_F(VideoGLTest, InitializeSetsWindingAndCulledFaces)
{
    // These are asked of GL directly. A new context starts with GL_CCW and GL_DONT_CARE, so GL_CW
    // and GL_NICEST can only come from initialize; GL_BACK is the default anyway.
    GLint frontFace = 0, cullFace = 0, hint = 0;
    glGetIntegerv(GL_FRONT_FACE, &frontFace);
    glGetIntegerv(GL_CULL_FACE_MODE, &cullFace);
    glGetIntegerv(GL_PERSPECTIVE_CORRECTION_HINT, &hint);
    EXPECT_EQ(frontFace, GL_CW);
    EXPECT_EQ(cullFace, GL_BACK);
    EXPECT_EQ(hint, GL_NICEST);
    // Culling itself stays off until enableFaceCulling, so the winding set above hides nothing
    // yet.
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    // Orthogonal mode at the end of initialize: no depth test.
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
}

TEST_F(VideoGLTest, OrthogonalModeDrawsInPixelsFromTheBottomLeft)
{
    renderer->clearBuffers();
    // The first vector is the corner, the second the size: this covers the pixels 0 to 9 both
    // ways.
    renderer->quadXY(Vector(0, 0, 0), Vector(10, 10, 0), Color::RED);
    // Pixel centres lie at halves, so 1919.5 by 1079.5 is the middle of the last pixel at the top
    // right.
    renderer->point(Vector(WIDTH - 0.5f, HEIGHT - 0.5f, 0), 1, Color::GREEN);
    const Image screen = readScreen();
    EXPECT_EQ(pixel(screen, 5, 5), Color::RED);
    // The expected colour borrows the pixel's own alpha, so only red, green and blue are compared.
    // The same trick is used in the tests below.
    EXPECT_EQ(pixel(screen, 15, 5), Color(0, 0, 0, pixel(screen, 15, 5).a));
    EXPECT_EQ(pixel(screen, 5, 15), Color(0, 0, 0, pixel(screen, 5, 15).a));
    EXPECT_EQ(pixel(screen, WIDTH - 1, HEIGHT - 1), Color::GREEN);
}

TEST_F(VideoGLTest, TextureSizeMinusOneShowsTheImageUpsideDown)
{
    // Two rows: red first, blue second.
    const std::uint8_t texels[] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    Material material;
    // GL takes the first row of the data as the bottom of the texture, at coordinate 0, so the red
    // row ends up at the bottom.
    material.texture.id = renderer->createTexture(2, 2, texels, 1, TextureFilter::Nearest, true);

    renderer->clearBuffers();
    // The texture coordinates are a start and a size as well. At y = 25 the coordinate is 0.25,
    // the red row; at y = 75 it is 0.75, the blue one.
    renderer->quadXY(Vector(0, 0, 0), Vector(100, 100, 0), Vector(0, 0, 0), Vector(1, 1, 0), material);
    // Starting at 1 with size -1 turns the image over: y = 25 now reads 1 - 0.25 = 0.75, which is
    // blue.
    renderer->quadXY(Vector(200, 0, 0), Vector(100, 100, 0), Vector(0, 1, 0), Vector(1, -1, 0), material);
    const Image screen = readScreen();
    EXPECT_EQ(pixel(screen, 50, 25), Color::RED);
    EXPECT_EQ(pixel(screen, 50, 75), Color::BLUE);
    EXPECT_EQ(pixel(screen, 250, 25), Color::BLUE);
    EXPECT_EQ(pixel(screen, 250, 75), Color::RED);
    renderer->freeTexture(material.texture.id);
    // GL no longer knows the name, so the texture was really deleted and not just unbound.
    EXPECT_FALSE(glIsTexture(material.texture.id));
}

// The kept scenery of a view comes back pixel for pixel wherever the view
// lies, whatever was drawn since and however the switches stand.
TEST_F(VideoGLTest, StoredScreenComesBackPixelForPixel)
{
    // Two quads of 10 by 20 side by side fill exactly the 20 by 20 area that is stored. The colour
    // (1, 2, 3) would show even a rounding error of one step.
    renderer->clearBuffers();
    renderer->quadXY(Vector(100, 50, 0), Vector(10, 20, 0), Color::RED);
    renderer->quadXY(Vector(110, 50, 0), Vector(10, 20, 0), Color(1, 2, 3, 255));
    // A store of 0 asks for a new one, and a result of 0 would mean that none could be made.
    const std::uint32_t store = renderer->storeScreen(0, 100, 50, 20, 20);
    ASSERT_NE(store, 0u) << "llvmpipe has frame buffer objects";
    // With the size unchanged the same store is filled again and its number stays.
    EXPECT_EQ(renderer->storeScreen(store, 100, 50, 20, 20), store);

    // The original is wiped, then the viewport and blending are set so that an ordinary drawn quad
    // would be scaled down or mixed. The restored copy must be affected by neither.
    renderer->clearBuffers();
    renderer->setViewport(0, 0, 5, 5);
    renderer->setBlendFunc(Renderer::BlendFunc::SrcAlpha);
    renderer->restoreScreen(store, 300, 200);
    renderer->setBlendFunc(Renderer::BlendFunc::None);
    // Back to the full window before the pixels are read.
    renderer->setViewport(0, 0, WIDTH, HEIGHT);
    const Image screen = readScreen();
    // Restored at (300, 200), the red half covers columns 300 to 309 and the dark half 310 to 319,
    // in rows 200 to 219. The corners are checked, then column 320 just outside.
    EXPECT_EQ(pixel(screen, 300, 200), Color::RED);
    EXPECT_EQ(pixel(screen, 309, 219), Color::RED);
    EXPECT_EQ(pixel(screen, 310, 200), Color(1, 2, 3, pixel(screen, 310, 200).a));
    EXPECT_EQ(pixel(screen, 319, 219), Color(1, 2, 3, pixel(screen, 319, 219).a));
    EXPECT_EQ(pixel(screen, 320, 210), Color(0, 0, 0, pixel(screen, 320, 210).a));
    // The place it was copied from stays black: the copy went only to the new position.
    EXPECT_EQ(pixel(screen, 100, 50), Color(0, 0, 0, pixel(screen, 100, 50).a));

    // Another size is another store; the old one is gone with it.
    const std::uint32_t larger = renderer->storeScreen(store, 0, 0, 40, 40);
    ASSERT_NE(larger, 0u);
    renderer->freeScreenStore(larger);
    // Both numbers have been given up by now; using them must not disturb the picture drawn
    // earlier.
    renderer->restoreScreen(larger, 0, 0);
    renderer->restoreScreen(store, 0, 0);
    EXPECT_EQ(pixel(readScreen(), 300, 200), Color::RED);
}

// A frame whose colours all come back from a copy clears only the depth.
TEST_F(VideoGLTest, ClearDepthKeepsTheColours)
{
    renderer->clearBuffers();
    renderer->enableDepthTest(true);
    // Here a larger z is nearer: at 0.5 this quad lies in front of the ones drawn at 0.
    renderer->quadXY(Vector(0, 0, 0.5f), Vector(50, 50, 0), Color::BLUE);
    // Behind the blue quad: hidden while its depth is there...
    renderer->quadXY(Vector(0, 0, 0), Vector(25, 50, 0), Color::GREEN);
    renderer->clearDepth();
    // ...and drawn once the depth alone is cleared.
    renderer->quadXY(Vector(25, 0, 0), Vector(25, 50, 0), Color::RED);
    renderer->enableDepthTest(false);
    const Image screen = readScreen();
    // Blue shows two things: the green quad failed the depth test, and clearDepth left the colours
    // alone. At x = 40 red has the same z as green had, and passes only because the blue depth is
    // gone.
    EXPECT_EQ(pixel(screen, 10, 10), Color::BLUE);
    EXPECT_EQ(pixel(screen, 40, 10), Color::RED);
}

TEST_F(VideoGLTest, AlphaTestDrawsOnlyOpaqueTexels)
{
    // Left texel opaque green, right texel almost opaque.
    const std::uint8_t texels[] = {0, 255, 0, 255, 0, 255, 0, 254};
    Material material;
    // The two texels split the 100 pixels of the quad: x = 25 falls in the left one, x = 75 in the
    // right.
    material.texture.id = renderer->createTexture(2, 1, texels, 1, TextureFilter::Nearest, true);
    material.alphaTest = true;

    renderer->clearBuffers();
    renderer->quadXY(Vector(0, 0, 0), Vector(100, 100, 0), Vector(0, 0, 0), Vector(1, 1, 0), material);
    const Image screen = readScreen();
    EXPECT_EQ(pixel(screen, 25, 50).g, 255);
    // An alpha of 254 already fails the test, so the cleared black is still there.
    EXPECT_EQ(pixel(screen, 75, 50).g, 0);
    renderer->freeTexture(material.texture.id);
}

TEST_F(VideoGLTest, EachPrimitiveDrawsWithItsOwnTextureColourAndSize)
{
    // The renderer keeps texturing, the alpha test and the sizes switched on
    // between primitives that share them; what one primitive leaves on must
    // never reach the next.
    const std::uint8_t redTexel[] = {255, 0, 0, 255};
    // Blue at half alpha. Blending is off here, so if drawn it gives plain blue; a leftover alpha
    // test would drop it altogether.
    const std::uint8_t clearTexel[] = {0, 0, 255, 128};
    Material red;
    red.texture.id = renderer->createTexture(1, 1, redTexel, 4, TextureFilter::Nearest, true);
    red.alphaTest = true;
    Material translucent;
    translucent.texture.id = renderer->createTexture(1, 1, clearTexel, 4, TextureFilter::Nearest, true);

    renderer->clearBuffers();
    renderer->quadXY(Vector(0, 0, 0), Vector(10, 10, 0), Vector(0, 0, 0), Vector(1, 1, 0), red);
    // Flat and translucent after a textured, alpha-tested quad: neither textured nor tested away.
    renderer->quadXY(Vector(20, 0, 0), Vector(10, 10, 0), Color(0, 255, 0, 128));
    // A texture after another, without the alpha test of the first.
    renderer->quadXY(Vector(40, 0, 0), Vector(10, 10, 0), Vector(0, 0, 0), Vector(1, 1, 0), red);
    // Must bring its own texture and switch the alpha test off: red here means the old texture,
    // black the old test.
    renderer->quadXY(Vector(60, 0, 0), Vector(10, 10, 0), Vector(0, 0, 0), Vector(1, 1, 0), translucent);
    // A wide point, then a narrow one and a thin line.
    renderer->point(Vector(100, 5, 0), 6, Color::YELLOW);
    // Centred on pixel (120, 5) with size 1, it fills that pixel alone. Were the size of 6 still
    // set, its neighbours at 121 and in row 6 would be cyan too.
    renderer->point(Vector(120.5f, 5.5f, 0), 1, Color::CYAN);
    renderer->line(Vector(130, 5.5f, 0), Vector(140, 5.5f, 0), 1, Color::WHITE);

    const Image screen = readScreen();
    EXPECT_EQ(pixel(screen, 5, 5), Color::RED);
    EXPECT_EQ(pixel(screen, 25, 5), Color(0, 255, 0, pixel(screen, 25, 5).a));
    EXPECT_EQ(pixel(screen, 45, 5), Color::RED);
    EXPECT_EQ(pixel(screen, 65, 5), Color(0, 0, 255, pixel(screen, 65, 5).a));
    // The point of size 6 around x = 100 reaches from 97 to 103, so column 102 is its last; a
    // point of size 1 would not get there.
    EXPECT_EQ(pixel(screen, 102, 5), Color(255, 255, 0, pixel(screen, 102, 5).a));
    EXPECT_EQ(pixel(screen, 120, 5), Color(0, 255, 255, pixel(screen, 120, 5).a));
    EXPECT_EQ(pixel(screen, 121, 5), Color(0, 0, 0, pixel(screen, 121, 5).a));
    EXPECT_EQ(pixel(screen, 120, 6), Color(0, 0, 0, pixel(screen, 120, 6).a));
    EXPECT_EQ(pixel(screen, 135, 5), Color(255, 255, 255, pixel(screen, 135, 5).a));
    // The line runs along the middle of row 5, so a width of 1 leaves row 6 black.
    EXPECT_EQ(pixel(screen, 135, 6), Color(0, 0, 0, pixel(screen, 135, 6).a));
    renderer->freeTexture(red.texture.id);
    renderer->freeTexture(translucent.texture.id);
}

TEST_F(VideoGLTest, TextureFilterAndWrapModes)
{
    const std::uint8_t texel[] = {1, 2, 3, 4};
    // What to ask of createTexture and what GL should then report. The last case passes a value
    // outside the enumeration, which has to end up as linear.
    struct Case
    {
        TextureFilter filter;
        bool clamp;
        GLint expectedFilter;
        GLint expectedWrap;
    };
    const Case cases[] = {
        {TextureFilter::Nearest, true, GL_NEAREST, GL_CLAMP_TO_EDGE},
        {TextureFilter::Linear, false, GL_LINEAR, GL_REPEAT},
        {static_cast<TextureFilter>(7), false, GL_LINEAR, GL_REPEAT},
    };
    for (const Case& c : cases) {
        const std::uint32_t id = renderer->createTexture(1, 1, texel, 4, c.filter, c.clamp);
        GLint bound = 0, minFilter = 0, magFilter = 0, wrapS = 0, wrapT = 0;
        // The queries below read whatever texture is bound, so first make sure that it is the new
        // one.
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
        EXPECT_EQ(GLuint(bound), id);
        EXPECT_EQ(minFilter, c.expectedFilter);
        EXPECT_EQ(magFilter, c.expectedFilter);
        EXPECT_EQ(wrapS, c.expectedWrap);
        EXPECT_EQ(wrapT, c.expectedWrap);

        // Changes to the opposite filter, which both the shrinking and the enlarging setting must
        // follow together.
        renderer->setTextureFilter(id, c.expectedFilter == GL_LINEAR ? TextureFilter::Nearest
                                                                     : TextureFilter::Linear);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
        EXPECT_NE(minFilter, c.expectedFilter);
        EXPECT_EQ(minFilter, magFilter);
        renderer->freeTexture(id);
    }
}

TEST_F(VideoGLTest, ModelViewStackHoldsViewTimesModel)
{
    const Matrix view = Matrix::lookAt(Vector(1, 2, 10), Vector(0, 0, -1), Vector::UNIT_Y);
    const Matrix model = Matrix::translate(3, 4, 5) * Matrix::scale(2, 2, 2);
    // Reads the product GL really uses. The 16 floats are compared in the order they lie in
    // memory, so this also holds Matrix to GL's layout.
    auto modelView = [] {
        Matrix m = Matrix::IDENTITY;
        glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
        return m;
    };
    auto expectNear = [](const Matrix& actual, const Matrix& expected) {
        // GL and Matrix may round differently in the last digits, hence a tolerance and not
        // equality.
        for (int i = 0; i < 16; ++i) {
            EXPECT_NEAR(actual.data()[i], expected.data()[i], 1e-5) << "element " << i;
        }
    };

    renderer->setViewMatrix(view);
    renderer->setModelMatrix(model);
    expectNear(modelView(), view * model);
    // Now the two swap roles. The product model * view differs from view * model, so a wrong order
    // of multiplication or a stale matrix from the first half would show.
    renderer->setModelMatrix(Matrix::IDENTITY);
    renderer->setViewMatrix(model);
    renderer->setModelMatrix(view);
    expectNear(modelView(), model * view);
    // The getters return what was set, not the product, so exact equality is right here.
    EXPECT_EQ(renderer->getViewMatrix(), model);
    EXPECT_EQ(renderer->getModelMatrix(), view);

    const Matrix projection = Matrix::perspective(45, 16.0f / 9.0f, 0.1f, 100);
    renderer->setProjectionMatrix(projection);
    Matrix loaded = Matrix::IDENTITY;
    glGetFloatv(GL_PROJECTION_MATRIX, loaded.data());
    expectNear(loaded, projection);
}

TEST_F(VideoGLTest, SwitchesReachTheContext)
{
    renderer->enableFaceCulling(true);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    renderer->enableFaceCulling(false);
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));

    // The mode of the video decides the depth test: on for the world in perspective, off for flat
    // drawing in pixels.
    video->setMode(Video::Mode::Perspective);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    video->setMode(Video::Mode::Orthogonal);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));

    GLboolean depthMask = GL_TRUE;
    renderer->enableDepthWrite(false);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    EXPECT_EQ(depthMask, GL_FALSE);
    // Switched back on because GL's clearing of the depth buffer obeys this mask as well.
    renderer->enableDepthWrite(true);

    // GL reports two values here, one for front faces and one for back faces.
    GLint polygonMode[2] = {0, 0};
    renderer->enableWireframe(true);
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    EXPECT_EQ(polygonMode[0], GL_LINE);
    EXPECT_EQ(polygonMode[1], GL_LINE);
    renderer->enableWireframe(false);
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    EXPECT_EQ(polygonMode[0], GL_FILL);

    struct Case
    {
        Renderer::BlendFunc func;
        bool enabled;
        GLint source, destination;
    };
    const Case cases[] = {
        {Renderer::BlendFunc::SrcAlpha, true, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
        {Renderer::BlendFunc::SrcColor, true, GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR},
        {Renderer::BlendFunc::None, false, 0, 0},
    };
    for (const Case& c : cases) {
        renderer->setBlendFunc(c.func);
        EXPECT_EQ(bool(glIsEnabled(GL_BLEND)), c.enabled);
        if (c.enabled) {
            GLint source = 0, destination = 0;
            glGetIntegerv(GL_BLEND_SRC, &source);
            glGetIntegerv(GL_BLEND_DST, &destination);
            EXPECT_EQ(source, c.source);
            EXPECT_EQ(destination, c.destination);
        }
    }

    // Four different numbers, so that swapped arguments cannot go unnoticed.
    renderer->setViewport(10, 20, 300, 400);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 10);
    EXPECT_EQ(viewport[1], 20);
    EXPECT_EQ(viewport[2], 300);
    EXPECT_EQ(viewport[3], 400);
}

TEST_F(VideoGLTest, ScreenshotHoldsTheFrameTopRowFirst)
{
    renderer->clearBuffers();
    // HEIGHT / 2 is 540, so the red and the green half meet without a gap and fill the window.
    renderer->quadXY(Vector(0, 0, 0), Vector(WIDTH, HEIGHT / 2, 0), Color::RED);
    renderer->quadXY(Vector(0, HEIGHT / 2, 0), Vector(WIDTH, HEIGHT / 2, 0), Color::GREEN);

    TempDir directory;
    // The screenshot is named relative to the current folder. The fresh folder makes its number 1,
    // and the same folder must still be current when the file is loaded. Declared after directory,
    // so it is destroyed before it.
    WorkingDirectory inside(directory.path());
    const std::string name = Util::saveScreenTga(*video);
    EXPECT_EQ(name, "screenshot_1.tga");
    Image image;
    Util::loadTargaImage(name, image);
    ASSERT_EQ(image.width, std::uint64_t(WIDTH));
    ASSERT_EQ(image.height, std::uint64_t(HEIGHT));
    // Green was drawn in the upper half, where y is large. Finding it first means the rows, read
    // from GL bottom row first, were turned over on the way through the file.
    EXPECT_EQ(image.data.front(), Color::GREEN); // top left
    EXPECT_EQ(image.data.back(), Color::RED);    // bottom right
}

TEST_F(VideoGLTest, SwapIntervalFollowsTheSetting)
{
    video->setSwapInterval(0);
    EXPECT_EQ(video->getSwapInterval(), 0);
    // Xvfb's software context may refuse vertical synchronisation; it must not break anything.
    video->setSwapInterval(1);
    // The getter may report 1 or fall back to 0, depending on what the context accepts.
    EXPECT_TRUE(video->getSwapInterval() == 1 || video->getSwapInterval() == 0);
}

// Works without the fixture because each icon needs its own initialize, so the loop starts and
// ends SDL's video layer itself.
TEST(VideoIconTest, WindowTakesAnIconFileAndToleratesAMissingOne)
{
    TempDir directory;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(icon, nullptr);
    const std::string iconPath = directory.file("korvo_icon.bmp");
    ASSERT_EQ(SDL_SaveBMP(icon, iconPath.c_str()), 0);
    SDL_FreeSurface(icon);
    // Begins with the two letters of a bitmap file, but what follows is no valid header: the file
    // opens, yet cannot be read as an image.
    directory.write("broken.bmp", "BM not a bitmap");

    for (const std::string& path : {iconPath, directory.file("missing.bmp"), directory.file("broken.bmp")}) {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        {
            Console console(Console::EXPAND_VARIABLES);
            // Destroyed at the end of this inner block, before the console it was given and before
            // SDL_QuitSubSystem below.
            Video video;
            EXPECT_NO_THROW(video.initialize("Korvo", path, console)) << path;
            EXPECT_NE(globRenderer, nullptr) << path;
        }
        EXPECT_EQ(globRenderer, nullptr);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

TEST(VideoFailureTest, NoDisplayIsAVideoException)
{
    // Without the video layer there is no display mode to ask for.
    Console console(Console::EXPAND_VARIABLES);
    // No SDL_InitSubSystem comes before this, unlike in the other tests; that absence is the whole
    // setup.
    Video video;
    try {
        video.initialize("Korvo", "data/korvo_icon.bmp", console);
        FAIL() << "initialised without a video layer";
    } catch (const VideoException& e) {
        // Finding the text at position 0 makes this a test of how the message begins; the rest is
        // left open.
        EXPECT_EQ(e.getMessage().rfind("Unable to determine current video mode: ", 0), 0u) << e.getMessage();
    }
    // A failed initialize must not leave a global renderer behind.
    EXPECT_EQ(globRenderer, nullptr);
}

} // namespace
