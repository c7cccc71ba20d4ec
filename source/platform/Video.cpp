/*
 * Puts one SDL window with an OpenGL context on the screen, gives it a GL1Renderer and publishes
 * that renderer through globRenderer. Setup runs window, context, renderer, and shutdown undoes it
 * in reverse, with X11Watch telling whether the window system can still be asked to destroy
 * anything. Each frame ends in screenUpdate, which swaps the buffers and hands SDL's millisecond
 * ticks to countFrame. Mode changes go through globRenderer instead of the owned pointer, so a
 * Video without a window can drive whatever renderer is installed there.
 */
#include "platform/Video.h"

#include "base/Exception.h"
#include "base/File.h"
#include "base/Format.h"
#include "base/Log.h"
#include "base/math/Matrix.h"
#include "platform/X11Watch.h"
#include "renderer/GL1Renderer.h"

#include <SDL.h>

namespace Korvo {

namespace {

// A window icon larger than this is not read.
constexpr std::uint64_t MAX_ICON_FILE_SIZE = 4u << 20;

// Read this right after the failed call: SDL keeps only the latest message, and success does not
// clear it.
std::string platformError()
{
    return SDL_GetError();
}

// Colour depth, double buffering and multisampling pick the window's pixel
// format, which on X11 is fixed when the window is created, so they are
// requested before it is.
void requestContextAttributes(const ScreenParameters& screen)
{
    // GL1Renderer draws with glBegin and GL's matrix stack, which a core profile does not have.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_BUFFER_SIZE, screen.bpp);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (screen.aa > 0) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, screen.aa);
    }
}

// Gives what the context really got, which may differ from what was requested, so it needs a
// current context.
int glAttribute(SDL_GLattr attribute)
{
    int value = 0;
    SDL_GL_GetAttribute(attribute, &value);
    return value;
}

} // namespace

void Video::ContextDeleter::operator()(void* context) const
{
    SDL_GL_DeleteContext(context);
}

void Video::WindowDeleter::operator()(SDL_Window* sdlWindow) const
{
    SDL_DestroyWindow(sdlWindow);
}

Video::Video() : fps(0.0f), lastTime(0), frameCounter(0) {}

Video::Video(const ScreenParameters& size) : fps(0.0f), screen(size), lastTime(0), frameCounter(0) {}

Video::~Video()
{
    shutdown();
}

void Video::shutdown()
{
    // A renderer that someone else installed in globRenderer stays there.
    if (renderer != nullptr && globRenderer == renderer.get()) {
        globRenderer = nullptr;
    }
    renderer.reset();
    // Remembered because window is already null when settle is due. Stopping the watch first keeps
    // our own destruction of the window from being taken for a loss.
    const bool hadWindow = window != nullptr;
    if (hadWindow) {
        X11Watch::stop();
    }
    if (X11Watch::isConnectionLost()) {
        // Destroying them waits for answers of a server that is gone, for
        // ever; they went with the connection.
        static_cast<void>(glContext.release());
        static_cast<void>(window.release());
        return;
    }
    glContext.reset();
    window.reset();
    // Only after the window is destroyed, so that errors caused by the destruction are collected
    // as well.
    if (hadWindow) {
        X11Watch::settle();
    }
}

// Throws VideoException when the display mode, the window or the context cannot be had. Parts made
// before the throw stay in their members, and shutdown or the destructor releases them.
void Video::initialize(const std::string& title, const std::string& iconPath, Log& console)
{
    console.printLine("\n===Video initialization===");

    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) != 0) {
        KORVO_THROW(VideoException, "Unable to determine current video mode: " + platformError());
    }
    // The desktop mode of display 0 replaces any size given to the constructor.
    screen.clientWidth = mode.w;
    screen.clientHeight = mode.h;
    screen.bpp = 32;
    screen.aa = 0;
    screen.fullScreen = true;
    view = ViewParameters();

    requestContextAttributes(screen);
    console.printLine(Format("...Creating SDL window: {0}x{1}") << screen.clientWidth << screen.clientHeight);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_INPUT_GRABBED;
    if (screen.fullScreen) {
        flags |= SDL_WINDOW_FULLSCREEN;
    }
    window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  screen.clientWidth, screen.clientHeight, flags));
    if (window == nullptr) {
        KORVO_THROW(VideoException, "Unable to create application window: " + platformError());
    }
    SDL_SetWindowTitle(window.get(), title.c_str());
    // A missing or unreadable icon leaves the window without one; it is read
    // through the file layer, which never waits on a FIFO in its place.
    std::string iconData;
    try {
        iconData = File::readAll(iconPath, MAX_ICON_FILE_SIZE);
    } catch (const Exception&) {
        iconData.clear();
    }
    // SDL reads straight from iconData without copying, so the string has to outlive the stream.
    if (SDL_RWops* file =
            iconData.empty() ? nullptr : SDL_RWFromConstMem(iconData.data(), int(iconData.size()))) {
        // The 1 makes SDL close the stream, also when loading fails.
        if (SDL_Surface* icon = SDL_LoadBMP_RW(file, 1)) {
            SDL_SetWindowIcon(window.get(), icon);
            SDL_FreeSurface(icon);
        }
    }

    // From here on a window destroyed under the program, or the server gone,
    // ends it as a quit does.
    X11Watch::watch(window.get());
    createContext(console);

    // Held locally until initialize returns, so that a throw leaves neither renderer nor
    // globRenderer set.
    auto glRenderer = std::make_unique<GL1Renderer>(SDL_GL_GetProcAddress);
    glRenderer->initialize();
    renderer = std::move(glRenderer);
    globRenderer = renderer.get();

    setMode(Mode::Orthogonal);
    SDL_ShowCursor(SDL_DISABLE);
}

void Video::showCursor(bool visible) const
{
    if (window != nullptr) {
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    }
}

// The bits per pixel printed first are the requested ones; the sizes printed after the context
// exists are those it really has.
void Video::createContext(Log& console)
{
    if (screen.aa > 0) {
        console.printLine(Format("...Anti-aliasing: {0}x") << screen.aa);
    }
    console.printLine("...Creating OpenGL context");
    console.printLine(Format("...Bits per-pixel: {0}") << screen.bpp);
    glContext.reset(SDL_GL_CreateContext(window.get()));
    if (glContext == nullptr) {
        KORVO_THROW(VideoException, "Unable to OpenGL context: " + platformError());
    }
    console.printLine(Format("...RGB ({0}, {1}, {2})")
                      << glAttribute(SDL_GL_RED_SIZE) << glAttribute(SDL_GL_GREEN_SIZE)
                      << glAttribute(SDL_GL_BLUE_SIZE));
    console.printLine(Format("...Color ({0}), Z-buffer ({1}), Alpha channel ({2}), Stencil ({3})")
                      << glAttribute(SDL_GL_BUFFER_SIZE) << glAttribute(SDL_GL_DEPTH_SIZE)
                      << glAttribute(SDL_GL_ALPHA_SIZE) << glAttribute(SDL_GL_STENCIL_SIZE));
}

void Video::screenUpdate(const FrameOverlay& overlay)
{
    // Has to come before the swap, or the overlay would miss the frame being shown.
    overlay.drawOver(screen.clientWidth, screen.clientHeight);
    screenUpdate();
}

void Video::screenUpdate()
{
    // A swap to a window that is gone can only fail, or wait for ever.
    if (window != nullptr && !isWindowLost()) {
        SDL_GL_SwapWindow(window.get());
    }
    countFrame(SDL_GetTicks());
}

// The frame that closes an interval counts towards the next one, hence the restart at 1. With
// lastTime 5000, a counter of 1 and a frame every 20 ms, the counter is 50 after tick 5980; at
// 6000 the interval is 1000 and fps becomes 50 * 1000 / 1000 = 50. Unsigned subtraction keeps the
// interval right when the ticks wrap.
void Video::countFrame(std::uint32_t now)
{
    const std::uint32_t interval = now - lastTime;
    if (interval > 999) {
        fps = static_cast<float>(frameCounter * 1000u) / static_cast<float>(interval);
        lastTime = now;
        frameCounter = 1;
    } else {
        ++frameCounter;
    }
}

void Video::setMode(Mode mode) const
{
    if (globRenderer != nullptr) {
        applyMode(*globRenderer, mode, screen, view);
    }
}

// In the orthogonal mode one unit is one pixel: 1920x1080 spans 0 to 1920 and 0 to 1080. The
// perspective mode divides by the height, which must not be zero. Both reset the view and model
// matrices, so no transformation carries over from the previous mode.
void Video::applyMode(Renderer& target, Mode mode, const ScreenParameters& size,
                      const ViewParameters& viewParameters)
{
    const float width = static_cast<float>(size.clientWidth);
    const float height = static_cast<float>(size.clientHeight);
    if (mode == Mode::Perspective) {
        target.setProjectionMatrix(Matrix::perspective(viewParameters.fieldOfView, width / height,
                                                       viewParameters.nearClip, viewParameters.farClip));
    } else {
        target.setProjectionMatrix(Matrix::orthographic(0.0f, width, 0.0f, height, -1.0f, 1.0f));
    }
    target.setViewMatrix(Matrix::IDENTITY);
    target.setModelMatrix(Matrix::IDENTITY);
    target.enableDepthTest(mode == Mode::Perspective);
}

// The flag in X11Watch belongs to the process and outlasts the window, so a Video without a window
// answers false whatever it says.
bool Video::isWindowLost() const
{
    return window != nullptr && X11Watch::isWindowLost();
}

int Video::getSwapInterval() const
{
    return SDL_GL_GetSwapInterval();
}

void Video::setSwapInterval(int interval)
{
    SDL_GL_SetSwapInterval(interval);
}

} // namespace Korvo
