/*
 * Empties the SDL event queue once per pass, turns the events into the program's own types and
 * hands them to the console or the current screen. Key presses and typed text go to the console
 * while it is open; mouse and joystick events go to the screen either way. Key and joystick
 * changes are recorded in Input before anyone is told. The game pointer serves only to decide
 * whether closing the console also ends text input.
 */
#include "app/EventRouter.h"

#include "console/Console.h"
#include "people/PlayerControlsManager.h"
#include "platform/Context.h"
#include "platform/Input.h"
#include "platform/Key.h"
#include "platform/SystemQuit.h"

#include <SDL.h>

#include <utility>

namespace Korvo {

namespace {

// Other buttons, such as the side ones, become NONE, but their events are still passed on.
MouseButton mouseButton(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT:
        return MouseButton::LEFT;
    case SDL_BUTTON_MIDDLE:
        return MouseButton::MIDDLE;
    case SDL_BUTTON_RIGHT:
        return MouseButton::RIGHT;
    default:
        return MouseButton::NONE;
    }
}

} // namespace

EventRouter::EventRouter(Console& log, Input& devices, PlayerControlsManager& controlSets,
                         TextInput textSwitch)
    : console(log), input(devices), controlsManager(controlSets), textInput(std::move(textSwitch)),
      game(nullptr)
{
}

// Returns true if a quit event was among those read. The loop does not stop at it, so the events
// queued behind it are still delivered.
bool EventRouter::processEvents(Context& context, int screenHeight)
{
    bool quit = false;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // The window closed or destroyed under the game ends it as a quit does.
        if (SystemQuit::isQuitEvent(event)) {
            quit = true;
            continue;
        }
        switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // SDL repeats SDL_KEYDOWN while a key is held, and the repeats go on as further
            // presses.
            keyEvent(context,
                     KeyPressEvent(event.key.keysym.sym, event.type == SDL_KEYUP, event.key.keysym.mod));
            break;
        case SDL_TEXTINPUT:
            textInputEvent(context, TextInputEvent(event.text.text));
            break;
        case SDL_MOUSEMOTION:
            // SDL counts y down from the top, the screens count up from the bottom: at height 600,
            // y 100 becomes 500. The relative motion stays as SDL gives it.
            mouseMotionEvent(context,
                             MouseMotionEvent(event.motion.x, screenHeight - event.motion.y,
                                              event.motion.xrel, event.motion.yrel, event.motion.state));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Only the second click of a series counts as double; a third has clicks 3.
            mouseButtonEvent(context,
                             MouseButtonEvent(event.button.x, screenHeight - event.button.y,
                                              mouseButton(event.button.button),
                                              event.button.state != SDL_PRESSED, event.button.clicks == 2));
            break;
        case SDL_MOUSEWHEEL: {
            int x = 0;
            int y = 0;
            // The wheel's x and y are scroll amounts, so the pointer position is asked for
            // separately.
            SDL_GetMouseState(&x, &y);
            mouseWheelEvent(context, MouseWheelEvent(x, screenHeight - y, event.wheel.x, event.wheel.y));
            break;
        }
        case SDL_JOYDEVICEADDED:
            // For an added device SDL puts a device index in "which"; for a removed one, an
            // instance id. The two must not be mixed up.
            joyDeviceAddedEvent(context, event.jdevice.which);
            break;
        case SDL_JOYDEVICEREMOVED:
            joyDeviceRemovedEvent(context, event.jdevice.which);
            break;
        default:
            break;
        }
    }
    return quit;
}

// While the console is open it takes every key press, but the key state keeps
// following the keyboard for the players' controls.
void EventRouter::keyEvent(Context& context, const KeyPressEvent& event)
{
    // Has to come before the returns below: a release missed while the console is open would leave
    // the key held for the players' controls.
    input.setPressed(event.code, !event.released);
    if (event.released) {
        return;
    }
    if (event.code == Key::BACKQUOTE) {
        console.setVisible(!console.isVisible());
        if (console.isVisible()) {
            textInput.start();
            console.keyEvent(event.code, event.modifiers);
            return;
        }
        // The menu keeps text input on for its own text fields.
        if (game != nullptr && context.is(*game)) {
            textInput.stop();
        }
        // The press that closes the console still reaches the screen, while the one that opened it
        // went to the console.
        context.keyEvent(event);
        return;
    }
    if (console.isVisible()) {
        console.keyEvent(event.code, event.modifiers);
    } else {
        context.keyEvent(event);
    }
}

void EventRouter::textInputEvent(Context& context, const TextInputEvent& event)
{
    if (console.isVisible()) {
        console.textInputEvent(event.text);
    } else {
        context.textInputEvent(event);
    }
}

void EventRouter::mouseButtonEvent(Context& context, const MouseButtonEvent& event)
{
    context.mouseButtonEvent(event);
}

void EventRouter::mouseMotionEvent(Context& context, const MouseMotionEvent& event)
{
    context.mouseMotionEvent(event);
}

void EventRouter::mouseWheelEvent(Context& context, const MouseWheelEvent& event)
{
    context.mouseWheelEvent(event);
}

void EventRouter::joyDeviceAddedEvent(Context& context, int deviceIndex)
{
    // A device that cannot be opened is dropped here, so neither the controls nor the screen hear
    // of it.
    const Joystick joystick = input.openJoystick(deviceIndex);
    if (joystick == nullptr) {
        return;
    }
    input.joyAttached(joystick);
    // Detection follows the attaching, and the screen is told last, so it finds the controls
    // already up to date.
    controlsManager.detectJoypads();
    context.joyDeviceAddedEvent(JoyDeviceAddedEvent(joystick));
}

void EventRouter::joyDeviceRemovedEvent(Context& context, std::int32_t instanceId)
{
    // Same order as for adding: the device state first, then the controls, then the screen.
    input.joyDetached(instanceId);
    controlsManager.detectJoypads();
    context.joyDeviceRemovedEvent(JoyDeviceRemovedEvent(instanceId));
}

} // namespace Korvo
