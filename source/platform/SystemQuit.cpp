/*
 * Gathers the signal flag, the lost window and SDL's own events into two questions: whether to end
 * now, and whether a given event asks for it. The flag stays set until clearSignal, so repeated
 * calls agree.
 */
#include "platform/SystemQuit.h"

#include "platform/X11Watch.h"

#include <SDL.h>

#include <csignal>

namespace Korvo {

namespace {

// This type can be written whole from a signal handler, and volatile makes each check read it
// afresh.
volatile std::sig_atomic_t quitSignal = 0;

extern "C" void onQuitSignal(int)
{
    quitSignal = 1;
}

} // namespace

void SystemQuit::installSignalHandlers()
{
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    // A signal in the middle of a blocking call must not fail that call.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool SystemQuit::signalled()
{
    return quitSignal != 0;
}

bool SystemQuit::requested()
{
    return signalled() || X11Watch::isWindowLost();
}

void SystemQuit::clearSignal()
{
    quitSignal = 0;
}

bool SystemQuit::isQuitEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        return true;
    case SDL_WINDOWEVENT:
        // Other window events, such as a resize, must not end the program.
        return event.window.event == SDL_WINDOWEVENT_CLOSE;
    case SDL_SYSWMEVENT:
        return X11Watch::isWindowDestroyed(event.syswm.msg);
    default:
        return false;
    }
}

} // namespace Korvo
