#include "BenchAssets.h"
#include "base/math/Math.h"
#include "console/Console.h"
#include "people/Person.h"
#include "people/PlayerControls.h"
#include "people/PlayerSounds.h"
#include "platform/Input.h"
#include "platform/Sound.h"
#include "platform/TextureManager.h"
#include "world/BonusList.h"
#include "world/BonusType.h"
#include "world/GameResources.h"
#include "world/GameSettings.h"
#include "world/Player.h"
#include "world/PlayerEventListener.h"
#include "world/ShotList.h"
#include "world/Weapon.h"
#include "world/World.h"
#include "world/WorldChecksum.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <stdlib.h>
#include <string>
#include <utility>
#include <vector>

using namespace Korvo;

namespace {

constexpr float STEP = 1.0f / 90.0f;
// The size of the largest shipped level.
constexpr int WIDTH = 50;
constexpr int HEIGHT = 27;
constexpr std::size_t FIGHTERS = 15;
// Bonuses and weapons lying in the level, half of each.
constexpr int PICK_UPS = 30;
// A round is set up afresh this often, so that the pick-ups the world adds
// on its own (about one every three seconds) do not pile up.
constexpr int STEPS_PER_ROUND = 300;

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

// The level: a frame of walls and platforms every five rows with gaps, like
// the shipped arenas, a water basin in the middle of the floor, and trees on
// some platforms so that blasts look for fires.
// Block index of a cell of the level below.
const char* blockAt(int x, int y)
{
    if (x == 0 || x == WIDTH - 1 || y == 0 || (y % 5 == 0 && (x / 7) % 3 != 1)) {
        return "1";
    }
    if (y <= 2 && x > WIDTH / 3 && x < 2 * WIDTH / 3) {
        return "4";
    }
    if (y % 5 == 1 && x % 9 == 4) {
        return x % 2 == 0 ? "7" : "8";
    }
    return "0";
}

bool isWall(int x, int y)
{
    return *blockAt(x, y) == '1';
}

std::string levelFile()
{
    std::string blocks;
    for (int row = 0; row < HEIGHT; ++row) {
        for (int x = 0; x < WIDTH; ++x) {
            blocks +=
                (blocks.empty() ? "" : ",") + std::string(x == 0 ? "\n" : "") + blockAt(x, HEIGHT - 1 - row);
        }
    }
    return "{\"width\": " + std::to_string(WIDTH) + ", \"height\": " + std::to_string(HEIGHT) +
           ", \"blocks\": [" + blocks + "],\n\"elevators\": []}\n";
}

// The shared resources with every weapon enabled, and one keyboard set that
// every fighter reads.
class BenchGame : public Bench::BenchGame
{
public:
    BenchGame() : Bench::BenchGame(BLOCKS, levelFile())
    {
        for (const Weapon& weapon : Weapon::values()) {
            settings.enableWeapon(weapon, true);
        }
        input = std::make_unique<Input>(console);
        controls = PlayerControls::keyboardControls("bench keys", *input, 1, 2, 3, 4, 5, 6, 7);
    }

    std::unique_ptr<Input> input;
    std::unique_ptr<PlayerControls> controls;
};

BenchGame& game()
{
    static BenchGame instance;
    return instance;
}

// A round on the largest level: fifteen fighters standing on the platforms,
// still protected by the round-start bonus (where the benchmark does not run
// their own steps it never runs out), and shots kept in flight between them.
class BenchRound
{
public:
    BenchRound(ShotCollisionSetting collision, std::size_t shotsInFlight) : wanted(shotsInFlight)
    {
        BenchGame& bench = game();
        bench.settings.setShotCollision(collision);
        players.reserve(FIGHTERS);
        for (std::size_t i = 0; i < FIGHTERS; ++i) {
            persons.emplace_back("fighter " + std::to_string(i));
            players.emplace_back(persons.back(), skin, sounds, *bench.controls);
        }
        world = std::make_unique<World>(bench.settings, players, *bench.resources, bench.console,
                                        "levels/largest.json", false);
        listener = std::make_unique<PlayerEventListener>(world->getMessageQueue(), bench.settings);
        Math::randomEngine.seed(90);
        for (std::size_t i = 0; i < FIGHTERS; ++i) {
            // Three to a platform row, spread along it.
            const float x = 3.0f + static_cast<float>((i % 5) * 9 + (i / 5) * 2);
            const float y = 1.0f + static_cast<float>((i / 5) * 5);
            // A weapon that needs no charging, so that every shot flies at full charge.
            players[i].startRound(*world, x, y, 1000, Weapon::values().at(i % 9));
            players[i].setEventListener(listener.get());
        }
        lay(PICK_UPS);
        refill();
    }

    // Puts bonuses and weapons, one of each in turn, on free places as the
    // round's own spawning would.
    void lay(int count)
    {
        BonusList& pickUps = world->getBonusList();
        const GameSettings& settings = world->getSettings();
        for (int placed = 0, attempts = 0; placed < count && attempts < 100000; ++attempts) {
            const int x = Math::random(WIDTH);
            const int y = Math::random(HEIGHT);
            const bool weapon = placed % 2 == 0;
            if (!pickUps.isValidPosition(x, y, weapon)) {
                continue;
            }
            if (weapon) {
                pickUps.addWeapon(LyingWeapon(Weapon::getRandomEnabled(settings), 10, static_cast<float>(x),
                                              static_cast<float>(y)));
            } else {
                const std::vector<BonusType>& kinds = BonusType::values();
                const BonusType& kind =
                    kinds[static_cast<std::size_t>(Math::random(static_cast<int>(kinds.size())))];
                pickUps.addBonus(
                    Bonus(kind, kind.isOneTime() ? 0 : 20,
                          Vector(static_cast<float>(x) + 0.2f, static_cast<float>(y) + 0.2f, 0.5f),
                          kind.getTexture()));
            }
            ++placed;
        }
    }

    std::size_t pickUps() const
    {
        return world->getBonusList().getBonuses().size() + world->getBonusList().getWeapons().size();
    }

    // Fires random weapons in random directions from random free cells, as if
    // fighters all over the level were shooting, until the wanted number of
    // shots is in flight again. The shooter is lent for the moment of firing.
    void refill()
    {
        const std::vector<Weapon>& weapons = Weapon::values();
        while (world->getShotList().size() < wanted) {
            int x = 0;
            int y = 0;
            do {
                x = Math::random(1, WIDTH - 2);
                y = Math::random(1, HEIGHT - 2);
            } while (isWall(x, y) || isWall(x, y + 1));
            Player& shooter = players[static_cast<std::size_t>(Math::random(static_cast<int>(FIGHTERS)))];
            const Vector home = shooter.getCollider().getPosition();
            shooter.getCollider().setPosition(Vector(static_cast<float>(x), static_cast<float>(y), 0.0f));
            const Weapon& weapon =
                weapons[static_cast<std::size_t>(Math::random(static_cast<int>(weapons.size())))];
            weapon.shoot(shooter, Math::random(2) == 0 ? Orientation::Left : Orientation::Right, *world);
            shooter.getCollider().setPosition(home);
            ++fired;
        }
    }

    World& getWorld() { return *world; }
    std::vector<Player>& getPlayers() { return players; }
    std::size_t getFired() const { return fired; }

private:
    std::size_t wanted;
    std::size_t fired = 0;
    std::deque<Person> persons;
    PlayerSounds sounds;
    TextureList skin = TextureList(26);
    std::vector<Player> players;
    std::unique_ptr<World> world;
    std::unique_ptr<PlayerEventListener> listener;
};

// One World::update step of the round, timed by itself, or with the fighters'
// own steps before it as a round runs them (their controls read, their moves,
// their weapons and their bonuses); topping the shots up again after it, and
// setting up a fresh round now and then, is not part of the step and not
// timed. Reported as a share of the 1/90 s step budget, with the shots that
// ended and the pick-ups lying about, per step.
void roundStep(benchmark::State& state, ShotCollisionSetting collision, bool fighters = false)
{
    const auto shots = static_cast<std::size_t>(state.range(0));
    auto round = std::make_unique<BenchRound>(collision, shots);
    double seconds = 0.0;
    std::size_t ended = 0;
    std::size_t pickUps = 0;
    int steps = 0;
    for (auto _ : state) {
        if (steps > 0 && steps % STEPS_PER_ROUND == 0) {
            round = std::make_unique<BenchRound>(collision, shots);
        }
        World& world = round->getWorld();
        const std::size_t firedBefore = round->getFired();
        const auto start = std::chrono::steady_clock::now();
        if (fighters) {
            for (Player& player : round->getPlayers()) {
                player.updateControllerStatus();
                player.update(world, STEP);
            }
        }
        world.update(STEP);
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(elapsed);
        seconds += elapsed;
        pickUps += round->pickUps();
        round->refill();
        ended += round->getFired() - firedBefore;
        ++steps;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["percentOfStep"] = iterations == 0 ? 0.0 : 100.0 * seconds / iterations * 90.0;
    state.counters["endedPerStep"] = iterations == 0 ? 0.0 : static_cast<double>(ended) / iterations;
    state.counters["pickUps"] = iterations == 0 ? 0.0 : static_cast<double>(pickUps) / iterations;
}

void stepWithShotCollisionAll(benchmark::State& state)
{
    roundStep(state, ShotCollisionSetting::All);
}
void stepWithShotCollisionNone(benchmark::State& state)
{
    roundStep(state, ShotCollisionSetting::None);
}
void stepWithFighters(benchmark::State& state)
{
    roundStep(state, ShotCollisionSetting::All, true);
}

// The checksum a round keeps every second (and a playback compares), on the
// world of the step benchmarks above: fifteen fighters, 100 shots and the
// pick-ups. Reported as a share of the 1/90 s step budget and of one second's
// 90 steps, to be set against stepWithFighters of the same run.
void worldChecksum(benchmark::State& state)
{
    BenchRound round(ShotCollisionSetting::All, static_cast<std::size_t>(state.range(0)));
    std::uint64_t sum = 0;
    for (auto _ : state) {
        sum ^= WorldChecksum::of(round.getWorld());
    }
    benchmark::DoNotOptimize(sum);
    state.counters["shots"] = static_cast<double>(round.getWorld().getShotList().size());
}
BENCHMARK(worldChecksum)->Arg(100)->Unit(benchmark::kMicrosecond);

// The figure that matters: 100 shots, each looking at every other one.
BENCHMARK(stepWithShotCollisionAll)->Arg(100)->UseManualTime()->Unit(benchmark::kMicrosecond);
// For comparison in the same run: no shots at all, and shots that ignore each other.
BENCHMARK(stepWithShotCollisionAll)->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(stepWithShotCollisionNone)->Arg(100)->UseManualTime()->Unit(benchmark::kMicrosecond);
// The whole step of a round without scripts: the fifteen fighters and the world.
BENCHMARK(stepWithFighters)->Arg(100)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
