#include "platform/GameController.h"

#include <SDL.h>

#include <cstring>
#include <type_traits>

namespace Korvo {

static_assert(std::is_same<Joystick, SDL_Joystick*>::value, "Joystick must be the platform's handle");

GameController::GameController(Joystick device)
    : open(SDL_JoystickGetAttached(device) == SDL_TRUE), joystick(device),
      instanceId(SDL_JoystickInstanceID(device)), guid(readGuid(device)), name("<unknown>")
{
    if (const char* deviceName = SDL_JoystickName(device)) {
        name = deviceName;
    }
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
    return open ? SDL_JoystickGetAxis(joystick, axis) : 0;
}

bool GameController::isPressed(int button) const
{
    return open && SDL_JoystickGetButton(joystick, button) != 0;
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
}

void GameController::release()
{
    // Shutting the joystick layer down closes every device itself; a handle
    // closed again after that would be a dangling pointer.
    if (joystick != nullptr && SDL_WasInit(SDL_INIT_JOYSTICK) != 0) {
        SDL_JoystickClose(joystick);
    }
    joystick = nullptr;
}

} // namespace Korvo
