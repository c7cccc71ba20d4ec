#pragma once

#include "platform/Event.h"

#include <array>
#include <cstdint>
#include <string>

namespace Korvo {

// One physical game controller. The object outlives unplugging: close() marks
// it closed, reset() takes the device again when the same controller (same
// GUID) comes back, so its control set and player assignments survive.
class GameController
{
public:
    using Guid = std::array<std::uint8_t, 16>;

    // Takes ownership of an opened device.
    explicit GameController(Joystick device);
    virtual ~GameController();

    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;

    // The GUID the platform reports for an opened device.
    static Guid readGuid(Joystick device);

    const Guid& getGUID() const { return guid; }
    std::int32_t getInstanceID() const { return instanceId; }
    const std::string& getName() const { return name; }
    bool isOpen() const { return open; }

    // Axis value in -32768..32767; 0 while closed.
    std::int16_t getAxis(int axis) const;
    // False while closed.
    bool isPressed(int button) const;

    void close();
    // Takes a newly opened device for this controller; GUID and name are kept.
    void reset(Joystick device);

private:
    void release();

    bool open;
    Joystick joystick;
    std::int32_t instanceId;
    Guid guid;
    std::string name;
};

} // namespace Korvo
