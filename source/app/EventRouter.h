#pragma once

#include "platform/Event.h"

#include <cstdint>
#include <functional>

namespace Korvo {

class Console;
class Context;
class Input;
class PlayerControlsManager;

// Takes the platform's events off its queue, turns them into the program's
// event objects and hands them on: to the console while it is shown, to the
// current screen otherwise. Key states and controllers are recorded on the way.
class EventRouter
{
public:
    // Switches the platform's text input on and off.
    struct TextInput
    {
        std::function<void()> start;
        std::function<void()> stop;
    };

    EventRouter(Console& log, Input& devices, PlayerControlsManager& controlSets, TextInput textSwitch);

    EventRouter(const EventRouter&) = delete;
    EventRouter& operator=(const EventRouter&) = delete;

    // The screen that types nothing itself, so that text input stops when the
    // console closes over it; null while there is none.
    void setGame(const Context* gameScreen) { game = gameScreen; }

    // Drains the platform's queue into context; screenHeight turns the
    // platform's mouse rows into rows counted from the bottom. Returns true
    // when the system asked the program to quit.
    bool processEvents(Context& context, int screenHeight);

    void keyEvent(Context& context, const KeyPressEvent& event);
    void textInputEvent(Context& context, const TextInputEvent& event);
    void mouseButtonEvent(Context& context, const MouseButtonEvent& event);
    void mouseMotionEvent(Context& context, const MouseMotionEvent& event);
    void mouseWheelEvent(Context& context, const MouseWheelEvent& event);
    // A controller was plugged in at this device index of the platform.
    void joyDeviceAddedEvent(Context& context, int deviceIndex);
    void joyDeviceRemovedEvent(Context& context, std::int32_t instanceId);

private:
    Console& console;
    Input& input;
    PlayerControlsManager& controlsManager;
    TextInput textInput;
    const Context* game;
};

} // namespace Korvo
