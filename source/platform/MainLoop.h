#pragma once

#include <functional>

namespace Korvo {

class Context;

// The loop over the screen stack, apart from what a pass does, so that its
// order of pushes, pops and passes can be followed without a window.
class MainLoop
{
public:
    // Pushes bottom and runs passes until the stack is empty. Each pass first
    // asks quitRequested: when it says yes, every screen is popped in turn and
    // the loop ends. Otherwise pass runs for the top screen (events, render,
    // updates), and a screen that closed itself during it is popped.
    static void run(Context& bottom, const std::function<bool()>& quitRequested,
                    const std::function<void(Context&)>& pass);
};

} // namespace Korvo
