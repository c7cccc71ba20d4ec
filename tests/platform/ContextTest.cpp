/*
 * Tests the stack of screens and the main loop that serves the one on top. The recording screens
 * write each beforeStart and beforeClose, with the name of the other screen involved, into a
 * shared log, and the loop tests add a line for each pass. Comparing the whole log therefore fixes
 * the order of events as well as their number. The stack is reached through static functions and
 * outlives a single test, so the fixture empties it at the end.
 */
#include "platform/Context.h"
#include "platform/MainLoop.h"
#include "support/RecordingContext.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::RecordingContext;

namespace {

using Log = std::vector<std::string>;

class ContextTest : public ::testing::Test
{
protected:
    // The destructor's body runs before the members are destroyed, so the screens popped here can
    // still be told and can still write to the log.
    ~ContextTest() override
    {
        while (!Context::isEmpty()) {
            Context::pop();
        }
    }

    // Declared ahead of the screens that write to it, so it is built before them and destroyed
    // after them.
    Log log;
    RecordingContext menu{"menu", log};
    RecordingContext game{"game", log};
};

} // namespace

TEST_F(ContextTest, PushAndPopAnnounceEveryChangeOfTheTop)
{
    EXPECT_TRUE(Context::isEmpty());
    EXPECT_FALSE(menu.isCurrent());

    Context::push(menu);
    Context::push(game);
    EXPECT_TRUE(game.isCurrent());
    EXPECT_FALSE(menu.isCurrent());
    EXPECT_TRUE(Context::getCurrent().is(game));
    EXPECT_FALSE(game.is(menu));

    Context::pop();
    EXPECT_TRUE(menu.isCurrent());
    Context::pop();
    EXPECT_TRUE(Context::isEmpty());
    EXPECT_FALSE(menu.isCurrent());

    // The covered screen is told first, then the new one, and each hears which screen is on the
    // other side. null stands for no screen, at the very first push and the very last pop.
    EXPECT_EQ(log, (Log{"menu.beforeStart(null)", "menu.beforeClose(game)", "game.beforeStart(menu)",
                        "game.beforeClose(menu)", "menu.beforeStart(game)", "menu.beforeClose(null)"}));

    // Nothing left to pop.
    Context::pop();
    // Popping an empty stack is allowed and announces nothing.
    EXPECT_EQ(log.size(), 6u);
}

TEST_F(ContextTest, PushingReopensAClosedScreenAndAScreenThatGoesAwayLeavesTheStack)
{
    game.close();
    EXPECT_TRUE(game.isClosed());
    Context::push(menu);
    Context::push(game);
    EXPECT_FALSE(game.isClosed());

    {
        // Destroyed while still on top and without a pop, so its own destruction has to take it
        // off the stack.
        RecordingContext dialog("dialog", log);
        Context::push(dialog);
        EXPECT_TRUE(dialog.isCurrent());
    }
    EXPECT_TRUE(game.isCurrent());
}

TEST_F(ContextTest, MainLoopClosingTheBottomScreenEndsTheLoop)
{
    int passes = 0;
    // The first callback asks whether to quit, the second performs one pass. Quitting is never
    // requested here, so closing the screen must end the loop.
    MainLoop::run(
        menu, [] { return false; },
        [&](Context& context) {
            // The cast holds because RecordingContext objects are the only screens pushed here.
            log.push_back("pass " + static_cast<RecordingContext&>(context).getName());
            if (++passes == 3) {
                context.close();
            }
        });
    EXPECT_EQ(log, (Log{"menu.beforeStart(null)", "pass menu", "pass menu", "pass menu",
                        "menu.beforeClose(null)"}));
    EXPECT_TRUE(Context::isEmpty());
}

TEST_F(ContextTest, MainLoopServesAPushedScreenFromTheNextPassAndUncoversTheOneBelow)
{
    // Passes by number: 1 is the menu's, 2 and 3 the game's, and 4 the menu's again.
    int passes = 0;
    MainLoop::run(
        menu, [] { return false; },
        [&](Context& context) {
            const std::string name = static_cast<RecordingContext&>(context).getName();
            log.push_back("pass " + name);
            ++passes;
            if (passes == 1) {
                // The menu starts a match while handling a key; the rest of the pass is still the menu's.
                Context::push(game);
                // context still refers to the menu, although the game is already on top of the
                // stack.
                log.push_back("rest of pass " + static_cast<RecordingContext&>(context).getName());
            } else if (passes == 3) {
                context.close(); // escape in the game
            } else if (passes == 4) {
                context.close(); // and in the menu
            }
        });
    EXPECT_EQ(log,
              (Log{"menu.beforeStart(null)", "pass menu", "menu.beforeClose(game)", "game.beforeStart(menu)",
                   "rest of pass menu", "pass game", "pass game", "game.beforeClose(menu)",
                   "menu.beforeStart(game)", "pass menu", "menu.beforeClose(null)"}));
}

TEST_F(ContextTest, MainLoopQuitPopsEveryScreenAfterFinishingThePass)
{
    bool quit = false;
    MainLoop::run(
        menu, [&] { return quit; },
        [&](Context& context) {
            log.push_back("pass " + static_cast<RecordingContext&>(context).getName());
            if (context.is(menu)) {
                Context::push(game);
            } else {
                // Set in the middle of the second pass; the line logged after it shows that the
                // pass runs to its end.
                quit = true;
                log.push_back("still rendering and updating the game");
            }
        });
    // Each pop is announced as usual, so the menu hears beforeStart when the game goes, though it
    // gets no further pass.
    EXPECT_EQ(log, (Log{"menu.beforeStart(null)", "pass menu", "menu.beforeClose(game)",
                        "game.beforeStart(menu)", "pass game", "still rendering and updating the game",
                        "game.beforeClose(menu)", "menu.beforeStart(game)", "menu.beforeClose(null)"}));
    EXPECT_TRUE(Context::isEmpty());
}
