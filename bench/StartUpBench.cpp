// The program's start-up up to the first menu frame on the screen, against
// its floor in the same run: opening the same full-screen window with an
// OpenGL context and showing one cleared frame. The counter `ratio` is the
// start-up's time over the floor's. Then the menu's frames against cleared
// frames of the same window (MenuFrame).
//
// Every start is a child process of its own, forked afresh, so that each one
// begins as the real program does, with nothing set up yet: the start-up
// builds the Application and runs it the way the program's entry function
// does; the floor opens the window by itself. The clock stops when the first
// buffer swap has returned, and the child ends right there. What neither
// includes is loading the program and its shared libraries, which the fork
// has done already, and the file cache is warm after the first start.
//
// Needs a display and the assembled game directory, and Mesa's software
// OpenGL (llvmpipe), whose thread count comes from LP_NUM_THREADS:
//
//   SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 scripts/with-xvfb build/bench/StartUpBench
#include "app/Application.h"

#include "WindowBench.h"

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_opengl.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Set in a child only: where it writes the seconds it measured.
int reportDescriptor = -1;
// The child times the swaps from number timedFrom (0: its start) to number
// timedTo and reports the time over their count.
int timedFrom = 0;
int timedTo = 1;
int swaps = 0;
Clock::time_point timedStart;

} // namespace

// Every buffer swap of this program passes here on its way to SDL. In a child
// the first one ends the measurement, and the child with it.
extern "C" void SDL_GL_SwapWindow(SDL_Window* window)
{
    using Swap = void (*)(SDL_Window*);
    static const Swap swap = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    if (swap == nullptr) {
        std::fputs("SDL_GL_SwapWindow not found\n", stderr);
        _exit(2);
    }
    swap(window);
    if (reportDescriptor < 0) {
        return;
    }
    ++swaps;
    if (swaps == timedFrom) {
        timedStart = Clock::now();
    }
    if (swaps == timedTo) {
        const double seconds =
            std::chrono::duration<double>(Clock::now() - timedStart).count() / (timedTo - timedFrom);
        const bool written = write(reportDescriptor, &seconds, sizeof seconds) == sizeof seconds;
        _exit(written ? 0 : 3);
    }
}

namespace {

// The program's start-up as its entry function runs it.
void startApplication()
{
    Korvo::Application application;
    char program[] = "korvo";
    char* argv[] = {program, nullptr};
    application.setup(1, argv);
    application.run();
}

// The same window the video layer opens, its context with the same
// attributes, and one cleared frame.
void openWindowAndClear()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("No video: ") + SDL_GetError());
    }
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) != 0) {
        throw std::runtime_error(std::string("No display mode: ") + SDL_GetError());
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_BUFFER_SIZE, 32);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow(
        "Korvo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, mode.w, mode.h,
        SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_INPUT_GRABBED | SDL_WINDOW_FULLSCREEN);
    if (window == nullptr) {
        throw std::runtime_error(std::string("No window: ") + SDL_GetError());
    }
    if (SDL_GL_CreateContext(window) == nullptr) {
        throw std::runtime_error(std::string("No OpenGL context: ") + SDL_GetError());
    }
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    // Cleared frames until the measurement ends the child.
    for (;;) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
    }
}

// Seconds from the start of start in a fresh child process to the end of its
// buffer swap number `to`, or, with `from` above 0, from the end of swap
// number `from`, over the swaps between. The child's own output is dropped,
// its errors are not.
double secondsToSwap(void (*start)(), int from = 0, int to = 1)
{
    int channel[2];
    if (pipe(channel) != 0) {
        throw std::runtime_error("No pipe");
    }
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("No child process");
    }
    if (child == 0) {
        close(channel[0]);
        const int nothing = open("/dev/null", O_WRONLY);
        dup2(nothing, STDOUT_FILENO);
        reportDescriptor = channel[1];
        timedFrom = from;
        timedTo = to;
        timedStart = Clock::now();
        try {
            start();
            std::fputs("The program ended without showing a frame\n", stderr);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
        }
        _exit(1);
    }
    close(channel[1]);
    double seconds = 0.0;
    const bool got = read(channel[0], &seconds, sizeof seconds) == sizeof seconds;
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("A child process showed no frame");
    }
    return seconds;
}

// A copy of the assembled game directory as the working directory, as the
// launcher runs the program in a folder of its own; removed at the end.
class GameCopy
{
public:
    GameCopy()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvo-start-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("Unable to create a temporary directory");
        }
        root = pattern;
        std::filesystem::copy(KORVO_GAME_DIR, root, std::filesystem::copy_options::recursive);
        previous = std::filesystem::current_path();
        std::filesystem::current_path(root);
    }
    ~GameCopy()
    {
        std::error_code ignored;
        std::filesystem::current_path(previous, ignored);
        std::filesystem::remove_all(root, ignored);
    }
    GameCopy(const GameCopy&) = delete;
    GameCopy& operator=(const GameCopy&) = delete;

private:
    std::filesystem::path root;
    std::filesystem::path previous;
};

// Each iteration starts the floor, then the program; only the program's
// start is the iteration's time. Taking both in turn keeps the ratio fair
// while the machine's load changes.
void StartUpToFirstMenuFrame(benchmark::State& state)
{
    GameCopy game;
    double floorSeconds = 0.0;
    double startSeconds = 0.0;
    for (auto _ : state) {
        try {
            floorSeconds += secondsToSwap(openWindowAndClear);
            const double start = secondsToSwap(startApplication);
            startSeconds += start;
            state.SetIterationTime(start);
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            break;
        }
    }
    const double starts = static_cast<double>(state.iterations());
    state.counters["ratio"] = floorSeconds > 0.0 ? startSeconds / floorSeconds : 0.0;
    state.counters["start_ms"] = starts > 0.0 ? startSeconds / starts * 1e3 : 0.0;
    state.counters["floor_ms"] = starts > 0.0 ? floorSeconds / starts * 1e3 : 0.0;
}
BENCHMARK(StartUpToFirstMenuFrame)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// Frames of the menu as the program's main loop draws them, after the first
// ones, against the floor of the same window showing cleared frames; each
// child times its swaps 10 to 70. The counter `ratio` is the menu frame's
// time over the cleared frame's.
constexpr int FIRST_TIMED_FRAME = 10;
constexpr int LAST_TIMED_FRAME = 70;

void MenuFrame(benchmark::State& state)
{
    GameCopy game;
    double floorSeconds = 0.0;
    double frameSeconds = 0.0;
    for (auto _ : state) {
        try {
            floorSeconds += secondsToSwap(openWindowAndClear, FIRST_TIMED_FRAME, LAST_TIMED_FRAME);
            const double frame = secondsToSwap(startApplication, FIRST_TIMED_FRAME, LAST_TIMED_FRAME);
            frameSeconds += frame;
            state.SetIterationTime(frame);
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            break;
        }
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["ratio"] = floorSeconds > 0.0 ? frameSeconds / floorSeconds : 0.0;
    state.counters["frame_ms"] = runs > 0.0 ? frameSeconds / runs * 1e3 : 0.0;
    state.counters["floor_ms"] = runs > 0.0 ? floorSeconds / runs * 1e3 : 0.0;
}
BENCHMARK(MenuFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return Korvo::Bench::runWindowed(argc, argv);
}
