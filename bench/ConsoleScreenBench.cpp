// The console panel over the plain screen, against a bare frame, on a real
// window with Mesa's software OpenGL, and a hit in the text cache. Needs an X
// server of 1920 x 1080:
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/ConsoleScreenBench
#include "console/Console.h"
#include "platform/Font.h"
#include "platform/PlainScreen.h"
#include "platform/Video.h"
#include "renderer/Renderer.h"

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

using namespace Korvo;

namespace {

const char* const FONT_FILE = KORVO_FONT_FILE;

class PlatformLayers
{
public:
    PlatformLayers()
    {
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
            throw std::runtime_error(SDL_GetError());
        }
    }
    ~PlatformLayers()
    {
        TTF_Quit();
        SDL_Quit();
    }
};

// One window for the whole run, with a console full of text and vertical
// synchronisation off, so that a frame costs what drawing it costs.
struct Screen
{
    Screen() : console(Console::EXPAND_VARIABLES), plain(video, font)
    {
        video.initialize("Korvo benchmark", "", console);
        video.setSwapInterval(0);
        font.load(FONT_FILE, console);
        console.setLast(15);
        for (int i = 0; i < 40; ++i) {
            console.printLine("...Loading block textures: " + std::to_string(i) + " of a long list of them");
        }
        console.textInputEvent("echo half a typed line");
    }

    PlatformLayers layers;
    Console console;
    Video video;
    Font font;
    PlainScreen plain;
};

Screen& screen()
{
    static Screen instance;
    return instance;
}

void BM_BareFrame(benchmark::State& state)
{
    Screen& s = screen();
    s.console.setVisible(false);
    for (auto _ : state) {
        globRenderer->clearBuffers();
        s.video.screenUpdate(ConsoleOverlay(s.console, s.font));
    }
}
BENCHMARK(BM_BareFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PlainScreenFrame(benchmark::State& state)
{
    Screen& s = screen();
    s.console.setVisible(false);
    for (auto _ : state) {
        s.plain.render();
        s.video.screenUpdate(ConsoleOverlay(s.console, s.font));
    }
}
BENCHMARK(BM_PlainScreenFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ConsoleOverPlainScreenFrame(benchmark::State& state)
{
    Screen& s = screen();
    s.console.setVisible(true);
    for (auto _ : state) {
        s.plain.render();
        s.video.screenUpdate(ConsoleOverlay(s.console, s.font));
    }
    s.console.setVisible(false);
}
BENCHMARK(BM_ConsoleOverPlainScreenFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_TextCacheHit(benchmark::State& state)
{
    Screen& s = screen();
    const std::string text = "Player 1: 100 / 100";
    s.font.getTexture(text);
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.font.getTexture(text));
    }
}
BENCHMARK(BM_TextCacheHit);

} // namespace
