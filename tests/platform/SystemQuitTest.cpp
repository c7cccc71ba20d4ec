/*
 * Checks the two ways a quit request arrives: a signal, which raises a flag that stays up until
 * cleared, and an SDL event, which is judged on its own by type and window event.
 */
#include "platform/SystemQuit.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>
#include <string>
#include <vector>

using Korvo::SystemQuit;

// A signal only sets the flag: the process lives on to close its screens.
TEST(SystemQuitTest, TermAndInterruptOnlyRaiseTheFlag)
{
    SystemQuit::installSignalHandlers();
    for (int number : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(number);
        // The flag belongs to the whole process: without this, the SIGINT round would pass on what
        // SIGTERM left behind.
        SystemQuit::clearSignal();
        ASSERT_FALSE(SystemQuit::requested());
        ASSERT_EQ(std::raise(number), 0);
        EXPECT_TRUE(SystemQuit::signalled());
        EXPECT_TRUE(SystemQuit::requested());
    }
    // Lowered again so that later tests in the same process do not see a quit request.
    SystemQuit::clearSignal();
}

TEST(SystemQuitTest, TheQuitRequestAndTheWindowsCloseEndTheProgramOtherWindowEventsDoNot)
{
    struct Case
    {
        std::string name;
        Uint32 type;
        Uint8 windowEvent;
        bool quits;
    };
    const std::vector<Case> cases = {
        {"quit", SDL_QUIT, 0, true},
        {"close", SDL_WINDOWEVENT, SDL_WINDOWEVENT_CLOSE, true},
        {"hidden", SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN, false},
        {"focus lost", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, false},
        {"key", SDL_KEYDOWN, 0, false},
        // No window is watched: a window system event says nothing.
        {"window system", SDL_SYSWMEVENT, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Event event;
        // SDL_Event is a union, so the members not set below would otherwise hold leftover bytes.
        SDL_zero(event);
        event.type = c.type;
        event.window.event = c.windowEvent;
        EXPECT_EQ(SystemQuit::isQuitEvent(event), c.quits);
    }
}
