// Frames of a match drawn in the real window on Mesa's software OpenGL
// (llvmpipe), each measured against its floor in the same run: a frame that
// draws only the background picture in the same views. The counter `ratio` is
// the frame's time over the floor's, `fps` the frames a second. The largest
// level in full and in split screen, then every shipped level in full screen,
// first with the fighters standing (levelFrame15), then with the shipped bots
// playing them, seeded, a sixtieth of a second of play between two frames
// (levelPlay15).
//
// Needs a display of 1920 x 1080 and the assembled game directory. llvmpipe
// takes its thread count from LP_NUM_THREADS when the context is made, so
// each setting is a run of its own:
//
//   scripts/with-xvfb env LP_NUM_THREADS=2 build/bench/FrameBench
//   scripts/with-xvfb build/bench/FrameBench          (all cores)
//
// (build with -DKORVO_BENCHMARKS=ON; scripts/frame-bench runs both.)
#include "base/Image.h"
#include "base/json/JsonParser.h"
#include "match/Game.h"
#include "match/Round.h"
#include "platform/Video.h"
#include "renderer/Renderer.h"
#include "support/WindowedMatch.h"
#include "view/WorldView.h"
#include "world/GameSettings.h"
#include "world/Player.h"
#include "world/World.h"

#include "WindowBench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Korvo;
using Korvo::Testing::WindowedMatch;

namespace {

constexpr std::size_t FULL_SCREEN_FIGHTERS = 15;
constexpr std::size_t SPLIT_SCREEN_FIGHTERS = 4;
// Into the round: the start markers have gone, the names and ammunition still show.
constexpr float PLAYED = 1.5f;

const std::string& levelName()
{
    static const std::string name = Bench::largestShippedLevel();
    return name;
}

// The window of the benchmark running now; closed before the program ends,
// while the program-wide registries it gives its textures back to still exist.
std::unique_ptr<WindowedMatch>& openMatch()
{
    static std::unique_ptr<WindowedMatch> match;
    return match;
}

// Whether the fighters stand where the round put them or the shipped bots
// play them, one step of play between two frames.
enum class Play
{
    Standing,
    Bots
};

// The play between two frames at 60 frames a second.
constexpr float FRAME_STEP = 1.0f / 60.0f;

// One window at a time: a match of another size, level, screen mode or play
// replaces the other one.
WindowedMatch& matchOf(std::size_t fighters, ScreenMode screenMode, const std::string& level, Play play)
{
    std::unique_ptr<WindowedMatch>& match = openMatch();
    static std::size_t current = 0;
    static std::string currentLevel;
    static ScreenMode currentMode = ScreenMode::FullScreen;
    static Play currentPlay = Play::Standing;
    if (match == nullptr || current != fighters || currentLevel != level || currentMode != screenMode ||
        currentPlay != play) {
        match.reset();
        match = std::make_unique<WindowedMatch>(KORVO_GAME_DIR, fighters);
        current = fighters;
        currentLevel = level;
        currentMode = screenMode;
        currentPlay = play;
        match->settings.setShowFps(true);
        match->settings.setShowRanking(true);
        match->settings.setMaxRounds(10);
        if (play == Play::Bots) {
            match->giveBotScripts();
        }
        match->start(level, screenMode);
        match->runFor(PLAYED);
        if (match->getGame().getSettings().getScreenMode() != screenMode) {
            throw std::runtime_error("The round did not start in the wanted screen mode");
        }
    }
    return *match;
}

// Waits until the frame has been drawn: reading a pixel back needs all of it.
void finish()
{
    Image pixel;
    pixel.width = 1;
    pixel.height = 1;
    pixel.data.resize(1);
    globRenderer->readScreenData(1, 1, pixel);
}

// The background picture alone in every player's view.
void backgroundsOnly(WindowedMatch& match)
{
    const Video& video = match.getVideo();
    const WorldView view(*video.getRenderer(), match.getFont(), video, match.getGame().getRound()->getWorld(),
                         0.0f);
    globRenderer->clearBuffers();
    video.setMode(Video::Mode::Orthogonal);
    const Round& round = *match.getGame().getRound();
    for (std::size_t i = 0; i < match.getGame().getPlayers().size(); ++i) {
        const PlayerView& area = round.getCamera(i).getView();
        globRenderer->setViewport(area.x, area.y, area.width, area.height);
        view.background();
        if (match.getGame().getSettings().getScreenMode() == ScreenMode::FullScreen) {
            break;
        }
    }
}

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Each iteration draws and shows the floor, then the frame; only the frame is
// the iteration's time. Taking both turn about keeps the ratio fair while the
// machine's load changes.
void frameAgainstFloor(benchmark::State& state, std::size_t fighters, ScreenMode screenMode,
                       const std::string& level, Play play = Play::Standing)
{
    WindowedMatch& match = matchOf(fighters, screenMode, level, play);
    double floorSeconds = 0.0;
    double frameSeconds = 0.0;
    for (auto _ : state) {
        // The game's steps are not the frame's time; only what they change is.
        if (play == Play::Bots) {
            match.runFor(FRAME_STEP);
        }
        const Clock::time_point floorStart = Clock::now();
        backgroundsOnly(match);
        match.present();
        finish();
        floorSeconds += secondsSince(floorStart);

        const Clock::time_point frameStart = Clock::now();
        match.render();
        match.present();
        finish();
        const double frame = secondsSince(frameStart);
        frameSeconds += frame;
        state.SetIterationTime(frame);
    }
    const double frames = static_cast<double>(state.iterations());
    const ScreenParameters& screen = match.getVideo().getScreen();
    state.counters["ratio"] = floorSeconds > 0.0 ? frameSeconds / floorSeconds : 0.0;
    state.counters["fps"] = frameSeconds > 0.0 ? frames / frameSeconds : 0.0;
    state.counters["floorFps"] = floorSeconds > 0.0 ? frames / floorSeconds : 0.0;
    state.counters["width"] = screen.clientWidth;
    state.counters["height"] = screen.clientHeight;
    state.SetLabel(level);
}

// Fifteen fighters on the largest level in one view, with the live ranking,
// the rounds counter and the frame rate: the aim is at most 1.2 times the floor.
void fullScreenFrame15(benchmark::State& state)
{
    frameAgainstFloor(state, FULL_SCREEN_FIGHTERS, ScreenMode::FullScreen, levelName());
}

// Four split-screen views of the largest level: the aim is at most 1.5 times the four bare views.
void splitScreenFrame4(benchmark::State& state)
{
    frameAgainstFloor(state, SPLIT_SCREEN_FIGHTERS, ScreenMode::SplitScreen, levelName());
}

BENCHMARK(fullScreenFrame15)->UseManualTime()->MinTime(4.0)->Unit(benchmark::kMillisecond);
BENCHMARK(splitScreenFrame4)->UseManualTime()->MinTime(4.0)->Unit(benchmark::kMillisecond);

// The same full-screen frame on every shipped level, in name order: the
// levels differ in walls, water and picture, and each has to stay in budget.
void registerEveryLevel()
{
    std::vector<std::string> levels;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(KORVO_GAME_DIR) + "/levels")) {
        if (entry.path().extension() == ".json") {
            levels.push_back("levels/" + entry.path().filename().string());
        }
    }
    std::sort(levels.begin(), levels.end());
    for (const std::string& level : levels) {
        const std::string name = "levelFrame15/" + std::filesystem::path(level).stem().string();
        benchmark::RegisterBenchmark(name.c_str(),
                                     [level](benchmark::State& state) {
                                         frameAgainstFloor(state, FULL_SCREEN_FIGHTERS,
                                                           ScreenMode::FullScreen, level);
                                     })
            ->UseManualTime()
            ->MinTime(2.0)
            ->Unit(benchmark::kMillisecond);
    }
    // The same with the bots playing: fighters run, shoot and die, shots fly
    // and blasts go off, as in a real round, and nothing kept from the frame
    // before hides what that costs.
    for (const std::string& level : levels) {
        const std::string name = "levelPlay15/" + std::filesystem::path(level).stem().string();
        benchmark::RegisterBenchmark(name.c_str(),
                                     [level](benchmark::State& state) {
                                         frameAgainstFloor(state, FULL_SCREEN_FIGHTERS,
                                                           ScreenMode::FullScreen, level, Play::Bots);
                                     })
            ->UseManualTime()
            ->MinTime(2.0)
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv)
{
    registerEveryLevel();
    return Bench::runWindowed(argc, argv, [] { openMatch().reset(); });
}
