#pragma once

#include "base/Image.h"
#include "base/Util.h"
#include "console/Console.h"
#include "people/PlayerControlsManager.h"
#include "platform/AppService.h"
#include "platform/EventQueue.h"
#include "platform/Font.h"
#include "platform/Input.h"
#include "platform/Sound.h"
#include "platform/TextureManager.h"
#include "platform/Video.h"
#include "support/DrawingFixture.h"
#include "support/SilentWav.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

namespace Korvo::Testing {

// An event queue that hands out the events a test put into it. A wait on an
// empty queue throws: a menu that would wait for ever fails the test instead
// of hanging it.
class ScriptedEventQueue : public EventQueue
{
public:
    void key(int code)
    {
        Event down;
        down.type = Event::Type::Key;
        down.keyCode = code;
        events.push_back(down);
        Event up = down;
        up.released = true;
        events.push_back(up);
    }
    void push(const Event& event) { events.push_back(event); }
    void push(Event::Type type, std::int32_t device = 0)
    {
        Event event;
        event.type = type;
        event.device = device;
        events.push_back(event);
    }

    bool next(Event& event, int timeoutMillis) override
    {
        if (events.empty()) {
            if (timeoutMillis > 0) {
                throw std::runtime_error("the menu waits for an event that never comes");
            }
            return false;
        }
        event = events.front();
        events.pop_front();
        return true;
    }
    void postQuit() override { ++quitsPosted; }
    void enableTextInput(bool on) override { switches.push_back(on ? "text on" : "text off"); }
    void showCursor(bool show) override { switches.push_back(show ? "cursor on" : "cursor off"); }

    std::size_t pending() const { return events.size(); }

    std::deque<Event> events;
    int quitsPosted = 0;
    std::vector<std::string> switches;
};

// What the menu reads at start-up, in the folder root: the fixture levels,
// one menu texture (the logo), three backgrounds, the music, the default
// voices and a profile "Ada" whose hair is ff8000.
inline void writeMenuData(const std::filesystem::path& root)
{
    namespace fs = std::filesystem;
    auto write = [&root](const std::string& name, const std::string& content) {
        fs::create_directories((root / name).parent_path());
        std::ofstream(root / name, std::ios::binary) << content;
    };
    fs::copy(std::string(KORVO_FIXTURES_DIR) + "/game", root,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    Image picture;
    picture.width = 1;
    picture.height = 1;
    picture.data = {Color::WHITE};
    for (const char* name : {"textures/menu/000.tga", "textures/backgrounds/a.tga",
                             "textures/backgrounds/b.tga", "textures/backgrounds/c.tga"}) {
        fs::create_directories((root / name).parent_path());
        Util::saveTarga((root / name).string(), picture);
    }
    write("textures/backgrounds/notes.txt", "not a picture");
    // The mixer tells music formats by their content, so a WAV does for the module.
    write("sound/undead.xm", silentWav(2.0));
    for (const char* name : {"hit.wav", "death.wav", "pick-bonus.wav"}) {
        write(std::string("sound/player/") + name, silentWav());
    }
    write("profiles/Ada/skin.json", R"({"hairTop": "ff8000", "hairBottom": "000000", "bodyOuter": "000000",
        "bodyInner": "000000", "handOuter": "000000", "handInner": "000000", "trousers": "000000",
        "shoes": "000000", "face": "000000"})");
    write("profiles/Ada/sounds.json", R"({"gotHit": "ouch.wav", "wasKilled": null, "hitOther": null,
        "killedOther": null, "suicide": null, "drowned": null, "pickedBonus": null})");
    write("profiles/Ada/ouch.wav", silentWav());
}

// The application's services as the menu and the console commands see them:
// no window (a 1600 x 900 video without one, unless told another size), the
// dummy sound driver, a recording renderer and the test font; the working
// directory is an empty temporary one with a "data" folder, so nothing the
// menu saves lands anywhere else.
struct MenuServices
{
    MenuServices() : MenuServices(1600, 900) {}
    MenuServices(int windowWidth, int windowHeight)
        : cwd(makeDataFolder(directory)), console(Console::EXPAND_VARIABLES), textures(".tga"),
          video(ScreenParameters{windowWidth, windowHeight, 32, 0, true}), input(console), controls(input),
          sound(20, console), service{font, console, textures, video, input, controls, sound}
    {
        font.load(TEST_FONT_FILE, console);
    }
    ~MenuServices()
    {
        textures.disposeAll();
        font.dispose();
    }
    MenuServices(const MenuServices&) = delete;
    MenuServices& operator=(const MenuServices&) = delete;

    static const std::filesystem::path& makeDataFolder(const TempDir& dir)
    {
        std::filesystem::create_directories(dir.path() / "data");
        return dir.path();
    }

    TempDir directory;
    WorkingDirectory cwd;
    RendererScope scope;
    TrueTypeScope trueType;
    Font font;
    Console console;
    TextureManager textures;
    Video video;
    Input input;
    PlayerControlsManager controls;
    Sound sound;
    AppService service;
    ScriptedEventQueue events;
};

} // namespace Korvo::Testing
