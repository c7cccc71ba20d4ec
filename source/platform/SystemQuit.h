#pragma once

union SDL_Event;

namespace Korvo {

// The ways the system asks the program to end besides its own quit event:
// SIGTERM and SIGINT, and the window closed or destroyed under it. Each ends
// the program as a quit does, so that the screens close in turn and the
// persons file keeps the statistics played so far.
class SystemQuit
{
public:
    // Replaces the platform layer's handlers of SIGTERM and SIGINT with one
    // that only sets a flag (nothing else is safe in a signal handler); the
    // main loop and the menu's waits read it.
    static void installSignalHandlers();
    // True once one of the signals arrived.
    static bool signalled();
    // True once a signal arrived or the window was lost (X11Watch): the
    // program should end now, whatever event it waits for.
    static bool requested();
    // Forgets a signal that arrived; for tests that raise one.
    static void clearSignal();

    // Whether this platform event asks the program to end: the quit request,
    // a close request of the window (its close button, the window manager)
    // or, on X11, the window destroyed by someone else.
    static bool isQuitEvent(const SDL_Event& event);
};

} // namespace Korvo
