// Entry function: everything else lives in the library.
#include "app/Application.h"
#include "platform/ErrorReport.h"

#include <SDL.h>

#include <exception>

// Called by SDL's start-up shim where the platform has one.
int SDL_main(int argc, char* argv[])
{
    try {
        Korvo::Application application;
        application.setup(argc, argv);
        application.run();
        application.tearDown();
    } catch (...) {
        // The application, with its window and subsystems, is gone by now.
        Korvo::ErrorReport::report(std::current_exception());
        return 1;
    }
    return 0;
}

#ifndef main
// Without a shim (as on Linux) the C runtime's entry hands over directly.
int main(int argc, char* argv[])
{
    return SDL_main(argc, argv);
}
#endif
