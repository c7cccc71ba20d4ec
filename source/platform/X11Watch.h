#pragma once

struct SDL_SysWMmsg;
struct SDL_Window;

namespace Korvo {

// Guards the program against what the X window system can do to it from
// outside: the window destroyed under it (a window manager's kill, a crashing
// window manager, "xdotool windowclose") and the connection to the server
// lost. Left to the platform layer, the first hangs the program for good in
// the next buffer swap (its error handler waits on the server from inside
// Xlib) and the second exits at once, and either way the round's statistics
// are lost. Watched, both mark the window lost, and the main loop ends as a
// quit does. On other video drivers nothing is watched.
//
// X's error handlers belong to the whole process, so the watch is one for
// the program, like the window it watches.
class X11Watch
{
public:
    // Installs the handlers for the window's display and asks the platform
    // layer for the window system's own events (its destruction among them).
    static void watch(SDL_Window* window);
    // The window is no longer watched (it is about to be destroyed).
    static void stop();
    // Takes in the server's answers still on their way, while the handlers
    // that keep errors about a lost window harmless are in place.
    static void settle();

    // The window was destroyed or the connection to the server was lost.
    static bool isWindowLost();
    // The connection is gone: nothing may be asked of the server any more.
    static bool isConnectionLost();

    // Whether a window system event of the platform layer says that the
    // watched window was destroyed; it is then marked lost.
    static bool isWindowDestroyed(const SDL_SysWMmsg* message);
};

} // namespace Korvo
