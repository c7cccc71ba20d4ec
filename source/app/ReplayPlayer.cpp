/*
 * Builds a playback from a file or a replay in memory and puts it on the screen stack, at once or,
 * while the stack is empty, when showPending finds a screen there.
 */
#include "app/ReplayPlayer.h"

#include "base/Exception.h"
#include "base/Format.h"
#include "console/Console.h"
#include "match/Replay.h"
#include "match/ReplayGame.h"
#include "platform/AppService.h"
#include "view/WorldRenderer.h"

namespace Korvo {

ReplayPlayer::ReplayPlayer(const AppService& appService, const GameResources& gameResources)
    : service(appService), resources(gameResources)
{
}

// Defined here because destroying the owned ReplayGame needs its full type, which the header only
// declares.
ReplayPlayer::~ReplayPlayer() = default;

bool ReplayPlayer::playFile(const std::string& path)
{
    try {
        return play(Replay::load(path));
    } catch (const Exception& error) {
        service.console.printLine(Format("Cannot play the replay: {0}") << error.getMessage());
        return false;
    }
}

bool ReplayPlayer::play(const Replay& replay)
{
    // One playback at a time: the one on the stack must not go away under it.
    if (current != nullptr && (current->isCurrent() || pending)) {
        service.console.printLine("A replay is playing already");
        return false;
    }
    // The finished playback is freed before the next is built, so after a failed build there is
    // none.
    current.reset();
    try {
        current = std::make_unique<ReplayGame>(service, resources, replay);
    } catch (const Exception& error) {
        service.console.printLine(Format("Cannot play the replay: {0}") << error.getMessage());
        return false;
    }
    if (drawOn != nullptr) {
        Game& game = current->getGame();
        game.setMatchRenderer(std::make_unique<WorldRenderer>(*drawOn, service.font, service.video, game));
    }
    // With no screen on the stack the playback waits, and play refuses another one until
    // showPending has pushed it.
    pending = Context::isEmpty();
    if (!pending) {
        Context::push(*current);
    }
    return true;
}

void ReplayPlayer::showPending()
{
    if (pending && current != nullptr && !Context::isEmpty()) {
        pending = false;
        Context::push(*current);
    }
}

} // namespace Korvo
