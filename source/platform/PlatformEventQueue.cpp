#include "platform/PlatformEventQueue.h"

#include <SDL.h>

namespace Korvo {

bool PlatformEventQueue::next(Event& event, int timeoutMillis)
{
    SDL_Event platformEvent;
    const int got = timeoutMillis > 0 ? SDL_WaitEventTimeout(&platformEvent, timeoutMillis)
                                      : SDL_PollEvent(&platformEvent);
    if (got == 0) {
        return false;
    }
    event = Event();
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
        event.device = platformEvent.jdevice.which;
        break;
    case SDL_JOYDEVICEREMOVED:
        event.type = Event::Type::JoyRemoved;
        event.device = platformEvent.jdevice.which;
        break;
    case SDL_QUIT:
        event.type = Event::Type::Quit;
        break;
    default:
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
