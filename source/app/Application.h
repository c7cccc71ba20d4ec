#pragma once

#include "app/EventRouter.h"
#include "app/NetCommands.h"
#include "app/ReplayPlayer.h"
#include "console/Console.h"
#include "match/Game.h"
#include "menu/Menu.h"
#include "people/PlayerControlsManager.h"
#include "platform/AppService.h"
#include "platform/Font.h"
#include "platform/Input.h"
#include "platform/PlatformEventQueue.h"
#include "platform/Sound.h"
#include "platform/TextureManager.h"
#include "platform/Video.h"
#include "script/ScriptContext.h"
#include "script/ScriptManager.h"
#include "world/GameResources.h"
#include "world/GameSettings.h"

namespace Korvo {

class Context;

// The one program object: owns every long-lived service, starts them up in a
// fixed order, runs the main loop over the screens until none is left, and
// shuts everything down again.
class Application
{
public:
    static constexpr const char* NAME = "Korvo";

    Application();
    // Tears down once more (harmless when done already), then the members go
    // in reverse order.
    ~Application();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Starts the video and TrueType layers, opens the window and runs the
    // configuration script, then every argument after the program name as one
    // console line.
    void setup(int argc, char** argv);
    // The main loop: until the last screen is popped or the system asks to quit.
    void run();
    // Releases textures and font, the sound and the window, then shuts the
    // TrueType and platform layers down.
    void tearDown();

    // One pass: the whole event queue into context, then one frame and the
    // update steps due.
    void processEvents(Context& context);
    void syncUpdateAndRender(Context& context);

    const Console& getConsole() const { return console; }
    // The menu loads the person profiles' scripts through it.
    Script::ScriptManager& getScriptManager() { return scriptManager; }

private:
    // Declaration order is construction order.
    Font font;
    Console console;
    TextureManager textureManager;
    Video video;
    Input input;
    PlayerControlsManager controlsManager;
    Sound sound;
    GameSettings settings;
    GameResources resources;
    Script::ScriptContext scriptContext;
    Script::ScriptManager scriptManager;
    AppService service;
    // What the menu reads while it waits for an answer.
    PlatformEventQueue eventQueue;
    // The bottom screen, and the match it starts.
    Menu menu;
    Game game;
    // After the game: it plays back the rounds the game recorded.
    ReplayPlayer replays;
    EventRouter router;
    NetCommands netCommands;
    bool requestClose;
};

} // namespace Korvo
