#pragma once

#include <memory>
#include <string>

namespace Korvo {

struct AppService;
class GameResources;
class Replay;
class ReplayGame;
class Renderer;

// Starts the playback of recorded rounds: the console's "replay FILE" and
// the end phase's "watch again". The playback becomes the top screen and
// returns to whatever was there before when it ends.
class ReplayPlayer
{
public:
    ReplayPlayer(const AppService& appService, const GameResources& gameResources);
    ~ReplayPlayer();

    // Without a renderer (before the window opens) nothing is drawn.
    void setRenderer(Renderer* renderer) { drawOn = renderer; }

    // A file that cannot be played is refused on the console; false then.
    bool playFile(const std::string& path);
    bool play(const Replay& replay);
    // A replay asked for before the main loop runs (on the command line)
    // waits for the menu to be on the stack; this puts it on top.
    void showPending();
    // The playback on screen or waiting to become so; null when none.
    const ReplayGame* getCurrent() const { return current.get(); }

private:
    const AppService& service;
    const GameResources& resources;
    Renderer* drawOn = nullptr;
    std::unique_ptr<ReplayGame> current;
    bool pending = false;
};

} // namespace Korvo
