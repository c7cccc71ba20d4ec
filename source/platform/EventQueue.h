#pragma once

#include <cstdint>

namespace Korvo {

// The platform's event queue as a screen sees it that waits for an answer
// outside of the main loop: keys, controllers plugged in and out, and the
// system's request to quit.
class EventQueue
{
public:
    struct Event
    {
        enum class Type
        {
            Key,
            JoyAdded,
            JoyRemoved,
            MouseButton,
            Quit,
            // Anything else; it only counts as "an event was read".
            Other
        };

        Type type = Type::Other;
        // Key events.
        std::int32_t keyCode = 0;
        bool released = false;
        // JoyAdded: the platform's device index; JoyRemoved: the instance id.
        std::int32_t device = 0;
    };

    virtual ~EventQueue() = default;

    // Takes the next event off the queue, waiting for one at most timeoutMillis
    // (0: only what is pending). False when none came.
    virtual bool next(Event& event, int timeoutMillis) = 0;
    // Puts a quit request back, so that the main loop sees it once the wait is over.
    virtual void postQuit() = 0;

    // The platform's switches that go with the screen shown: typed text
    // arriving as text events, and the mouse cursor.
    virtual void enableTextInput(bool on) = 0;
    virtual void showCursor(bool show) = 0;
};

} // namespace Korvo
