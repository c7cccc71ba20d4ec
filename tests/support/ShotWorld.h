#pragma once

#include "console/Console.h"
#include "people/Person.h"
#include "people/PlayerControls.h"
#include "people/PlayerSounds.h"
#include "platform/Input.h"
#include "platform/Sound.h"
#include "platform/TextureManager.h"
#include "support/DrawingFixture.h"
#include "support/FighterWorld.h"
#include "support/GameDirectory.h"
#include "support/LoadedWeapons.h"
#include "support/TempDir.h"
#include "world/BonusType.h"
#include "world/GameResources.h"
#include "world/GameSettings.h"
#include "world/Player.h"
#include "world/PlayerEventListener.h"
#include "world/Shot.h"
#include "world/ShotList.h"
#include "world/Water.h"
#include "world/Weapon.h"
#include "world/World.h"
#include "world/weapon/LegacyShot.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Korvo::Testing {

// The base scoring with a record of what reached it.
class SpyListener : public PlayerEventListener
{
public:
    struct Damage
    {
        Player* victim;
        Player* shooter;
        float amount;
        bool direct;
    };
    struct Kill
    {
        Player* victim;
        Player* killer;
        bool suicide;
    };
    struct Suicide
    {
        Player* player;
        std::vector<Player*> killed;
    };

    using PlayerEventListener::PlayerEventListener;

    bool onDamageByShot(Player& victim, Player& shooter, float amount, Shot& shot, bool directHit) override
    {
        damages.push_back({&victim, &shooter, amount, directHit});
        return PlayerEventListener::onDamageByShot(victim, shooter, amount, shot, directHit);
    }
    void onKillByPlayer(Player& victim, Player& killer, Shot& shot, bool suicide) override
    {
        kills.push_back({&victim, &killer, suicide});
        PlayerEventListener::onKillByPlayer(victim, killer, shot, suicide);
    }
    void onSuicide(Player& player, std::vector<Player*>& killedPlayers) override
    {
        suicides.push_back({&player, killedPlayers});
        PlayerEventListener::onSuicide(player, killedPlayers);
    }

    // The damage the victim took, summed.
    float damageTo(const Player& victim) const
    {
        float sum = 0.0f;
        for (const Damage& damage : damages) {
            sum += damage.victim == &victim ? damage.amount : 0.0f;
        }
        return sum;
    }

    std::vector<Damage> damages;
    std::vector<Kill> kills;
    std::vector<Suicide> suicides;
};

// A round on a level drawn as text ('#' wall, 't' a tree, '.' empty; top row first) with
// fighters who do not move on their own: only the shots are updated, unless a
// test steps a fighter itself. Every fighter is placed with the pistol, out
// of reach below the level, and without the start-of-round protection.
class ShotWorld
{
public:
    static constexpr float STEP = 1.0f / 90.0f;

    ShotWorld(const std::vector<std::string>& rows, std::size_t fighters)
        : here(game.dir().path()), textures(".tga"), sound(20, console), input(console),
          controls(PlayerControls::keyboardControls("test keys", input, 1, 2, 3, 4, 5, 6, 7))
    {
        // The weapon kinds come with the resources.
        resources.load(console, textures, sound);
        game.write("levels/test.json", levelFile(rows));
        for (std::size_t i = 0; i < fighters; ++i) {
            persons.emplace_back("fighter " + std::to_string(i));
        }
        players.reserve(fighters);
        for (std::size_t i = 0; i < fighters; ++i) {
            players.emplace_back(persons[i], skin, sounds, *controls);
        }
        world = std::make_unique<World>(settings, players, resources, console, "levels/test.json", false);
        listener = std::make_unique<SpyListener>(world->getMessageQueue(), settings);
        for (std::size_t i = 0; i < fighters; ++i) {
            place(i, 1.0f + static_cast<float>(i), -50.0f, 0);
        }
    }

    ~ShotWorld()
    {
        world.reset();
        Water::initialize({});
    }

    ShotWorld(const ShotWorld&) = delete;
    ShotWorld& operator=(const ShotWorld&) = delete;

    // Puts fighter i with its collision box's left-bottom corner at (x, y).
    Player& place(std::size_t i, float x, float y, std::size_t weapon, std::int32_t ammo = 10)
    {
        return place(i, x, y, Weapon::values().at(weapon), ammo);
    }
    Player& place(std::size_t i, float x, float y, const Weapon& weapon, std::int32_t ammo)
    {
        Player& player = players.at(i);
        player.startRound(*world, x, y - 0.0001f, ammo, weapon);
        player.setEventListener(listener.get());
        player.setBonus(BonusType::NONE, 0.0f);
        return player;
    }

    // Fires the weapon of the fighter directly, as the fighter's trigger would.
    LegacyShot& fire(std::size_t shooter, Orientation direction)
    {
        Player& player = players.at(shooter);
        player.getWeapon().shoot(player, direction, *world);
        return newest();
    }

    LegacyShot& newest()
    {
        Shot* last = nullptr;
        world->getShotList().forEach([&last](Shot& shot) {
            last = &shot;
            return true;
        });
        return dynamic_cast<LegacyShot&>(*last);
    }

    // Updates the shots until none is left, at most steps times; the number of steps taken.
    int flyOut(int steps = 900)
    {
        int taken = 0;
        while (!world->getShotList().empty() && taken < steps) {
            world->getShotList().update(*world, STEP);
            ++taken;
        }
        return taken;
    }

    std::size_t shots() const { return world->getShotList().size(); }

    InertBonusKinds bonusKinds;
    RendererScope scope;
    GameDirectory game;
    WorkingDirectory here;
    Console console{0};
    TextureManager textures;
    Sound sound;
    GameResources resources;
    GameSettings settings;
    std::deque<Person> persons;
    PlayerSounds sounds;
    Input input;
    std::unique_ptr<PlayerControls> controls;
    TextureList skin = TextureList(WeaponAssets::SKIN_FRAMES);
    std::vector<Player> players;
    std::unique_ptr<World> world;
    std::unique_ptr<SpyListener> listener;

private:
    static std::string levelFile(const std::vector<std::string>& rows)
    {
        std::string blocks;
        for (const std::string& row : rows) {
            for (char c : row) {
                blocks += blocks.empty() ? "" : ", ";
                blocks += c == '#' ? "1" : c == 't' ? "7" : "0";
            }
        }
        return "{\"width\": " + std::to_string(rows.at(0).size()) +
               ", \"height\": " + std::to_string(rows.size()) + ", \"blocks\": [" + blocks +
               "], \"elevators\": []}";
    }
};

} // namespace Korvo::Testing
