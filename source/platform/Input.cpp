/*
 * Tracks which keys are held and which game controllers are known, and starts SDL's controller
 * layer if nobody else has. An opened handle goes from openJoystick to joyAttached, which gives it
 * to a GameController; joyDetached closes that controller but leaves it in the list, so that the
 * same device can take its old place again. The checks at the top tie the program's key, modifier
 * and mouse button numbers to SDL's, so they can be exchanged without a translation table.
 */
#include "platform/Input.h"

#include "base/Format.h"
#include "base/Log.h"
#include "platform/Key.h"

#include <SDL.h>

namespace Korvo {

static_assert(Key::BACKSPACE == SDLK_BACKSPACE && Key::TAB == SDLK_TAB && Key::RETURN == SDLK_RETURN &&
                  Key::ESCAPE == SDLK_ESCAPE && Key::SPACE == SDLK_SPACE &&
                  Key::BACKQUOTE == SDLK_BACKQUOTE && Key::DELETE == SDLK_DELETE,
              "character keys");
static_assert(Key::F1 == SDLK_F1 && Key::F2 == SDLK_F2 && Key::F3 == SDLK_F3 && Key::F4 == SDLK_F4 &&
                  Key::F5 == SDLK_F5 && Key::F6 == SDLK_F6 && Key::F7 == SDLK_F7 && Key::F8 == SDLK_F8 &&
                  Key::F9 == SDLK_F9 && Key::F10 == SDLK_F10 && Key::F11 == SDLK_F11 && Key::F12 == SDLK_F12,
              "function keys");
static_assert(Key::INSERT == SDLK_INSERT && Key::HOME == SDLK_HOME && Key::PAGE_UP == SDLK_PAGEUP &&
                  Key::END == SDLK_END && Key::PAGE_DOWN == SDLK_PAGEDOWN && Key::RIGHT == SDLK_RIGHT &&
                  Key::LEFT == SDLK_LEFT && Key::DOWN == SDLK_DOWN && Key::UP == SDLK_UP,
              "navigation keys");
static_assert(Key::KP_DIVIDE == SDLK_KP_DIVIDE && Key::KP_MULTIPLY == SDLK_KP_MULTIPLY &&
                  Key::KP_MINUS == SDLK_KP_MINUS && Key::KP_PLUS == SDLK_KP_PLUS &&
                  Key::KP_ENTER == SDLK_KP_ENTER && Key::KP_0 == SDLK_KP_0 && Key::KP_1 == SDLK_KP_1 &&
                  Key::KP_2 == SDLK_KP_2 && Key::KP_3 == SDLK_KP_3 && Key::KP_4 == SDLK_KP_4 &&
                  Key::KP_5 == SDLK_KP_5 && Key::KP_6 == SDLK_KP_6 && Key::KP_7 == SDLK_KP_7 &&
                  Key::KP_8 == SDLK_KP_8 && Key::KP_9 == SDLK_KP_9 && Key::KP_PERIOD == SDLK_KP_PERIOD,
              "keypad keys");
static_assert(Key::LCTRL == SDLK_LCTRL && Key::LSHIFT == SDLK_LSHIFT && Key::LALT == SDLK_LALT &&
                  Key::RCTRL == SDLK_RCTRL && Key::RSHIFT == SDLK_RSHIFT && Key::RALT == SDLK_RALT,
              "modifier keys");
// MOD_SHIFT, MOD_CTRL and MOD_ALT each combine the left and right bit, so test them with a bitwise
// and; comparing for equality would demand both keys at once.
static_assert(Key::MOD_LSHIFT == KMOD_LSHIFT && Key::MOD_RSHIFT == KMOD_RSHIFT &&
                  Key::MOD_LCTRL == KMOD_LCTRL && Key::MOD_RCTRL == KMOD_RCTRL &&
                  Key::MOD_LALT == KMOD_LALT && Key::MOD_RALT == KMOD_RALT && Key::MOD_SHIFT == KMOD_SHIFT &&
                  Key::MOD_CTRL == KMOD_CTRL && Key::MOD_ALT == KMOD_ALT,
              "modifier bits");
// These are SDL's mask bits, not its button numbers: the right button is number 3 but has the mask
// 1 << (3 - 1) = 4. A button number from an SDL event has to be shifted like this first.
static_assert(int(MouseButton::LEFT) == SDL_BUTTON_LMASK && int(MouseButton::MIDDLE) == SDL_BUTTON_MMASK &&
                  int(MouseButton::RIGHT) == SDL_BUTTON_RMASK,
              "mouse button bits");

// If the layer is already running, it belongs to someone else and the destructor leaves it alone.
// A failed start is only logged, and the key functions work without it.
Input::Input(Log& log) : console(log), ownsJoystickLayer(false)
{
    // The game-controller layer brings the joystick layer with it, and with it
    // the database that gives known pads one layout.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        console.printLine("...Starting joypad sub-system");
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
            ownsJoystickLayer = true;
            // Pads are read by their state; their own events would only be
            // doubles of the joystick's in the queue.
            SDL_GameControllerEventState(SDL_IGNORE);
        } else {
            console.printLine("...Unable to initialize joypad sub-system");
        }
    }
}

Input::~Input()
{
    // The controllers go first, while the layer still runs, because their destructors close their
    // handles only then. The second SDL_WasInit check covers a layer that was shut down elsewhere
    // in the meantime.
    joypads.clear();
    if (ownsJoystickLayer && SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void Input::setPressed(int code, bool pressed)
{
    // The codes form a set, so a repeated press changes nothing and one release is enough to clear
    // it. Releasing a key that was not recorded does nothing.
    if (pressed) {
        pressedKeys.insert(code);
    } else {
        pressedKeys.erase(code);
    }
}

bool Input::isPressed(int code) const
{
    return pressedKeys.count(code) != 0;
}

Joystick Input::openJoystick(int deviceIndex)
{
    SDL_Joystick* joystick = SDL_JoystickOpen(deviceIndex);
    if (joystick == nullptr || SDL_JoystickGetAttached(joystick) != SDL_TRUE) {
        console.printLine("Joy attached, but has been detached again -> skipping.");
        // A device can be opened and yet be gone already; its handle still holds a reference that
        // has to be given back. The caller gets null in both cases and must not pass it to
        // joyAttached.
        if (joystick != nullptr) {
            SDL_JoystickClose(joystick);
        }
        return nullptr;
    }
    return joystick;
}

void Input::joyAttached(Joystick joystick)
{
    console.printLine(Format("Joy attached {0}") << SDL_JoystickInstanceID(joystick));
    const GameController::Guid guid = GameController::readGuid(joystick);

    for (GameController& controller : joypads) {
        // Pads of the same model can share a GUID, so an open controller is passed over: its
        // handle is still in use. With two such pads of which the first is unplugged, a new one
        // takes the first place. Among several closed matches the earliest wins.
        if (!controller.isOpen() && controller.getGUID() == guid) {
            controller.reset(joystick);
            console.printLine(Format("reattaching {0}") << controller.getName());
            return;
        }
    }
    // Built in place from the handle, which it then owns, since a GameController cannot be copied.
    joypads.emplace_back(joystick);
}

void Input::joyDetached(std::int32_t instanceId)
{
    console.printLine(Format("Joy detached {0}") << instanceId);
    for (GameController& controller : joypads) {
        // Compares SDL's instance id, which identifies one connection, not the device index that
        // openJoystick takes. An id that matches no controller, such as that of a device skipped
        // on opening, changes nothing.
        if (controller.getInstanceID() == instanceId) {
            console.printLine(Format("closing joy {0}") << instanceId);
            controller.close();
            return;
        }
    }
}

} // namespace Korvo
