#pragma once

#include "base/math/Math.h"
#include "console/Console.h"
#include "lua/LuaScriptLoader.h"
#include "match/Game.h"
#include "match/modes/DeathMatch.h"
#include "people/Person.h"
#include "people/PersonProfile.h"
#include "people/PlayerControls.h"
#include "people/PlayerControlsManager.h"
#include "people/PlayerSkinColors.h"
#include "people/PlayerSounds.h"
#include "platform/AppService.h"
#include "platform/Font.h"
#include "platform/Input.h"
#include "platform/Sound.h"
#include "platform/TextureManager.h"
#include "platform/Video.h"
#include "script/ScriptContext.h"
#include "script/ScriptManager.h"
#include "support/TempDir.h"
#include "view/WorldRenderer.h"
#include "world/GameResources.h"
#include "world/GameSettings.h"
#include "world/Water.h"
#include "world/Weapon.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <stdlib.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Korvo::Testing {

// A deathmatch in the program's real window: the video layer and the
// full-screen window with its OpenGL renderer, the game's own font and
// resources from a temporary copy of an assembled game directory (its working
// directory meanwhile), and persons "fighter 1", "fighter 2" ... on keyboard
// controls nobody presses. Needs a display; the X server's screen size is the
// window's. Nothing of the copied directory survives it.
class WindowedMatch
{
public:
    // A hall that fits the window exactly (16 by 9 blocks at 16:9) on the coast picture.
    static constexpr const char* HALL =
        R"({"width": 16, "height": 9, "background": "coast.tga", "elevators": [], "blocks": [
1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,
1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,
1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,
1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,
1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,
1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,
1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,
1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,
1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1]})";

    static constexpr float STEP = 1.0f / 90.0f;

    WindowedMatch(const std::string& gameDirectory, std::size_t fighters)
        : WindowedMatch(prepare(gameDirectory))
    {
        video.initialize("Korvo", "data/korvo_icon.bmp", console);
        font.load("data/font.ttf", console);
        resources.load(service);
        for (const Weapon& weapon : Weapon::values()) {
            settings.enableWeapon(weapon, true);
        }
        for (std::size_t i = 0; i < fighters; ++i) {
            persons.emplace_back("fighter " + std::to_string(i + 1));
            const int key = 200000 + static_cast<int>(i) * 10;
            controls.push_back(PlayerControls::keyboardControls("keys " + std::to_string(i + 1), input, key,
                                                                key + 1, key + 2, key + 3, key + 4, key + 5,
                                                                key + 6));
        }
        game = std::make_unique<Game>(service, resources, settings);
        game->setMatchRenderer(std::make_unique<WorldRenderer>(*video.getRenderer(), font, video, *game));
        game->setClock([this] { return clock; });
    }

    ~WindowedMatch()
    {
        game.reset();
        // The water kinds outlive the match; they must not keep its samples.
        Water::initialize({});
    }

    WindowedMatch(const WindowedMatch&) = delete;
    WindowedMatch& operator=(const WindowedMatch&) = delete;

    // Hands every fighter a shipped bot's script, Vilma's and Teodor's in
    // turn, so that the round is played rather than stood through. Called
    // before start.
    void giveBotScripts()
    {
        if (scripts == nullptr) {
            scriptContext =
                std::make_unique<Script::ScriptContext>(Script::ScriptContext{console, sound, settings});
            scripts = std::make_unique<Script::ScriptManager>(*scriptContext);
            scripts->addLoader(std::make_unique<Script::LuaScriptLoader>(scripts->getContext()));
        }
        for (std::size_t i = 0; i < persons.size(); ++i) {
            const char* bot = i % 2 == 0 ? "Vilma" : "Teodor";
            profiles.push_back(
                std::make_unique<PersonProfile>(persons[i].name, file(std::string("profiles/") + bot + "/")));
            profiles.back()->loadScripts(*scripts);
            if (profiles.back()->getScripts().empty()) {
                throw std::runtime_error(std::string("The bot ") + bot + " did not load");
            }
            persons[i].profile = profiles.back().get();
        }
    }

    // The first round of a match on the level (a path of the game directory,
    // "levels/arena.json"), the random engine seeded so that it is laid out
    // the same every time.
    void start(const std::string& level, ScreenMode screenMode, unsigned seed = 1)
    {
        Math::randomEngine.seed(seed);
        std::vector<Game::PlayerDefinition> definitions;
        for (std::size_t i = 0; i < persons.size(); ++i) {
            definitions.push_back({&persons[i], PlayerSkinColors(colorOf(i)), &sounds, controls[i].get()});
        }
        mode.initializePlayers(definitions);
        settings.setScreenMode(screenMode);
        game->setRoundCounter(0);
        game->start(definitions, {level}, {}, screenMode, settings.getScreenZoom(), mode);
    }

    // Fixed steps of the game for the given seconds of play.
    void runFor(float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds / STEP + 0.5f); ++i) {
            game->update(STEP);
            clock += 11;
        }
    }

    // A frame as the main loop draws and shows it.
    void render() { game->render(); }
    void present() { video.screenUpdate(ConsoleOverlay(console, font)); }

    // A path of the copied game directory.
    std::string file(const std::string& name) const { return directory.file(name); }
    // Writes a file into the copied game directory.
    void write(const std::string& name, const std::string& content) const { directory.write(name, content); }

    Game& getGame() { return *game; }
    Video& getVideo() { return video; }
    const Font& getFont() const { return font; }
    Console& getConsole() { return console; }

    GameSettings settings;
    std::int64_t clock = 100000;

private:
    // What has to happen before the members are made: the copy of the game
    // directory as working directory, and the platform's layers.
    struct Preparation
    {
        std::string gameDirectory;
    };

    static Preparation prepare(const std::string& gameDirectory)
    {
        if (!std::filesystem::is_directory(gameDirectory)) {
            throw std::runtime_error("No game directory at " + gameDirectory);
        }
        // Sound is never heard here; without a device the mixer stays silent.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            throw std::runtime_error(std::string("No video: ") + SDL_GetError());
        }
        if (TTF_Init() != 0) {
            throw std::runtime_error(std::string("No TrueType: ") + TTF_GetError());
        }
        return Preparation{gameDirectory};
    }

    explicit WindowedMatch(const Preparation& preparation)
        : here(copy(preparation.gameDirectory, directory).path()), input(console), controlsManager(input),
          sound(20, console), service{font, console, textureManager, video, input, controlsManager, sound}
    {
    }

    // Everything but the persons file, whose players would not exist here.
    static const TempDir& copy(const std::string& from, const TempDir& to)
    {
        std::filesystem::copy(from, to.path(), std::filesystem::copy_options::recursive);
        std::filesystem::remove(to.path() / "data/persons.json");
        return to;
    }

    static Color colorOf(std::size_t index)
    {
        static const Color colors[] = {Color::RED,  Color::GREEN,   Color::BLUE, Color::YELLOW,
                                       Color::CYAN, Color::MAGENTA, Color::WHITE};
        return colors[index % (sizeof(colors) / sizeof(colors[0]))];
    }

    // Platform layers last out, after everything that uses them.
    struct Layers
    {
        ~Layers()
        {
            TTF_Quit();
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    } layers;
    TempDir directory;
    WorkingDirectory here;
    Console console{0};
    Font font;
    TextureManager textureManager{".tga"};
    Video video;
    Input input;
    PlayerControlsManager controlsManager;
    Sound sound;
    AppService service;
    GameResources resources;
    PlayerSounds sounds;
    DeathMatch mode;
    std::deque<Person> persons;
    std::vector<std::unique_ptr<PlayerControls>> controls;
    std::unique_ptr<Script::ScriptContext> scriptContext;
    std::unique_ptr<Script::ScriptManager> scripts;
    std::vector<std::unique_ptr<PersonProfile>> profiles;
    std::unique_ptr<Game> game;
};

} // namespace Korvo::Testing
