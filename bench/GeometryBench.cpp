#include "world/Block.h"
#include "world/Level.h"
#include "world/LevelRenderData.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

using namespace Korvo;

namespace {

constexpr float STEP = 1.0f / 90.0f;

// Shaped like the game's definitions: several wall textures, animated water
// and falls, decorations at every depth, the two trees.
enum : std::uint16_t
{
    EMPTY,
    STONE,
    EARTH,
    SAND,
    BLUE_WATER,
    FALL,
    FRONT,
    CONIFER,
    BROADLEAF,
    BACK,
    FRONT4,
    BARS,
    BLOCK_COUNT
};

const std::vector<Block>& blocks()
{
    using T = Block::Type;
    static const std::vector<Block> definitions = {
        {EMPTY, T::EMPTY_SPACE, {0}},
        {STONE, T::WALL, {1}},
        {EARTH, T::WALL, {2}},
        {SAND, T::WALL, {3}},
        {BLUE_WATER, T::WATER, {4, 5, 6, 7}},
        {FALL, T::WATERFALL, {8, 9, 10, 11}},
        {FRONT, T::FRONT_SPRITE, {12}},
        {CONIFER, T::BACK4_SPRITE, {13}},
        {BROADLEAF, T::BACK4_SPRITE, {14}},
        {BACK, T::BACK_SPRITE, {15, 16}},
        {FRONT4, T::FRONT4_SPRITE, {17}},
        {BARS, T::FRONT_AND_BACK_SPRITE, {18}},
    };
    return definitions;
}

// A level in the style of the game's own: a frame of walls, a water basin,
// platforms every few rows with plants on them, back walls and a fall. 50 x 27
// is the size of the largest shipped level; the larger sizes show the growth.
Level makeLevel(int width, int height)
{
    std::minstd_rand0 random(1234);
    std::vector<std::uint16_t> cells(static_cast<std::size_t>(width * height), EMPTY);
    auto at = [&](int x, int y) -> std::uint16_t& {
        return cells[static_cast<std::size_t>((height - 1 - y) * width + x)];
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool frame = x == 0 || x == width - 1 || y == 0;
            const bool platform = y % 5 == 0 && (x / 7) % 3 != 1;
            if (frame || platform) {
                at(x, y) = static_cast<std::uint16_t>(STONE + random() % 3);
            } else if (y <= 2 && x > width / 3 && x < 2 * width / 3) {
                at(x, y) = BLUE_WATER;
            } else if (y % 5 == 1 && random() % 4 == 0) {
                at(x, y) = static_cast<std::uint16_t>(FRONT + random() % 3);
            } else if (random() % 6 == 0) {
                at(x, y) = static_cast<std::uint16_t>(BACK + random() % 3);
            }
        }
    }
    for (int y = 3; y < height - 1 && at(width / 2, y) != STONE; ++y) {
        at(width / 2, y) = FALL;
    }
    return Level(blocks(), width, height, cells, false, "bench");
}

// Percent of one 1/90 s update step that an iteration took, timed around the loop.
double percentOfStep(std::chrono::steady_clock::duration elapsed, benchmark::IterationCount iterations)
{
    const double seconds = std::chrono::duration<double>(elapsed).count();
    return iterations == 0 ? 0.0 : 100.0 * seconds / static_cast<double>(iterations) * 90.0;
}

void setCounters(benchmark::State& state, const LevelRenderData& data)
{
    state.counters["walls"] = static_cast<double>(data.getWalls().size());
    state.counters["sprites"] = static_cast<double>(data.getSprites().size());
    state.counters["water"] = static_cast<double>(data.getWater().size());
}

// Everything a round builds before it starts.
void generateFaces(benchmark::State& state)
{
    const Level level = makeLevel(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    LevelRenderData data(level, 0.328f, 0.1f);
    for (auto _ : state) {
        data.generateFaces();
        benchmark::DoNotOptimize(data.getWalls().getFaces().data());
    }
    setCounters(state, data);
}
BENCHMARK(generateFaces)->Args({50, 27})->Args({100, 60})->Args({200, 120})->Unit(benchmark::kMicrosecond);

// The grouping by texture alone, on the wall faces: its scan grows with the
// square of the number of faces.
void optimizeWalls(benchmark::State& state)
{
    const Level level = makeLevel(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    LevelRenderData data(level, 0.328f, 0.1f);
    data.generateFaces();
    for (auto _ : state) {
        FaceList walls = data.getWalls();
        walls.optimize();
        benchmark::DoNotOptimize(walls.getFaces().data());
    }
    setCounters(state, data);
}
BENCHMARK(optimizeWalls)->Args({50, 27})->Args({100, 60})->Args({200, 120})->Unit(benchmark::kMicrosecond);

// Rebuilding the water when it rises, which happens inside an update step.
void generateWater(benchmark::State& state)
{
    const Level level = makeLevel(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    LevelRenderData data(level, 0.328f, 0.1f);
    data.generateFaces();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        data.generateWater();
        benchmark::DoNotOptimize(data.getWater().getFaces().data());
    }
    state.counters["percentOfStep"] =
        percentOfStep(std::chrono::steady_clock::now() - start, state.iterations());
    setCounters(state, data);
}
BENCHMARK(generateWater)->Args({50, 27})->Args({200, 120})->Unit(benchmark::kMicrosecond);

// The geometry's part of every update step: frame timer and waves.
void updateStep(benchmark::State& state)
{
    Level level = makeLevel(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // Flood most of the level so that many surfaces move.
    for (int i = 0; i < static_cast<int>(state.range(1)) / 2; ++i) {
        level.raiseWater();
    }
    LevelRenderData data(level, 0.328f, 0.1f);
    data.generateFaces();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        data.update(STEP);
        benchmark::DoNotOptimize(data.getWater().getVertices().data());
    }
    state.counters["percentOfStep"] =
        percentOfStep(std::chrono::steady_clock::now() - start, state.iterations());
    setCounters(state, data);
}
BENCHMARK(updateStep)->Args({50, 27})->Args({200, 120});

} // namespace
