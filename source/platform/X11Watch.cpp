#include "platform/X11Watch.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace Korvo {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

Display* watchedDisplay = nullptr;
::Window watchedWindow = 0;
bool windowLost = false;
bool connectionLost = false;

// Errors about the watched window mean it is gone. Any other error is left
// alone too: the handler of the platform layer asks the server for more from
// inside the error, which never returns.
int onError(Display* display, XErrorEvent* error)
{
    if (display == watchedDisplay && error->resourceid == watchedWindow &&
        (error->error_code == BadWindow || error->error_code == BadDrawable)) {
        windowLost = true;
    }
    return 0;
}

// Xlib marks the display dead before it calls these; every later request on
// it fails at once, so the program can still close its screens and save.
int onConnectionLost(Display*)
{
    windowLost = true;
    connectionLost = true;
    return 0;
}

void onConnectionLostExit(Display*, void*)
{
    // Returning instead of exiting is what lets the main loop end the program.
}

} // namespace

void X11Watch::watch(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    watchedDisplay = info.info.x11.display;
    watchedWindow = info.info.x11.window;
    windowLost = false;
    connectionLost = false;
    XSetErrorHandler(onError);
    XSetIOErrorHandler(onConnectionLost);
    XSetIOErrorExitHandler(watchedDisplay, onConnectionLostExit, nullptr);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void X11Watch::stop()
{
    // The handlers stay: the window's destruction and the platform layer's
    // shutdown may still meet errors about it.
    watchedWindow = 0;
    SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
}

void X11Watch::settle()
{
    // The platform layer puts Xlib's own handler back when it shuts down,
    // and that one ends the program on any error. Errors about a window
    // destroyed from outside may still be on their way: take them in now,
    // while ours still listens.
    if (watchedDisplay != nullptr && !connectionLost) {
        XSync(watchedDisplay, False);
    }
    // The display goes with the platform layer's shutdown.
    watchedDisplay = nullptr;
}

bool X11Watch::isWindowLost()
{
    return windowLost;
}

bool X11Watch::isConnectionLost()
{
    return connectionLost;
}

bool X11Watch::isWindowDestroyed(const SDL_SysWMmsg* message)
{
    if (message == nullptr || message->subsystem != SDL_SYSWM_X11 || watchedWindow == 0) {
        return false;
    }
    const XEvent& event = message->msg.x11.event;
    if (event.type == DestroyNotify && event.xdestroywindow.window == watchedWindow) {
        windowLost = true;
    }
    return windowLost;
}

#else

void X11Watch::watch(SDL_Window*) {}
void X11Watch::stop() {}
void X11Watch::settle() {}
bool X11Watch::isWindowLost()
{
    return false;
}
bool X11Watch::isConnectionLost()
{
    return false;
}
bool X11Watch::isWindowDestroyed(const SDL_SysWMmsg*)
{
    return false;
}

#endif

} // namespace Korvo
