#include "BenchAssets.h"
#include "console/Console.h"
#include "platform/Sound.h"
#include "platform/TextureManager.h"
#include "world/GameResources.h"
#include "world/GameSettings.h"
#include "world/Level.h"
#include "world/LevelRenderData.h"
#include "world/Weapon.h"
#include "world/World.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <stdlib.h>
#include <string>
#include <vector>

using namespace Korvo;

namespace {

constexpr float STEP = 1.0f / 90.0f;
// The size of the largest shipped level.
constexpr int WIDTH = 50;
constexpr int HEIGHT = 27;

// Block indices of the definitions below, shaped like the game's own: several
// walls, animated water and falls, decoration at every depth and the two trees
// at the indices that burn.
enum : std::uint16_t
{
    EMPTY = 0,
    STONE = 1,
    EARTH = 2,
    FRONT = 3,
    BLUE_WATER = 4,
    FALL = 5,
    BACK = 6,
    CONIFER = 7,
    BROADLEAF = 8,
    FRONT4 = 9,
    BARS = 10,
};

const char* const BLOCKS = R"([
  {"kind": "EMPTY_SPACE", "animations": []},
  {"kind": "WALL", "animations": [1]},
  {"kind": "WALL", "animations": [2, 3]},
  {"kind": "FRONT_SPRITE", "animations": [4]},
  {"kind": "WATER", "animations": [5, 6, 7, 8]},
  {"kind": "WATERFALL", "animations": [9, 10, 11, 12]},
  {"kind": "BACK_SPRITE", "animations": [13, 14]},
  {"kind": "BACK4_SPRITE", "animations": [15]},
  {"kind": "BACK4_SPRITE", "animations": [16]},
  {"kind": "FRONT4_SPRITE", "animations": [17]},
  {"kind": "FRONT_AND_BACK_SPRITE", "animations": [18]}
])";

// A frame of walls, a water basin, platforms every five rows with plants and
// trees on them, back walls, a fall, and three elevators as in the shipped
// levels.
std::string levelFile()
{
    std::minstd_rand0 random(1234);
    std::vector<std::uint16_t> cells(static_cast<std::size_t>(WIDTH * HEIGHT), EMPTY);
    auto at = [&](int x, int y) -> std::uint16_t& {
        return cells[static_cast<std::size_t>((HEIGHT - 1 - y) * WIDTH + x)];
    };
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const bool frame = x == 0 || x == WIDTH - 1 || y == 0;
            const bool platform = y % 5 == 0 && (x / 7) % 3 != 1;
            if (frame || platform) {
                at(x, y) = static_cast<std::uint16_t>(STONE + random() % 2);
            } else if (y <= 2 && x > WIDTH / 3 && x < 2 * WIDTH / 3) {
                at(x, y) = BLUE_WATER;
            } else if (y % 5 == 1 && random() % 4 == 0) {
                at(x, y) = static_cast<std::uint16_t>(CONIFER + random() % 3);
            } else if (random() % 6 == 0) {
                at(x, y) = random() % 2 == 0 ? BACK : (random() % 2 == 0 ? FRONT : BARS);
            }
        }
    }
    for (int y = 3; y < HEIGHT - 1 && at(WIDTH / 2, y) != STONE && at(WIDTH / 2, y) != EARTH; ++y) {
        at(WIDTH / 2, y) = FALL;
    }

    std::string text = "{\n\"width\": " + std::to_string(WIDTH) + ", \"height\": " + std::to_string(HEIGHT) +
                       ", \"background\": \"dusk.tga\",\n\"blocks\": [";
    for (std::size_t i = 0; i < cells.size(); ++i) {
        text += (i == 0 ? "" : ",") + std::string(i % WIDTH == 0 ? "\n" : "") + std::to_string(cells[i]);
    }
    text += "],\n\"elevators\": [\n"
            R"({"controlPoints": [{"x": 8, "y": 20, "wait": 1500}, {"x": 8, "y": 6, "wait": 1500}]},)"
            "\n"
            R"({"controlPoints": [{"x": 40, "y": 20, "wait": 1500}, {"x": 40, "y": 6, "wait": 1500}]},)"
            "\n"
            R"({"circular": true, "controlPoints": [{"x": 20, "y": 10, "wait": 600}, {"x": 30, "y": 10},)"
            R"( {"x": 30, "y": 15, "wait": 600}, {"x": 20, "y": 15}]})"
            "\n]\n}\n";
    return text;
}

Bench::BenchGame& game()
{
    static Bench::BenchGame instance(BLOCKS, levelFile());
    return instance;
}

// Percent of one 1/90 s update step that an iteration took, timed around the loop.
double percentOfStep(std::chrono::steady_clock::duration elapsed, benchmark::IterationCount iterations)
{
    const double seconds = std::chrono::duration<double>(elapsed).count();
    return iterations == 0 ? 0.0 : 100.0 * seconds / static_cast<double>(iterations) * 90.0;
}

void setCounters(benchmark::State& state, const World& world)
{
    const LevelRenderData& geometry = world.getLevelRenderData();
    state.counters["walls"] = static_cast<double>(geometry.getWalls().size());
    state.counters["sprites"] = static_cast<double>(geometry.getSprites().size());
    state.counters["water"] = static_cast<double>(geometry.getWater().size());
}

// What starting a round costs: the level file twice, the geometry, elevators,
// fires and the background.
void buildWorld(benchmark::State& state)
{
    Bench::BenchGame& bench = game();
    for (auto _ : state) {
        World world(bench.settings, *bench.resources, bench.console, "levels/largest.json", false);
        benchmark::DoNotOptimize(&world);
    }
    const World world(bench.settings, *bench.resources, bench.console, "levels/largest.json", false);
    setCounters(state, world);
}
BENCHMARK(buildWorld)->Unit(benchmark::kMicrosecond);

// One step of a round without fighters, shots or bonuses: sprites, explosions,
// the level's animation and waves, elevators and messages. The argument is the
// number of rows the water has risen; half the level under water, as late in
// a round of sudden death, moves many more surfaces.
void updateEmptyRound(benchmark::State& state)
{
    Bench::BenchGame& bench = game();
    World world(bench.settings, *bench.resources, bench.console, "levels/largest.json", false);
    for (int row = 0; row < state.range(0); ++row) {
        world.raiseWater();
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        world.update(STEP);
        benchmark::DoNotOptimize(world.getLevelRenderData().getWater().getVertices().data());
    }
    state.counters["percentOfStep"] =
        percentOfStep(std::chrono::steady_clock::now() - start, state.iterations());
    setCounters(state, world);
}
BENCHMARK(updateEmptyRound)->Arg(0)->Arg(HEIGHT / 2);

} // namespace
