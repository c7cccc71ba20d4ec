#include "app/Application.h"

#include "base/Version.h"
#include "lua/Lua.h"
#include "lua/LuaScriptLoader.h"
#include "view/WorldRenderer.h"

#include "app/ConsoleCommands.h"
#include "base/Exception.h"
#include "base/Format.h"
#include "platform/Context.h"
#include "platform/MainLoop.h"
#include "platform/StepTimer.h"
#include "platform/SystemQuit.h"
#include "platform/X11Watch.h"
#include "world/Weapon.h"

#include <filesystem>

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

namespace Korvo {

namespace {

const int SOUND_CHANNELS = 20;
const char* const FONT_FILE = "data/font.ttf";
const char* const ICON_FILE = "data/korvo_icon.bmp";
const char* const CONFIG_LINE = "exec data/config.script";
const char* const REPLAY_FOLDER = "replays";

std::string versionLine(const char* library, const SDL_version& version)
{
    return Format("{0} version: {1}.{2}.{3}")
           << library << int(version.major) << int(version.minor) << int(version.patch);
}

} // namespace

Application::Application()
    : console(Console::EXPAND_VARIABLES), textureManager(".tga"), input(console), controlsManager(input),
      sound(SOUND_CHANNELS, console), scriptContext{console, sound, settings},
      scriptManager(scriptContext), service{font,  console,         textureManager, video,
                                            input, controlsManager, sound},
      menu(service, eventQueue), game(service, resources, settings), replays(service, resources),
      router(console, input, controlsManager,
             EventRouter::TextInput{[] { SDL_StartTextInput(); }, [] { SDL_StopTextInput(); }}),
      netCommands(console, menu), requestClose(false)
{
    router.setGame(&game);
    // Fifteen bots building their maps in one frame would freeze the screen
    // as a round starts: here every frame is drawn, so they start in slices.
    game.setRoundStartInSlices(true);
}

Application::~Application()
{
    tearDown();
}

void Application::setup(int argc, char** argv)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        KORVO_THROW(VideoException, Format("Unable to set graphics mode: {0}") << SDL_GetError());
    }
    // The platform layer's own handlers post a quit event, which a program
    // stuck outside its event loop never reads; ours set a flag the loop reads
    // before every pass.
    SystemQuit::installSignalHandlers();
    if (TTF_Init() != 0) {
        KORVO_THROW(FontException, Format("Unable to initialize font subsystem: {0}") << TTF_GetError());
    }

    console.printLine("\n===Application information===");
    console.printLine(Format("{0} version: {1}") << NAME << VERSION);
    SDL_version sdlVersion;
    SDL_GetVersion(&sdlVersion);
    console.printLine(versionLine("SDL", sdlVersion));
    console.printLine(versionLine("SDL_mixer", *Mix_Linked_Version()));
    console.printLine(versionLine("SDL_ttf", *TTF_Linked_Version()));
    console.printLine(Format("Lua version: {0}") << Script::Lua::version());

    Console::registerBasicCommands(console);
    ConsoleCommands::registerCommands(console, service, menu, settings);
    netCommands.setGame(game);
    netCommands.registerCommands();
    ConsoleCommands::registerReplayCommands(console, game, replays);
    // The recordings go beside the persons file, which the player knows to keep.
    game.setReplayFolder((std::filesystem::path(Menu::PERSONS_FILE).parent_path() / REPLAY_FOLDER).string());
    game.setWatchAgain([this](const Replay& replay) { replays.play(replay); });

    console.printLine("\n===Font initialization===");
    font.load(FONT_FILE, console);

    video.initialize(NAME, ICON_FILE, console);
    game.setMatchRenderer(std::make_unique<WorldRenderer>(*video.getRenderer(), font, video, game));
    replays.setRenderer(video.getRenderer());

    resources.load(service);
    menu.setGame(game);
    router.setGame(&game);
    for (const Weapon& weapon : Weapon::values()) {
        settings.enableWeapon(weapon, true);
    }
    scriptManager.addLoader(std::make_unique<Script::LuaScriptLoader>(scriptManager.getContext()));
    menu.setScriptManager(scriptManager);
    menu.initialize();

    console.printLine("\n===Config===");
    console.exec(CONFIG_LINE);
    for (int i = 1; i < argc; ++i) {
        try {
            console.exec(argv[i]);
        } catch (const Exception& error) {
            // Say which argument it was, as a script's errors say which line.
            throw ConsoleException(error.getFile(), error.getLine(),
                                   (Format("command line, argument {0}: ") << i).str() + error.getMessage());
        }
    }
}

void Application::run()
{
    MainLoop::run(
        menu, [this] { return requestClose || SystemQuit::requested(); },
        [this](Context& context) {
            replays.showPending();
            processEvents(context);
            netCommands.service();
            syncUpdateAndRender(context);
        });
}

void Application::tearDown()
{
    // Textures need the context, and the window, context and audio device
    // must go before the platform layer they belong to.
    textureManager.disposeAll();
    font.dispose();
    sound.shutdown();
    video.shutdown();
    TTF_Quit();
    // Without its server the platform layer's shutdown would wait for ever
    // on windows that are gone; the process ends with them all the same.
    if (!X11Watch::isConnectionLost()) {
        SDL_Quit();
    }
}

void Application::processEvents(Context& context)
{
    if (router.processEvents(context, video.getScreen().clientHeight)) {
        requestClose = true;
    }
}

void Application::syncUpdateAndRender(Context& context)
{
    // One clock for the whole run, whichever screen is current.
    static StepTimer timer;

    context.render();
    video.screenUpdate(ConsoleOverlay(console, font));
    timer.advance(SDL_GetTicks(), [&context](float elapsedTime) { context.update(elapsedTime); });
}

} // namespace Korvo
