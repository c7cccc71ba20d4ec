/*
 * Translates SDL events into the program's own Event, one per call, and passes a few requests back
 * to SDL. Quit requests are looked for first, both those without an event and those SDL delivers,
 * and all come out as the same Quit type.
 */
#include "platform/PlatformEventQueue.h"

#include "platform/SystemQuit.h"

#include <SDL.h>

namespace Korvo {

bool PlatformEventQueue::next(Event& event, int timeoutMillis)
{
    // Clears what the caller's last event left, as each case below fills only the fields it needs.
    event = Event();
    // A signal or a lost window brings no event of its own: the wait of a
    // question must end on them all the same.
    if (SystemQuit::requested()) {
        event.type = Event::Type::Quit;
        return true;
    }
    SDL_Event platformEvent;
    // A timeout of 0 or less polls and returns at once.
    const int got = timeoutMillis > 0 ? SDL_WaitEventTimeout(&platformEvent, timeoutMillis)
                                      : SDL_PollEvent(&platformEvent);
    if (got == 0) {
        return false;
    }
    if (SystemQuit::isQuitEvent(platformEvent)) {
        event.type = Event::Type::Quit;
        return true;
    }
    switch (platformEvent.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        event.type = Event::Type::Key;
        event.keyCode = platformEvent.key.keysym.sym;
        event.released = platformEvent.type == SDL_KEYUP;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        event.type = Event::Type::MouseButton;
        event.released = platformEvent.type == SDL_MOUSEBUTTONUP;
        break;
    case SDL_JOYDEVICEADDED:
        event.type = Event::Type::JoyAdded;
        // For an added controller this is a device index, but for a removed one it is the instance
        // id; the two must not be compared.
        event.device = platformEvent.jdevice.which;
        break;
    case SDL_JOYDEVICEREMOVED:
        event.type = Event::Type::JoyRemoved;
        event.device = platformEvent.jdevice.which;
        break;
    default:
        // Still returns true, so that false means only that no event came.
        event.type = Event::Type::Other;
        break;
    }
    return true;
}

void PlatformEventQueue::postQuit()
{
    SDL_Event quit;
    SDL_zero(quit);
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

void PlatformEventQueue::enableTextInput(bool on)
{
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

void PlatformEventQueue::showCursor(bool show)
{
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

} // namespace Korvo
