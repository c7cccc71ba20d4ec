#include "platform/GameController.h"

#include <SDL.h>

#include <cstring>
#include <type_traits>

namespace Korvo {

static_assert(std::is_same<Joystick, SDL_Joystick*>::value, "Joystick must be the platform's handle");
static_assert(SDL_CONTROLLER_AXIS_LEFTX == 0 && SDL_CONTROLLER_AXIS_LEFTY == 1 &&
                  SDL_CONTROLLER_BUTTON_A == 0 && SDL_CONTROLLER_BUTTON_B == 1 &&
                  SDL_CONTROLLER_BUTTON_X == 2 && SDL_CONTROLLER_BUTTON_Y == 3,
              "a known pad's axes and buttons are numbered as the database numbers them");

namespace {

const Sint16 FULL_DEFLECTION = 32767;

// A d-pad is all or nothing: pressed, it pushes its axis to the end and wins
// over the stick.
Sint16 withDpad(SDL_GameController* pad, Sint16 stick, SDL_GameControllerButton minus,
                SDL_GameControllerButton plus)
{
    if (SDL_GameControllerGetButton(pad, minus) != 0) {
        return Sint16(-FULL_DEFLECTION);
    }
    if (SDL_GameControllerGetButton(pad, plus) != 0) {
        return FULL_DEFLECTION;
    }
    return stick;
}

} // namespace

GameController::GameController(Joystick device)
    : open(SDL_JoystickGetAttached(device) == SDL_TRUE), joystick(device),
      instanceId(SDL_JoystickInstanceID(device)), guid(readGuid(device)), name("<unknown>")
{
    if (const char* deviceName = SDL_JoystickName(device)) {
        name = deviceName;
    }
    openKnownLayout();
}

GameController::Guid GameController::readGuid(Joystick device)
{
    const SDL_JoystickGUID platformGuid = SDL_JoystickGetGUID(device);
    static_assert(sizeof(platformGuid.data) == sizeof(Guid), "GUIDs have 16 bytes");
    Guid result;
    std::memcpy(result.data(), platformGuid.data, result.size());
    return result;
}

GameController::~GameController()
{
    release();
}

std::int16_t GameController::getAxis(int axis) const
{
    if (!open) {
        return 0;
    }
    if (pad == nullptr) {
        return SDL_JoystickGetAxis(joystick, axis);
    }
    const Sint16 value = SDL_GameControllerGetAxis(pad, SDL_GameControllerAxis(axis));
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        return withDpad(pad, value, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    case SDL_CONTROLLER_AXIS_LEFTY:
        return withDpad(pad, value, SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    default:
        return value;
    }
}

bool GameController::isPressed(int button) const
{
    if (!open) {
        return false;
    }
    if (pad == nullptr) {
        return SDL_JoystickGetButton(joystick, button) != 0;
    }
    return SDL_GameControllerGetButton(pad, SDL_GameControllerButton(button)) != 0;
}

void GameController::close()
{
    open = false;
    release();
}

void GameController::reset(Joystick device)
{
    // Opening a device that is still open hands out the same pointer with one
    // more reference, so dropping the old one is right in either case.
    release();
    joystick = device;
    open = SDL_JoystickGetAttached(device) == SDL_TRUE;
    instanceId = SDL_JoystickInstanceID(device);
    openKnownLayout();
}

void GameController::openKnownLayout()
{
    if (!open || SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        return;
    }
    // The database is asked by device index; the handle only has its instance.
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (SDL_JoystickGetDeviceInstanceID(index) == instanceId) {
            if (SDL_IsGameController(index) == SDL_TRUE) {
                pad = SDL_GameControllerOpen(index);
            }
            return;
        }
    }
}

void GameController::release()
{
    // Shutting the joystick layer down closes every device itself; a handle
    // closed again after that would be a dangling pointer.
    if (pad != nullptr && SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) {
        SDL_GameControllerClose(pad);
    }
    pad = nullptr;
    if (joystick != nullptr && SDL_WasInit(SDL_INIT_JOYSTICK) != 0) {
        SDL_JoystickClose(joystick);
    }
    joystick = nullptr;
}

} // namespace Korvo
