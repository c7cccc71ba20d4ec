// The scripts of the sandbox's hostile-script test, each played by a fighter
// beside a calm script in a headless match, but on the real steady clock: the
// test's clock moves only when the sandbox reads it, so only here do the
// guards that bound real time show (a full collection, a long library call, a
// copy of a big block, a walk through C metamethods).
//
// Per case: the wall time from the match's start until the script is
// stopped, the longest step until then, and the average step of the 100
// steps after the stop; "calm alone" is the same match without the hostile
// script. A case is played in a child process of its own, so that a script
// that freezes the game (with a guard taken out) is ended after FREEZE_LIMIT
// and reported as such instead of hanging the run.
#include "lua/LuaPersonScript.h"
#include "lua/LuaScriptLoader.h"
#include "match/modes/DeathMatch.h"
#include "people/Person.h"
#include "people/PersonProfile.h"
#include "script/ScriptContext.h"
#include "script/ScriptManager.h"
#include "support/HostileScripts.h"
#include "support/MatchFixture.h"

#include <benchmark/benchmark.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Korvo;
using Korvo::Testing::MatchFixture;

namespace {

using Seconds = std::chrono::duration<double>;

// Ten seconds of play: a script not stopped by then is reported so.
constexpr int STEP_CAP = 900;
constexpr int STEPS_AFTER = 100;
// The calm match alone: one second of play before its steps are measured.
constexpr int CALM_STEPS = 90;
// Wall time a case may take in all before its process is ended as frozen.
constexpr int FREEZE_LIMIT_SECONDS = 20;

const std::vector<std::string> ARENA = {
    "##############", //
    "#............#", //
    "#............#", //
    "#...####.....#", //
    "#............#", //
    "##############",
};

// What a case's process hands back through its pipe: plain data only.
struct Figures
{
    bool finished = false;
    bool stopped = false;
    bool calmPlays = false;
    int steps = 0;
    double stopSeconds = 0;
    double longestStep = 0;
    double stepAfter = 0;
    char error[200] = {};
};

std::unique_ptr<PersonProfile> profile(MatchFixture& match, Script::ScriptManager& manager,
                                       const std::string& name, const std::string& text)
{
    match.writeFile("profiles/" + name + "/script.lua", text);
    auto made = std::make_unique<PersonProfile>(name, "profiles/" + name + "/");
    made->loadScripts(manager);
    return made;
}

bool enabled(const PersonProfile* owner)
{
    return owner != nullptr && !owner->getScripts().empty() && owner->getScripts()[0]->isEnabled();
}

std::int64_t calls(const PersonProfile& owner)
{
    return dynamic_cast<const Script::LuaPersonScript&>(*owner.getScripts().at(0)).getCalls();
}

// The match with the hostile script (none for the calm match alone), on the
// sandbox's own clock.
Figures play(const std::string* hostile)
{
    Figures figures;
    MatchFixture match{2, 5};
    Script::ScriptContext context{match.getConsole(), match.getService().sound, match.settings};
    Script::ScriptManager manager(context);
    manager.addLoader(std::make_unique<Script::LuaScriptLoader>(manager.getContext()));
    const std::string level = match.addLevel("arena", ARENA);
    const std::unique_ptr<PersonProfile> calm = profile(match, manager, "calm", Testing::CALM_SCRIPT);
    const std::unique_ptr<PersonProfile> bad =
        hostile != nullptr ? profile(match, manager, "hostile", *hostile) : nullptr;
    if (hostile != nullptr && !enabled(bad.get())) {
        std::snprintf(figures.error, sizeof figures.error, "did not load");
        return figures;
    }
    match.person(0).profile = bad.get();
    match.person(1).profile = calm.get();
    DeathMatch mode;
    match.setPilot(MatchFixture::fighter());

    const auto begin = std::chrono::steady_clock::now();
    match.start(mode, {level});
    const int limit = hostile != nullptr ? STEP_CAP : CALM_STEPS;
    while (figures.steps < limit && (hostile == nullptr || enabled(bad.get()))) {
        const auto before = std::chrono::steady_clock::now();
        match.step();
        figures.longestStep =
            std::max(figures.longestStep, Seconds(std::chrono::steady_clock::now() - before).count());
        ++figures.steps;
    }
    figures.stopSeconds = Seconds(std::chrono::steady_clock::now() - begin).count();
    figures.stopped = hostile != nullptr && !enabled(bad.get());

    const std::int64_t calmCalls = calls(*calm);
    const auto after = std::chrono::steady_clock::now();
    match.step(STEPS_AFTER);
    figures.stepAfter = Seconds(std::chrono::steady_clock::now() - after).count() / STEPS_AFTER;
    figures.calmPlays = enabled(calm.get()) && calls(*calm) >= calmCalls + STEPS_AFTER / 2;

    const std::string log = match.log();
    const std::size_t at = log.rfind("Script error: ");
    if (at != std::string::npos) {
        std::snprintf(figures.error, sizeof figures.error, "%s",
                      log.substr(at, log.find('\n', at) - at).c_str());
    }
    figures.finished = true;
    return figures;
}

// play in a child process, ended when it outlasts FREEZE_LIMIT_SECONDS.
Figures playAside(const std::string* hostile)
{
    Figures figures;
    int channel[2];
    if (pipe(channel) != 0) {
        std::snprintf(figures.error, sizeof figures.error, "no pipe: %s", std::strerror(errno));
        return figures;
    }
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        // No sound card is needed to measure a script.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        Figures played;
        try {
            played = play(hostile);
        } catch (const std::exception& error) {
            std::snprintf(played.error, sizeof played.error, "%s", error.what());
        }
        const ssize_t written = write(channel[1], &played, sizeof played);
        _exit(written == static_cast<ssize_t>(sizeof played) ? 0 : 1);
    }
    close(channel[1]);
    if (child < 0) {
        close(channel[0]);
        std::snprintf(figures.error, sizeof figures.error, "no process: %s", std::strerror(errno));
        return figures;
    }
    pollfd ready{channel[0], POLLIN, 0};
    std::size_t got = 0;
    if (poll(&ready, 1, FREEZE_LIMIT_SECONDS * 1000) > 0) {
        char* into = reinterpret_cast<char*>(&figures);
        for (ssize_t n = 0;
             got < sizeof figures && (n = read(channel[0], into + got, sizeof figures - got)) > 0;) {
            got += static_cast<std::size_t>(n);
        }
    }
    if (got != sizeof figures) {
        kill(child, SIGKILL);
        figures = Figures{};
        figures.stopSeconds = FREEZE_LIMIT_SECONDS;
        std::snprintf(figures.error, sizeof figures.error, "froze the game: ended after %d s",
                      FREEZE_LIMIT_SECONDS);
    }
    waitpid(child, nullptr, 0);
    close(channel[0]);
    return figures;
}

// The calm match's step, for the ratio of a step after the stop to it.
double calmStep = 0;

void report(benchmark::State& state, const Figures& figures, bool hostile)
{
    state.SetIterationTime(figures.stopSeconds);
    state.counters["stop_ms"] = figures.stopSeconds * 1e3;
    state.counters["longest_step_ms"] = figures.longestStep * 1e3;
    state.counters["step_after_us"] = figures.stepAfter * 1e6;
    state.counters["steps"] = figures.steps;
    if (hostile) {
        state.counters["stopped"] = figures.stopped ? 1 : 0;
        state.counters["calm_plays"] = figures.calmPlays ? 1 : 0;
        if (calmStep > 0 && figures.finished) {
            state.counters["after_x_calm"] = figures.stepAfter / calmStep;
        }
        if (figures.finished && !figures.stopped) {
            state.SetLabel("not stopped after " + std::to_string(STEP_CAP) + " steps");
        } else {
            state.SetLabel(figures.error);
        }
    } else if (!figures.finished) {
        state.SkipWithError(figures.error);
    }
}

void calmAlone(benchmark::State& state)
{
    for (auto _ : state) {
        const Figures figures = playAside(nullptr);
        calmStep = figures.stepAfter;
        report(state, figures, false);
    }
}

void hostileCase(benchmark::State& state, const std::string& script)
{
    for (auto _ : state) {
        report(state, playAside(&script), true);
    }
}

// Beside the test's scripts, two that reach the guards the test's versions
// stop short of: a length just short of overflowing (math.maxinteger makes
// Lua's own insert and remove refuse the position at once), and collections
// called directly, where no pcall reads the clock between them.
std::vector<Testing::HostileScript> benchOnlyScripts()
{
    return {
        {"finite endless length through C metamethods",
         Testing::updating("local t = setmetatable({}, {__len = function() return 1 << 40 end,\n"
                           "  __index = rawequal, __newindex = rawequal})\n"
                           "while true do pcall(table.insert, t, 1, 0) pcall(table.remove, t, 1) end"),
         "time budget", std::chrono::microseconds{100}},
        {"full collections without pcall",
         Testing::updating("while true do collectgarbage() end",
                           "junk = {} for i = 1, 50000 do junk[i] = {} end"),
         "budget", std::chrono::microseconds{100}},
    };
}

const bool registered = [] {
    benchmark::RegisterBenchmark("HostileScript/calm alone", calmAlone)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    std::vector<Testing::HostileScript> scripts = Testing::hostileScripts();
    for (Testing::HostileScript& extra : benchOnlyScripts()) {
        scripts.push_back(std::move(extra));
    }
    for (const Testing::HostileScript& hostile : scripts) {
        benchmark::RegisterBenchmark((std::string("HostileScript/") + hostile.name).c_str(), hostileCase,
                                     hostile.script)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
