#pragma once

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace Korvo::Testing {

// A controller made up by the platform's virtual joystick driver, so that
// hot-plugging can be tested without hardware. The joystick layer must run.
class VirtualJoystick
{
public:
    // The driver gives a device of the game-controller type a layout of its
    // own (buttons 0-3 A, B, X, Y; axes 0 and 1 the left stick); a device of
    // the unknown type has none unless a test adds a mapping for its GUID.
    struct Layout
    {
        SDL_JoystickType type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        Uint16 axes = 2;
        Uint16 buttons = 4;
    };

    VirtualJoystick(const std::string& deviceName, Uint16 vendor, Uint16 product)
        : VirtualJoystick(deviceName, vendor, product, Layout())
    {
    }

    VirtualJoystick(const std::string& deviceName, Uint16 vendor, Uint16 product, const Layout& layout)
        : name(deviceName)
    {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = Uint16(layout.type);
        desc.naxes = layout.axes;
        desc.nbuttons = layout.buttons;
        desc.vendor_id = vendor;
        desc.product_id = product;
        desc.name = name.c_str();
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0) {
            throw std::runtime_error(SDL_GetError());
        }
        instanceId = SDL_JoystickGetDeviceInstanceID(index);
    }

    ~VirtualJoystick() { unplug(); }

    VirtualJoystick(const VirtualJoystick&) = delete;
    VirtualJoystick& operator=(const VirtualJoystick&) = delete;

    // Current device index, or -1 once unplugged.
    int deviceIndex() const
    {
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == instanceId) {
                return i;
            }
        }
        return -1;
    }

    SDL_JoystickID getInstanceId() const { return instanceId; }

    // The GUID as the game-controller database writes it.
    std::string guidString() const
    {
        char text[33];
        SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(deviceIndex()), text, sizeof text);
        return text;
    }

    void unplug()
    {
        const int index = deviceIndex();
        if (index >= 0) {
            SDL_JoystickDetachVirtual(index);
        }
    }

    // Moves a stick or presses a button of an opened handle of this device.
    static void setAxis(SDL_Joystick* joystick, int axis, Sint16 value)
    {
        SDL_JoystickSetVirtualAxis(joystick, axis, value);
        SDL_JoystickUpdate();
    }
    static void setButton(SDL_Joystick* joystick, int button, bool down)
    {
        SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
        SDL_JoystickUpdate();
    }

private:
    std::string name;
    SDL_JoystickID instanceId = -1;
};

} // namespace Korvo::Testing
