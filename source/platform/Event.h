#pragma once

#include <cstdint>
#include <string>

// The platform's joystick type, declared here so that game code can pass
// controller handles around without seeing the platform headers.
struct _SDL_Joystick;

namespace Korvo {

using Joystick = _SDL_Joystick*;

// The program's own system events. The main loop builds them from the
// platform's events and hands them to the current screen by const reference.
class SysEvent
{
public:
    virtual ~SysEvent() = default;
};

class KeyPressEvent : public SysEvent
{
public:
    KeyPressEvent(std::int32_t keyCode, bool keyReleased, std::uint16_t keyModifiers)
        : code(keyCode), released(keyReleased), modifiers(keyModifiers)
    {
    }

    // Virtual key code, see Key.h.
    std::int32_t code;
    bool released;
    // Modifier mask at the time of the event, see Key.h.
    std::uint16_t modifiers;
};

class TextInputEvent : public SysEvent
{
public:
    explicit TextInputEvent(const std::string& typed) : text(typed) {}

    // UTF-8 bytes as typed.
    std::string text;
};

enum class MouseButton
{
    NONE = 0,
    LEFT = 1,
    MIDDLE = 2,
    RIGHT = 4
};

// Positions are window pixels with y counted upwards from the bottom edge,
// the same orientation as the 2D drawing mode.
class MouseEvent : public SysEvent
{
public:
    MouseEvent(std::int32_t posX, std::int32_t posY) : x(posX), y(posY) {}

    std::int32_t x;
    std::int32_t y;
};

class MouseButtonEvent : public MouseEvent
{
public:
    MouseButtonEvent(std::int32_t posX, std::int32_t posY, MouseButton which, bool wasReleased, bool isDouble)
        : MouseEvent(posX, posY), button(which), released(wasReleased), doubleClick(isDouble)
    {
    }

    MouseButton button;
    bool released;
    bool doubleClick;
};

class MouseMotionEvent : public MouseEvent
{
public:
    MouseMotionEvent(std::int32_t posX, std::int32_t posY, std::int32_t relX, std::int32_t relY,
                     std::uint32_t buttons)
        : MouseEvent(posX, posY), xrel(relX), yrel(relY), buttonState(buttons)
    {
    }

    // Relative motion as the platform reports it: yrel is positive downwards.
    std::int32_t xrel;
    std::int32_t yrel;
    // Mask of held buttons; the bits match the MouseButton values.
    std::uint32_t buttonState;
};

class MouseWheelEvent : public MouseEvent
{
public:
    MouseWheelEvent(std::int32_t posX, std::int32_t posY, std::int32_t stepsX, std::int32_t stepsY)
        : MouseEvent(posX, posY), amountX(stepsX), amountY(stepsY)
    {
    }

    std::int32_t amountX;
    std::int32_t amountY;
};

class JoyDeviceAddedEvent : public SysEvent
{
public:
    explicit JoyDeviceAddedEvent(Joystick device) : joystick(device) {}

    // Already opened; owned by the controller list of Input.
    Joystick joystick;
};

class JoyDeviceRemovedEvent : public SysEvent
{
public:
    explicit JoyDeviceRemovedEvent(std::int32_t id) : instanceId(id) {}

    std::int32_t instanceId;
};

} // namespace Korvo
