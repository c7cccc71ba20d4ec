#pragma once

#include "platform/EventQueue.h"

namespace Korvo {

// The event queue of the platform layer.
class PlatformEventQueue : public EventQueue
{
public:
    bool next(Event& event, int timeoutMillis) override;
    void postQuit() override;
    void enableTextInput(bool on) override;
    void showCursor(bool show) override;
};

} // namespace Korvo
