#pragma once

#include "base/Texture.h"

#include <memory>
#include <string>
#include <vector>

namespace Korvo {

class BonusList;
class Console;
class ElevatorList;
class ExplosionList;
class FireList;
class GameResources;
class GameSettings;
class InfoMessageQueue;
class Level;
class LevelRenderData;
class Player;
class ShotList;
class SpriteList;

// Everything that exists during one round: the level and its geometry, the
// players (the game's), and the lists of things that come and go. The parts
// are held through pointers so that whatever refers back to the world (shots,
// bonuses, players) can include this header without a cycle, and so that
// their addresses stay put for the references they hand out.
class World
{
public:
    // Time per frame of the level's block animations, in seconds.
    static constexpr float ANIMATION_SPEED = 0.328f;
    static constexpr float WAVE_HEIGHT = 0.1f;
    // Seconds an info message stays.
    static constexpr float MESSAGE_LIFETIME = 5.0f;
    // Growth of an explosion's half size per second.
    static constexpr float EXPLOSION_SPEED = 0.61f;
    // Seconds between two new pick-ups, on average.
    static constexpr float BONUS_INTERVAL = 3.0f;
    // World sprites count ticks of 1/61 s.
    static constexpr float SPRITE_TICKS_PER_SECOND = 61.0f;

    // Loads the level file (and its elevators) at levelPath, mirrored left to
    // right when mirror is set, builds its geometry and picks the background.
    // The game hands in its settings, players and resources; all of them must
    // outlive the world. The console gets the progress lines.
    World(const GameSettings& gameSettings, std::vector<Player>& gamePlayers,
          const GameResources& gameResources, Console& console, const std::string& levelPath, bool mirror);
    // A world without fighters: a level being checked, a benchmark's empty round.
    World(const GameSettings& gameSettings, const GameResources& gameResources, Console& console,
          const std::string& levelPath, bool mirror);
    ~World();

    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // One fixed step of elapsedTime seconds.
    void update(float elapsedTime);
    // Fills the next row with water and rebuilds the water's geometry.
    void raiseWater();
    // The level's own background if the dictionary has it, else a random one
    // of the dictionary; "" for an empty dictionary.
    std::string findBackground(const TextureDictionary& dictionary) const;

    const GameSettings& getSettings() const { return settings; }
    const GameResources& getResources() const { return resources; }
    bool hasPlayers() const { return players != nullptr; }
    // Raises GameException for a world without fighters.
    std::vector<Player>& getPlayers();
    const std::vector<Player>& getPlayers() const;
    Level& getLevel() { return *level; }
    const Level& getLevel() const { return *level; }
    // The name of the background picture, a key of the resources' background textures.
    const std::string& getBackground() const { return background; }
    LevelRenderData& getLevelRenderData() { return *levelRenderData; }
    const LevelRenderData& getLevelRenderData() const { return *levelRenderData; }
    InfoMessageQueue& getMessageQueue() { return *messages; }
    const InfoMessageQueue& getMessageQueue() const { return *messages; }
    SpriteList& getSpriteList() { return *sprites; }
    const SpriteList& getSpriteList() const { return *sprites; }
    ShotList& getShotList() { return *shots; }
    const ShotList& getShotList() const { return *shots; }
    ExplosionList& getExplosionList() { return *explosions; }
    const ExplosionList& getExplosionList() const { return *explosions; }
    FireList& getFireList() { return *fires; }
    const FireList& getFireList() const { return *fires; }
    BonusList& getBonusList() { return *bonuses; }
    const BonusList& getBonusList() const { return *bonuses; }
    ElevatorList& getElevatorList() { return *elevators; }
    const ElevatorList& getElevatorList() const { return *elevators; }

private:
    const GameSettings& settings;
    // TODO(player): once Player is a complete type here, a world without
    // fighters points at an empty vector of its own and the null case goes.
    std::vector<Player>* players;
    const GameResources& resources;
    std::unique_ptr<Level> level;
    std::string background;
    std::unique_ptr<LevelRenderData> levelRenderData;
    std::unique_ptr<InfoMessageQueue> messages;
    std::unique_ptr<SpriteList> sprites;
    std::unique_ptr<ShotList> shots;
    std::unique_ptr<ExplosionList> explosions;
    std::unique_ptr<FireList> fires;
    std::unique_ptr<BonusList> bonuses;
    std::unique_ptr<ElevatorList> elevators;
};

} // namespace Korvo
