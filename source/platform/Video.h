#pragma once

#include <cstdint>
#include <memory>
#include <string>

// The platform's window type, declared so that screens can hold a Video
// without the platform headers.
struct SDL_Window;

namespace Korvo {

class Log;
class Renderer;

// What is drawn over every finished frame before it is shown, in the window's
// pixels (the console, when it is down).
class FrameOverlay
{
public:
    virtual ~FrameOverlay() = default;
    virtual void drawOver(std::int32_t width, std::int32_t height) const = 0;
};

struct ScreenParameters
{
    std::int32_t clientWidth = 0;
    std::int32_t clientHeight = 0;
    std::int32_t bpp = 0;
    std::int32_t aa = 0;
    bool fullScreen = false;
};

struct ViewParameters
{
    float nearClip = 0.1f;
    float farClip = 100.0f;
    float fieldOfView = 45.0f;
};

// The program's one window with its OpenGL context and renderer, full screen
// at the desktop's resolution. A Video that was never initialised has no
// window: it still switches modes and counts frames on globRenderer, which is
// how tests and tools use it.
class Video
{
public:
    enum class Mode
    {
        Orthogonal = 0,
        Perspective = 1
    };

    Video();
    // A video of the given size without a window.
    explicit Video(const ScreenParameters& size);
    // Shuts down, unless that was done already.
    ~Video();

    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;

    // Opens the window, creates the context and the renderer (globRenderer)
    // and selects the 2D mode. The platform's video layer must run.
    void initialize(const std::string& title, const std::string& iconPath, Log& console);
    // Releases the renderer, the context and the window, in this order, while
    // the platform's video layer still runs. A second call does nothing.
    void shutdown();
    // Draws the overlay (the console) over the finished frame, presents it
    // and counts it.
    void screenUpdate(const FrameOverlay& overlay);
    // Presents the finished frame as it is and counts it.
    void screenUpdate();
    // Selects the projection of globRenderer.
    void setMode(Mode mode) const;
    // The mouse pointer over the window; a video without a window has none.
    void showCursor(bool visible) const;

    // The window was destroyed under the program, or its connection to the
    // window system was lost: nothing can be shown any more, and the program
    // should end as a quit does.
    bool isWindowLost() const;

    const ScreenParameters& getScreen() const { return screen; }
    // The renderer of the window; null before initialize and after shutdown.
    Renderer* getRenderer() const { return renderer.get(); }
    const ViewParameters& getView() const { return view; }
    float getFps() const { return fps; }

    // Vertical synchronisation of the context: 1 on, 0 off.
    int getSwapInterval() const;
    void setSwapInterval(int interval);

    // The frame-rate measurement of screenUpdate, given the millisecond ticks.
    void countFrame(std::uint32_t now);

    // The projection and depth test of a mode for a screen, on any renderer.
    static void applyMode(Renderer& renderer, Mode mode, const ScreenParameters& size,
                          const ViewParameters& viewParameters);

private:
    struct ContextDeleter
    {
        void operator()(void* context) const;
    };
    struct WindowDeleter
    {
        void operator()(SDL_Window* window) const;
    };

    void createContext(Log& console);

    // Destroyed in reverse order: the renderer before the context, the
    // context before the window.
    std::unique_ptr<SDL_Window, WindowDeleter> window;
    std::unique_ptr<void, ContextDeleter> glContext;
    std::unique_ptr<Renderer> renderer;
    float fps;
    ScreenParameters screen;
    ViewParameters view;
    std::uint32_t lastTime;
    std::uint32_t frameCounter;
};

} // namespace Korvo
