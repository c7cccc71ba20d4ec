#pragma once

#include "platform/Event.h"

#include <array>
#include <cstdint>
#include <string>

// The platform's game-controller type, declared here like its joystick.
struct _SDL_GameController;

namespace Korvo {

// One physical game controller. The object outlives unplugging: close() marks
// it closed, reset() takes the device again when the same controller (same
// GUID) comes back, so its control set and player assignments survive.
//
// A pad the platform's game-controller database knows is read through that
// layout, whatever its own numbering: axes 0 and 1 are the left stick's x and
// y (the d-pad pushes them to the end), buttons 0 to 3 are A, B, X and Y. Any
// other pad gives its own axes and buttons.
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
    // Whether the database's layout is read (see above) rather than the raw device.
    bool hasKnownLayout() const { return pad != nullptr; }

    // Axis value in -32768..32767; 0 while closed.
    std::int16_t getAxis(int axis) const;
    // False while closed.
    bool isPressed(int button) const;

    void close();
    // Takes a newly opened device for this controller; GUID and name are kept.
    void reset(Joystick device);

private:
    void release();
    // Opens the layout of the database for the current device when it knows one.
    void openKnownLayout();

    bool open;
    Joystick joystick;
    std::int32_t instanceId;
    Guid guid;
    std::string name;
    // The database's view of the device; null for a pad it does not know.
    _SDL_GameController* pad = nullptr;
};

} // namespace Korvo
