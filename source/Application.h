#pragma once

#include "AppService.h"
#include "EventRouter.h"
#include "Font.h"
#include "Game.h"
#include "GameResources.h"
#include "GameSettings.h"
#include "Input.h"
#include "PlainScreen.h"
#include "PlayerControlsManager.h"
#include "Sound.h"
#include "TextureManager.h"
#include "Video.h"
#include "console/Console.h"
#include "script/ScriptContext.h"
#include "script/ScriptManager.h"

namespace Korvo {

class Context;

// The one program object: owns every long-lived service, starts them up in a
// fixed order, runs the main loop over the screens until none is left, and
// shuts everything down again.
class Application
{
public:
    static constexpr const char* NAME = "Korvo";
    static constexpr const char* VERSION = "5.5.0";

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
    // The menu comes here, before the game; until then a plain screen is the
    // bottom of the screen stack.
    Game game;
    PlainScreen bottomScreen;
    EventRouter router;
    bool requestClose;
};

} // namespace Korvo
