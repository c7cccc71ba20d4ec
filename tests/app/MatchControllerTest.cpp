/*
 * Plays a real round in which a virtual joystick steers player 0 all the way from SDL events,
 * through the EventRouter and the control sets, to the position of the fighter's collider. Each
 * phase sets the stick, runs the match for a fixed time and measures the distance covered. Device
 * changes take effect only once routeEvents has been called, so each plugging or unplugging is
 * followed by it.
 */
#include "app/EventRouter.h"
#include "match/Game.h"
#include "match/Round.h"
#include "match/modes/DeathMatch.h"
#include "people/PlayerControlsManager.h"
#include "support/MatchFixture.h"
#include "support/VirtualJoystick.h"
#include "world/Player.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::MatchFixture;
using Korvo::Testing::VirtualJoystick;

namespace {

// Each row is 30 columns wide, so towardsRoom() takes 15 as the middle.
const std::vector<std::string> FLOOR = {
    "##############################", "#............................#", "#............................#",
    "#............................#", "#............................#", "##############################",
};

float xOf(MatchFixture& match)
{
    return match.player(0).getCollider().getPosition().x;
}

} // namespace

// A controller pulled out mid-round while its stick is pushed: the round goes
// on, the fighter stops instead of running on, and the same controller
// plugged back in steers him again, through the events the main loop routes.
TEST(MatchControllerTest, AControllerUnpluggedAndPluggedBackMidRoundSteersAgain)
{
    MatchFixture match(2);
    EventRouter router(match.getConsole(), match.getInput(), match.getControlsManager(),
                       EventRouter::TextInput{[] {}, [] {}});
    router.setGame(&match.getGame());
    // Must come before the pad is created, or its attach event would be thrown away too.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    const auto routeEvents = [&] { router.processEvents(match.getGame(), MatchFixture::SCREEN_HEIGHT); };

    auto pad = std::make_unique<VirtualJoystick>("Round Pad", 0x1234, 0x0042);
    routeEvents();
    PlayerControlsManager& sets = match.getControlsManager();
    ASSERT_EQ(sets.getNumAvailable(), 8);
    match.useControls(0, sets.get(7));
    DeathMatch mode;
    match.start(mode, {match.addLevel("floor", FLOOR)});
    // Kept only to compare later: the same pointer means the round was not replaced.
    const Round* round = match.getGame().getRound();
    match.runFor(1.0f);

    const auto push = [&](Sint16 value) {
        // Looked up on each call, because the pad plugged in later is a different device with its
        // own instance id.
        SDL_Joystick* handle = SDL_JoystickFromInstanceID(pad->getInstanceId());
        ASSERT_NE(handle, nullptr);
        VirtualJoystick::setAxis(handle, 0, value);
    };
    const auto moved = [&](float seconds) {
        const float before = xOf(match);
        match.runFor(seconds);
        return xOf(match) - before;
    };
    // Towards the wider side of the floor, wherever the fighter was put.
    const auto towardsRoom = [&] { return xOf(match) > FLOOR.front().size() / 2.0f ? -1.0f : 1.0f; };
    // At x 20 the direction is -1 and the stick goes to -30000. Multiplying the distance by the
    // direction makes it positive for either side.
    float direction = towardsRoom();
    push(Sint16(direction * 30000));
    EXPECT_GT(direction * moved(0.5f), 0.3f) << "the stick does not steer";

    pad->unplug();
    routeEvents();
    match.runFor(0.5f); // the fighter slows down
    EXPECT_NEAR(moved(1.0f), 0.0f, 0.01f) << "the fighter runs on without his controller";
    EXPECT_EQ(match.getGame().getRound(), round);
    EXPECT_FALSE(match.getGame().isClosed());

    // Name and ids are the same as before, so the controller can be matched to its old control set
    // instead of adding a ninth.
    pad = std::make_unique<VirtualJoystick>("Round Pad", 0x1234, 0x0042);
    routeEvents();
    EXPECT_EQ(sets.getNumAvailable(), 8) << "the controller came back as a new control set";
    EXPECT_NE(match.log().find("reattaching Round Pad\n"), std::string::npos) << match.log();
    direction = towardsRoom();
    push(Sint16(direction * 30000));
    EXPECT_GT(direction * moved(0.5f), 0.3f) << "the controller plugged back does not steer";
    EXPECT_EQ(match.getGame().getRound(), round);
}
