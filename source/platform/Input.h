#pragma once

#include "platform/Event.h"
#include "platform/GameController.h"

#include <cstdint>
#include <deque>
#include <unordered_set>

namespace Korvo {

class Log;

// The state of the input devices: the keys held now and every game controller
// seen since start-up. Controllers are never removed from the list, so
// references to them (and the control sets built on them) stay valid.
class Input
{
public:
    // Starts the platform's joystick layer unless it already runs; without it
    // the program simply has no game controllers.
    explicit Input(Log& log);
    ~Input();

    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    void setPressed(int code, bool pressed);
    bool isPressed(int code) const;

    // Opens the device of a controller-added event. Returns null, after saying
    // so, when the device has vanished again in the meantime.
    Joystick openJoystick(int deviceIndex);
    // Takes an opened device: back into the entry of an unplugged controller
    // with the same GUID, or into a new entry at the end.
    void joyAttached(Joystick joystick);
    // Closes the controller with this instance id; it keeps its entry.
    void joyDetached(std::int32_t instanceId);

    const std::deque<GameController>& getJoypads() const { return joypads; }

private:
    std::unordered_set<int> pressedKeys;
    std::deque<GameController> joypads;
    Log& console;
    bool ownsJoystickLayer;
};

} // namespace Korvo
