// The resident size of the process while fifteen fighters play a round on
// the largest shipped level in the real full-screen window, drawn by Mesa's
// software OpenGL, against its floor: the same process with the window open
// and the game's font and shared resources loaded, just before the round.
// The counter `ratio` is the largest resident size seen during the round
// over the floor; the sizes themselves are in MiB (`bare_MiB` is the program
// before it opened anything, `peak_MiB` the kernel's high-water mark at the
// end of the round).
//
// The fighters stand where the round put them; the round still spawns its
// pick-ups, animates its water and is drawn ten times a second of play.
//
//   SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 scripts/with-xvfb build/bench/MemoryBench
#include "base/json/JsonParser.h"
#include "match/Game.h"
#include "support/WindowedMatch.h"
#include "world/GameSettings.h"

#include "WindowBench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

using namespace Korvo;
using Korvo::Testing::WindowedMatch;

namespace {

constexpr std::size_t FIGHTERS = 15;
constexpr float PLAYED = 30.0f;
// Steps of 1/90 s between two frames drawn.
constexpr int STEPS_PER_FRAME = 9;

// A size line of /proc/self/status ("VmRSS", "VmHWM") in MiB.
double statusMebibytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.compare(0, field.size() + 1, field + ":") == 0) {
            return std::stod(line.substr(field.size() + 1)) / 1024.0;
        }
    }
    throw std::runtime_error("No " + field + " in /proc/self/status");
}

// Read first thing in main, before the benchmark library or anything else runs.
double bareMebibytes = 0.0;

void residentDuringRound15(benchmark::State& state)
{
    const std::string level = Bench::largestShippedLevel();
    double before = 0.0;
    double during = 0.0;
    double peak = 0.0;
    for (auto _ : state) {
        WindowedMatch match(KORVO_GAME_DIR, FIGHTERS);
        match.settings.setShowFps(true);
        match.settings.setShowRanking(true);
        match.settings.setMaxRounds(10);
        // The frame buffers exist from the first frame on.
        match.present();
        before = statusMebibytes("VmRSS");

        match.start(level, ScreenMode::FullScreen);
        const int steps = static_cast<int>(PLAYED / WindowedMatch::STEP + 0.5f);
        for (int step = 0; step < steps; step += STEPS_PER_FRAME) {
            match.runFor(STEPS_PER_FRAME * WindowedMatch::STEP);
            match.render();
            match.present();
            during = std::max(during, statusMebibytes("VmRSS"));
        }
        if (match.getGame().getRound() == nullptr) {
            throw std::runtime_error("The round ended before the measurement did");
        }
        peak = statusMebibytes("VmHWM");
    }
    state.counters["ratio"] = before > 0.0 ? during / before : 0.0;
    state.counters["round_MiB"] = during;
    state.counters["beforeRound_MiB"] = before;
    state.counters["bare_MiB"] = bareMebibytes;
    state.counters["peak_MiB"] = peak;
    state.SetLabel(level);
}
// One round per process: a second one would start from the first one's heap.
BENCHMARK(residentDuringRound15)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    bareMebibytes = statusMebibytes("VmRSS");
    return Bench::runWindowed(argc, argv);
}
