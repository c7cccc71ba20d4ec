#include "BenchAssets.h"
#include "base/json/JsonParser.h"
#include "base/json/JsonValue.h"
#include "base/json/JsonWriter.h"
#include "base/math/Math.h"
#include "console/Console.h"
#include "lua/LuaScriptLoader.h"
#include "match/MatchTuning.h"
#include "match/RoundScriptRunner.h"
#include "people/Person.h"
#include "people/PersonProfile.h"
#include "people/PlayerControls.h"
#include "people/PlayerSounds.h"
#include "platform/Input.h"
#include "platform/Sound.h"
#include "platform/StepTimer.h"
#include "script/ScriptContext.h"
#include "script/ScriptManager.h"
#include "world/GameResources.h"
#include "world/GameSettings.h"
#include "world/Level.h"
#include "world/Player.h"
#include "world/PlayerEventListener.h"
#include "world/Weapon.h"
#include "world/World.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Korvo;

namespace {

constexpr float STEP = 1.0f / 90.0f;
constexpr std::size_t FIGHTERS = 15;
// A round is set up afresh this often, so that most bots are alive and busy.
constexpr int STEPS_PER_ROUND = 900;
// The largest shipped level.
constexpr const char* LEVEL = "colosseum";

// The game directory the build assembles in the source tree, found before
// the benchmark game moves the working directory: KORVO_GAME_DIR if set, else
// beside the build folder that holds this program, else in the working
// directory.
const std::filesystem::path& shippedGame()
{
    static const std::filesystem::path folder = [] {
        std::vector<std::filesystem::path> candidates;
        if (const char* given = std::getenv("KORVO_GAME_DIR")) {
            candidates.emplace_back(given);
        }
        std::error_code error;
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
        if (!error) {
            candidates.push_back(self.parent_path() / ".." / ".." / "game");
        }
        candidates.push_back(std::filesystem::current_path() / "game");
        for (const std::filesystem::path& candidate : candidates) {
            if (std::filesystem::exists(candidate / "profiles" / "Vilma" / "script.lua")) {
                return std::filesystem::weakly_canonical(candidate);
            }
        }
        throw std::runtime_error("No assembled game directory with the bots; set KORVO_GAME_DIR");
    }();
    return folder;
}

// Empty, wall, water at the index of blue water, and the two trees that burn.
const char* const BLOCKS = R"([
  {"kind": "EMPTY_SPACE", "animations": []},
  {"kind": "WALL", "animations": [1]},
  {"kind": "EMPTY_SPACE", "animations": []},
  {"kind": "EMPTY_SPACE", "animations": []},
  {"kind": "WATER", "animations": [2, 3]},
  {"kind": "EMPTY_SPACE", "animations": []},
  {"kind": "EMPTY_SPACE", "animations": []},
  {"kind": "BACK4_SPRITE", "animations": [4]},
  {"kind": "BACK4_SPRITE", "animations": [5]}
])";

// The shipped level with its walls, water (all of it blue here) and trees,
// the decorations left out.
std::string shippedLevel()
{
    const Json::Value blocks = Json::Parser().parse((shippedGame() / "data/blocks.json").string());
    Json::Value level =
        Json::Parser().parse((shippedGame() / "levels" / (std::string(LEVEL) + ".json")).string());
    Json::Value grid = level.get("blocks");
    for (std::uint64_t i = 0; i < grid.getLength(); ++i) {
        const int block = grid.get(i).asInt();
        const std::string kind = blocks.get(static_cast<std::uint64_t>(block)).get("kind").asString();
        const int mapped = kind == "WALL" ? 1 : kind == "WATER" ? 4 : (block == 7 || block == 8) ? block : 0;
        grid.set(i, Json::Value::makeNumber(mapped));
    }
    return Json::Writer(false).writeToString(level);
}

class ScriptGame : public Bench::BenchGame
{
public:
    ScriptGame() : Bench::BenchGame(BLOCKS, shippedLevel())
    {
        for (const Weapon& weapon : Weapon::values()) {
            settings.enableWeapon(weapon, true);
        }
        input = std::make_unique<Input>(console);
        controls = PlayerControls::keyboardControls("bench keys", *input, 1, 2, 3, 4, 5, 6, 7);
        sound = std::make_unique<Sound>(1, console);
        context = std::make_unique<Script::ScriptContext>(Script::ScriptContext{console, *sound, settings});
        manager = std::make_unique<Script::ScriptManager>(*context);
        manager->addLoader(std::make_unique<Script::LuaScriptLoader>(manager->getContext()));
    }

    std::unique_ptr<Input> input;
    std::unique_ptr<PlayerControls> controls;
    std::unique_ptr<Sound> sound;
    std::unique_ptr<Script::ScriptContext> context;
    std::unique_ptr<Script::ScriptManager> manager;
};

ScriptGame& game()
{
    static ScriptGame instance;
    return instance;
}

// Fifteen fighters, each steered by one of the shipped bots with a state of
// its own, on the level's starting places.
class ScriptRound
{
public:
    ScriptRound()
    {
        ScriptGame& bench = game();
        for (std::size_t i = 0; i < FIGHTERS; ++i) {
            const char* bot = i % 2 == 0 ? "Vilma" : "Teodor";
            persons.emplace_back("bot " + std::to_string(i));
            profiles.push_back(std::make_unique<PersonProfile>(
                persons.back().name, (shippedGame() / "profiles" / bot).string() + "/"));
            profiles.back()->loadScripts(*bench.manager);
            if (profiles.back()->getScripts().empty()) {
                throw std::runtime_error(std::string("The bot ") + bot + " did not load");
            }
            persons.back().profile = profiles.back().get();
        }
        players.reserve(FIGHTERS);
        for (Person& person : persons) {
            players.emplace_back(person, skin, sounds, *bench.controls);
        }
    }

    // A new round; returns the seconds the scripts' round start took.
    double start()
    {
        prepare();
        const auto begin = std::chrono::steady_clock::now();
        runner->start();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }

    // A new round whose scripts wait for their round start.
    void prepare()
    {
        ScriptGame& bench = game();
        runner.reset();
        world.reset();
        world = std::make_unique<World>(bench.settings, players, *bench.resources, bench.console,
                                        "levels/largest.json", false);
        listener = std::make_unique<PlayerEventListener>(world->getMessageQueue(), bench.settings);
        std::vector<Level::Position> places;
        world->getLevel().findStartingPositions(places);
        for (std::size_t i = 0; i < players.size(); ++i) {
            const Level::Position& place = places[(i * places.size() / players.size()) % places.size()];
            players[i].startRound(*world, static_cast<float>(place.first), static_cast<float>(place.second),
                                  15, Weapon::values().at(i % 9));
            players[i].setEventListener(listener.get());
        }
        runner = std::make_unique<Script::RoundScriptRunner>(*world, 0, bench.console);
        time = 0;
    }

    // One slice of the game's get-ready: round starts while the slice lasts,
    // at least one.
    void getReady()
    {
        const auto begin = std::chrono::steady_clock::now();
        do {
            runner->startNext();
        } while (!runner->isStarted() && std::chrono::steady_clock::now() - begin <
                                             std::chrono::milliseconds(MatchTuning::GET_READY_SLICE));
    }
    bool isReady() const { return runner->isStarted(); }
    World& getWorld() { return *world; }

    // One step as the round runs it; returns the seconds the scripts took.
    double step()
    {
        double scripts = 0.0;
        for (Player& player : players) {
            player.updateControllerStatus();
            const auto begin = std::chrono::steady_clock::now();
            runner->update(player, time);
            scripts += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            player.update(*world, STEP);
        }
        world->update(STEP);
        time += 11;
        return scripts;
    }

private:
    std::deque<Person> persons;
    std::vector<std::unique_ptr<PersonProfile>> profiles;
    PlayerSounds sounds;
    TextureList skin = TextureList(26, Texture{500, 500});
    std::vector<Player> players;
    std::unique_ptr<World> world;
    std::unique_ptr<PlayerEventListener> listener;
    std::unique_ptr<Script::RoundScriptRunner> runner;
    unsigned int time = 0;
};

// The scripts of fifteen bots in one fixed step, against the step's budget
// of 1/90 s: budgetShare is the part of the budget they take.
void BM_FifteenBotsInOneStep(benchmark::State& state)
{
    Math::randomEngine.seed(90);
    ScriptRound round;
    double startSeconds = round.start();
    int rounds = 1;
    double scriptSeconds = 0.0;
    std::int64_t steps = 0;
    for (auto _ : state) {
        if (steps > 0 && steps % STEPS_PER_ROUND == 0) {
            state.PauseTiming();
            startSeconds += round.start();
            ++rounds;
            state.ResumeTiming();
        }
        scriptSeconds += round.step();
        ++steps;
    }
    const double perStep = scriptSeconds / static_cast<double>(steps);
    state.counters["scripts_us"] = perStep * 1e6;
    state.counters["budgetShare"] = perStep / STEP;
    state.counters["roundStart_ms"] = startSeconds / rounds * 1e3;
}
BENCHMARK(BM_FifteenBotsInOneStep)->Unit(benchmark::kMicrosecond)->Iterations(9000);

// The main loop's frames around a round start of fifteen bots: the step that
// starts the round runs their round start (argument 0), or, as the game does
// (argument 1), leaves them to a slice of each following frame, the world not
// stepped until all ran; the loop's clock (the real one) then catches up.
// longestFrame_ms is the longest pass of the first second, stepsAfter the
// steps of the pass after the round start, getReadyFrames the frames until the
// world's first step.
void BM_FifteenBotsRoundStartFrames(benchmark::State& state)
{
    const bool slices = state.range(0) != 0;
    Math::randomEngine.seed(90);
    ScriptRound round;
    round.start();
    using Clock = std::chrono::steady_clock;
    const auto origin = Clock::now();
    const auto ticks = [&] {
        return static_cast<std::uint32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - origin).count());
    };
    double longest = 0.0;
    int stepsAfter = 0;
    int getReadyFrames = 0;
    for (auto _ : state) {
        StepTimer timer(ticks());
        bool started = false;
        int sliceFrame = 0;
        double longestHere = 0.0;
        for (int pass = 0; pass < 90; ++pass) {
            const auto begin = Clock::now();
            // A frame of a 60 Hz screen between two readings.
            while (Clock::now() - begin < std::chrono::microseconds(16667)) {
            }
            const int steps = timer.advance(ticks(), [&](float) {
                if (!started) {
                    started = true;
                    sliceFrame = pass;
                    if (slices) {
                        round.prepare();
                    } else {
                        round.start();
                    }
                    return;
                }
                if (!round.isReady()) {
                    // One slice a frame, the first once the new level was drawn.
                    if (sliceFrame == pass) {
                        return;
                    }
                    sliceFrame = pass;
                    round.getReady();
                    if (!round.isReady()) {
                        return;
                    }
                    getReadyFrames = pass;
                }
                round.step();
            });
            if (pass == 1) {
                stepsAfter = steps;
            }
            longestHere = std::max(longestHere, std::chrono::duration<double>(Clock::now() - begin).count());
        }
        longest = std::max(longest, longestHere);
    }
    state.counters["longestFrame_ms"] = longest * 1e3;
    state.counters["stepsAfterRoundStart"] = stepsAfter;
    state.counters["getReadyFrames"] = getReadyFrames;
}
BENCHMARK(BM_FifteenBotsRoundStartFrames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// Sudden death with Quick Liquid: the water rises a row every three seconds
// from the start, fifteen bots keep their maps up to date. Per step of the
// scripts: longestStep_ms the longest, budgetShare the mean against the
// step's 1/90 s, stepsOverBudget the steps that took more than 1/90 s.
void BM_FifteenBotsRisingWater(benchmark::State& state)
{
    // Steps between two rows of water (the round waits strictly more than 3 s).
    constexpr int RISE_STEPS = 271;
    constexpr int ROWS = 8;
    Math::randomEngine.seed(90);
    ScriptRound round;
    round.start();
    double longest = 0.0;
    double total = 0.0;
    int over = 0;
    std::int64_t steps = 0;
    for (auto _ : state) {
        if (steps > 0 && steps % (RISE_STEPS * ROWS) == 0) {
            state.PauseTiming();
            round.start();
            state.ResumeTiming();
        }
        const double seconds = round.step();
        ++steps;
        if (steps % (RISE_STEPS * ROWS) % RISE_STEPS == 0) {
            round.getWorld().raiseWater();
        }
        longest = std::max(longest, seconds);
        total += seconds;
        over += seconds > STEP ? 1 : 0;
    }
    state.counters["longestStep_ms"] = longest * 1e3;
    state.counters["budgetShare"] = total / static_cast<double>(steps) / STEP;
    state.counters["stepsOverBudget"] = over;
}
BENCHMARK(BM_FifteenBotsRisingWater)->Unit(benchmark::kMicrosecond)->Iterations(271 * 8 * 2);

// The steps one reading runs after the loop stood still for two seconds.
void BM_StepsAfterAStall(benchmark::State& state)
{
    int steps = 0;
    for (auto _ : state) {
        StepTimer timer(1000);
        steps = timer.advance(3000, [](float elapsed) { benchmark::DoNotOptimize(elapsed); });
    }
    state.counters["stepsAfter2sStall"] = steps;
}
BENCHMARK(BM_StepsAfterAStall);

} // namespace
