#include "BenchAssets.h"
#include "console/Console.h"
#include "people/Person.h"
#include "people/PlayerControls.h"
#include "people/PlayerSounds.h"
#include "platform/Input.h"
#include "platform/Sound.h"
#include "platform/TextureManager.h"
#include "world/GameResources.h"
#include "world/GameSettings.h"
#include "world/Player.h"
#include "world/PlayerEventListener.h"
#include "world/Sprite.h"
#include "world/Weapon.h"
#include "world/World.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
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

const char* const BLOCKS = R"([
  {"kind": "EMPTY_SPACE", "animations": []},
  {"kind": "WALL", "animations": [1]},
  {"kind": "EMPTY_SPACE", "animations": []},
  {"kind": "EMPTY_SPACE", "animations": []},
  {"kind": "WATER", "animations": [5, 6]}
])";

// A frame of walls, a platform every five rows with gaps to fall through, and
// a water basin, so fighters run, jump, land, fall and swim.
std::string levelFile()
{
    std::string blocks;
    for (int row = 0; row < HEIGHT; ++row) {
        const int y = HEIGHT - 1 - row;
        for (int x = 0; x < WIDTH; ++x) {
            const bool frame = x == 0 || x == WIDTH - 1 || y == 0;
            const bool platform = y % 5 == 0 && (x / 6) % 3 != 1;
            const bool water = y >= 1 && y <= 3 && x > WIDTH / 3 && x < 2 * WIDTH / 3;
            blocks += (blocks.empty() ? "" : ",") + std::string(frame || platform ? "1" : water ? "4" : "0");
        }
    }
    return "{\"width\": " + std::to_string(WIDTH) + ", \"height\": " + std::to_string(HEIGHT) +
           ", \"blocks\": [" + blocks + "], \"elevators\": [" +
           R"({"controlPoints": [{"x": 9, "y": 20, "wait": 1500}, {"x": 9, "y": 6, "wait": 1500}]}]})";
}

// Fires nothing: the benchmark measures the fighters, not their shots.
class QuietWeapon : public WeaponImpl
{
public:
    const std::string& getName() const override { return name; }
    float getReloadInterval() const override { return 0.5f; }
    void shoot(Player&, Orientation, World&) const override {}
    Sprite& makeSprite(Sprite& sprite) const override
    {
        sprite.setAnimation(ANIMATION);
        return sprite;
    }
    Texture getBonusTexture() const override { return Texture(); }
    bool isChargeable() const override { return false; }

private:
    static constexpr std::int16_t ANIMATION[] = {0, 5, 1, 5, -1};
    std::string name = "quiet";
};

// The shared resources and a weapon that fires nothing.
class BenchGame : public Bench::BenchGame
{
public:
    BenchGame() : Bench::BenchGame(BLOCKS, levelFile()) {}

    QuietWeapon weapon;
};

BenchGame& game()
{
    static BenchGame instance;
    return instance;
}

// Held controls that change every half second: running both ways, jumping,
// ducking, shooting, asking for the status.
std::uint32_t controlsAt(std::size_t fighter, int step)
{
    static const std::uint32_t PATTERN[] = {
        Player::CONTROL_RIGHT | Player::CONTROL_SHOOT,
        Player::CONTROL_RIGHT | Player::CONTROL_UP,
        Player::CONTROL_LEFT,
        Player::CONTROL_LEFT | Player::CONTROL_UP | Player::CONTROL_SHOOT,
        Player::CONTROL_DOWN | Player::CONTROL_STATUS,
        0,
    };
    return PATTERN[(fighter + static_cast<std::size_t>(step / 45)) % 6];
}

// One step of a round's fighters and world: every fighter's update, then the
// world's. The argument is the number of fighters; the counter percentOfStep
// is the share of the 1/90 s step budget one step takes.
void roundStepWithFighters(benchmark::State& state)
{
    BenchGame& bench = game();
    const auto fighters = static_cast<std::size_t>(state.range(0));
    std::deque<Person> persons;
    PlayerSounds sounds;
    const TextureList skin(26, Texture{});
    // Never read: the benchmark sets each fighter's controls itself.
    Input input(bench.console);
    const auto controls = PlayerControls::keyboardControls("bench", input, 1, 2, 3, 4, 5, 6, 7);
    std::vector<Player> players;
    players.reserve(fighters);
    for (std::size_t i = 0; i < fighters; ++i) {
        persons.emplace_back("fighter " + std::to_string(i));
        players.emplace_back(persons.back(), skin, sounds, *controls);
    }
    World world(bench.settings, players, *bench.resources, bench.console, "levels/largest.json", false);
    PlayerEventListener listener(world.getMessageQueue(), bench.settings);
    for (std::size_t i = 0; i < fighters; ++i) {
        players[i].setEventListener(&listener);
        players[i].startRound(world, static_cast<float>(2 + 3 * i), static_cast<float>(1 + 5 * (i % 5)), 1000,
                              Weapon(&bench.weapon));
    }

    int step = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (std::size_t i = 0; i < fighters; ++i) {
            players[i].setControllerState(controlsAt(i, step));
            players[i].update(world, STEP);
        }
        world.update(STEP);
        ++step;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["percentOfStep"] =
        state.iterations() == 0 ? 0.0 : 100.0 * seconds / static_cast<double>(state.iterations()) * 90.0;
}
BENCHMARK(roundStepWithFighters)->Arg(1)->Arg(15);

} // namespace
