/*
 * Times collision handling of bodies in a block level with elevators, at three scopes: one body,
 * the elevator lookup alone, and a whole update step. Levels come from bigLevel, which fills its
 * cells with indices into the blocks() table. Where a body moves, its velocity is set first, then
 * it collides with the elevators and last with the level. Bodies keep their position and velocity
 * from one iteration to the next, so an iteration continues the movement instead of repeating it.
 */
#include "world/Block.h"
#include "world/CollidingEntity.h"
#include "world/Elevator.h"
#include "world/ElevatorList.h"
#include "world/Level.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

using namespace Korvo;

namespace {

// percentOfStep has the same rate written out as 90.0, so the two must change together.
constexpr float STEP = 1.0f / 90.0f;

const std::vector<Block>& blocks()
{
    // A local static is built on the first call and lives until the program ends, so the returned
    // reference stays valid.
    static const std::vector<Block> definitions = [] {
        std::vector<Block> result;
        for (std::uint64_t i = 0; i < 34; ++i) {
            // Each definition's number equals its place in the vector. Only number 1 is a wall,
            // which is why bigLevel writes nothing but 0 and 1.
            result.emplace_back(i, i == 1 ? Block::Type::WALL : Block::Type::EMPTY_SPACE,
                                std::vector<std::int32_t>{0});
        }
        return result;
    }();
    return definitions;
}

// A large map: a solid floor, platforms every sixth row with gaps, and pillars.
Level bigLevel()
{
    const int width = 200;
    const int height = 100;
    std::vector<std::uint16_t> cells(static_cast<std::size_t>(width * height), 0);
    for (int row = 0; row < height; ++row) {
        // Cells are stored top row first while y counts upwards: row 99 is y = 0, the floor.
        const int y = height - 1 - row;
        for (int x = 0; x < width; ++x) {
            const bool floor = y == 0;
            // The gaps are four cells wide: at y = 6, x = 17 to 20 stay open and x = 21 to 33 are
            // solid.
            const bool platform = y % 6 == 0 && x % 17 > 3;
            const bool pillar = x % 23 == 0 && y % 6 < 3;
            cells[static_cast<std::size_t>(row * width + x)] = floor || platform || pillar ? 1 : 0;
        }
    }
    return Level(blocks(), width, height, cells, false, "bench");
}

// Percent of one 1/90 s update step that an iteration took, timed around the loop.
double percentOfStep(std::chrono::steady_clock::duration elapsed, benchmark::IterationCount iterations)
{
    const double seconds = std::chrono::duration<double>(elapsed).count();
    // For example, 1000 iterations in 0.01 s take 10 microseconds each, which is 0.09 percent of a
    // step. Without iterations the division has no meaning, so the result is 0.
    return iterations == 0 ? 0.0 : 100.0 * seconds / static_cast<double>(iterations) * 90.0;
}

// One body walking on the floor: the common case of a step.
void walkingBody(benchmark::State& state)
{
    const Level level = bigLevel();
    const TextureList textures;
    const ElevatorList elevators(textures);
    CollidingEntity body;
    body.initPosition(30.0f, 1.0f, 0.0f);
    float direction = 0.5f;
    for (auto _ : state) {
        if (body.getPosition().x > 150.0f || body.getPosition().x < 30.0f) {
            direction = -direction;
        }
        // Only x is imposed; y keeps what the previous step left in it.
        body.setVelocity({direction, body.getVelocity().y, 0.0f});
        body.collideWithElevators(elevators, STEP, STEP);
        body.collideWithLevel(level, STEP, STEP);
        benchmark::DoNotOptimize(body.getPosition());
    }
}
BENCHMARK(walkingBody);

// Finding the platform under a body among many elevators.
void checkCollider(benchmark::State& state)
{
    const TextureList textures;
    ElevatorList elevators(textures);
    for (int i = 0; i < state.range(0); ++i) {
        Elevator elevator(i % 2 == 0);
        elevator.addControlPoint({float(i * 3), 10.0f, 0.0f}, 0.0f);
        elevator.addControlPoint({float(i * 3), 40.0f, 0.0f}, 500.0f);
        elevators.add(elevator);
    }
    CollidingEntity body;
    body.initPosition(1000.0f, 20.0f, 0.0f); // over none of them: every elevator is tested
    for (auto _ : state) {
        benchmark::DoNotOptimize(elevators.checkCollider(body, STEP * STEP));
    }
}
// Two sizes show how the cost of a lookup grows with the number of elevators.
BENCHMARK(checkCollider)->Arg(10)->Arg(100);

// A full round's worth of movement: 15 fighters walking, jumping and riding
// 10 elevators, and the elevators moving, against the budget of one step.
void fifteenFighters(benchmark::State& state)
{
    const Level level = bigLevel();
    const TextureList textures;
    ElevatorList elevators(textures);
    for (int i = 0; i < 10; ++i) {
        Elevator elevator(false);
        elevator.addControlPoint({float(10 + i * 18), 1.0f, 0.0f}, 300.0f);
        elevator.addControlPoint({float(10 + i * 18), 30.0f, 0.0f}, 300.0f);
        elevators.add(elevator);
    }
    std::vector<CollidingEntity> bodies(15);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        bodies[i].initPosition(float(5 + i * 12), 1.0001f, 0.0f);
    }
    int tick = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            CollidingEntity& body = bodies[i];
            Vector velocity = body.getVelocity();
            // Neighbours walk in opposite directions and all turn every 200 ticks: body 0 goes
            // right in ticks 0 to 199, body 1 left.
            velocity.x = (tick / 200 + static_cast<int>(i)) % 2 == 0 ? 0.5f : -0.5f;
            // The factor 7 spreads the jumps, so no two bodies are due in the same tick: body 1 is
            // due at ticks 83 and 173. A body in the air at its tick misses that jump.
            if (body.isOnHardSurface() && (tick + static_cast<int>(i) * 7) % 90 == 0) {
                velocity.y += 7.7f;
            }
            body.setVelocity(velocity);
            body.collideWithElevators(elevators, STEP, STEP);
            body.collideWithLevel(level, STEP, STEP);
        }
        // Elevators move after the last body, so all bodies of a tick meet them in the same place.
        elevators.update(STEP);
        ++tick;
        benchmark::DoNotOptimize(bodies.data());
    }
    // One iteration moves all 15 bodies and the elevators once, so this is the share of a whole
    // step's budget.
    state.counters["percentOfStep"] =
        percentOfStep(std::chrono::steady_clock::now() - start, state.iterations());
}
BENCHMARK(fifteenFighters);

} // namespace
