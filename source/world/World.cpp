/*
 * Assembles one round from a level and advances it in steps. Construction loads the level, derives
 * its faces, and then sets up elevators, fires and background from them or from the same path.
 * Each update passes the elapsed time through the parts in a fixed order and may add a bonus at
 * the end. The shots also receive the world itself, so they can reach the other parts while
 * moving.
 */
#include "world/World.h"

#include "base/Exception.h"
#include "base/Format.h"
#include "base/math/Math.h"
#include "console/Console.h"
#include "world/BonusList.h"
#include "world/ElevatorList.h"
#include "world/Explosion.h"
#include "world/Fire.h"
#include "world/GameResources.h"
#include "world/InfoMessageQueue.h"
#include "world/Level.h"
#include "world/LevelRenderData.h"
#include "world/ShotList.h"
#include "world/SpriteList.h"

#include <algorithm>
#include <iterator>

namespace Korvo {

// Delegates the set-up first, so players is still null while the parts are built and getPlayers
// would throw there. Only the vector's address is kept, so the vector must outlive the world.
World::World(const GameSettings& gameSettings, std::vector<Player>& gamePlayers,
             const GameResources& gameResources, Console& console, const std::string& levelPath, bool mirror)
    : World(gameSettings, gameResources, console, levelPath, mirror)
{
    players = &gamePlayers;
}

// Members are initialised in the order the class declares them, not in the order written here. The
// render data dereferences level and the fires dereference sprites, so both must be declared
// before their users. BonusList receives a world that is still under construction.
World::World(const GameSettings& gameSettings, const GameResources& gameResources, Console& console,
             const std::string& levelPath, bool mirror)
    : settings(gameSettings), players(nullptr), resources(gameResources),
      level(std::make_unique<Level>(levelPath, mirror, gameResources.getBlockMeta())),
      levelRenderData(std::make_unique<LevelRenderData>(*level, ANIMATION_SPEED, WAVE_HEIGHT)),
      messages(std::make_unique<InfoMessageQueue>(MESSAGE_LIFETIME)), sprites(std::make_unique<SpriteList>()),
      shots(std::make_unique<ShotList>()),
      explosions(std::make_unique<ExplosionList>(gameResources.getExplosionTextures(), EXPLOSION_SPEED)),
      fires(std::make_unique<FireList>(gameResources.getFireTextures(), *sprites)),
      bonuses(std::make_unique<BonusList>(gameSettings, gameResources, *this)),
      elevators(std::make_unique<ElevatorList>(gameResources.getElevatorTextures()))
{
    console.printLine(Format("...Width   : {0}") << level->getWidth());
    console.printLine(Format("...Height  : {0}") << level->getHeight());
    console.printLine("...Preparing faces");
    // Must run before the counts are printed and before the fires search the sprite faces.
    levelRenderData->generateFaces();
    console.printLine(Format("...Walls   : {0}") << levelRenderData->getWalls().size());
    console.printLine(Format("...Sprites : {0}") << levelRenderData->getSprites().size());
    console.printLine(Format("...Water   : {0}") << levelRenderData->getWater().size());
    console.printLine("...Level initialization");
    console.printLine("...Loading elevators");
    elevators->load(levelPath, mirror);
    fires->find(levelRenderData->getSprites());
    background = findBackground(resources.getBackgroundTextures());
}

// Defined here, where the types of the parts are complete, because unique_ptr cannot delete an
// incomplete type.
World::~World() = default;

std::vector<Player>& World::getPlayers()
{
    // The pointer is null in a world built without players; throwing here keeps the dereference
    // below from being reached.
    if (players == nullptr) {
        KORVO_THROW(GameException, "This world has no players");
    }
    return *players;
}

const std::vector<Player>& World::getPlayers() const
{
    if (players == nullptr) {
        KORVO_THROW(GameException, "This world has no players");
    }
    return *players;
}

void World::update(float elapsedTime)
{
    // Sprites count in ticks, unlike the other parts, which take seconds. They go first, so a
    // sprite added later in this step first advances in the next one.
    sprites->update(SPRITE_TICKS_PER_SECOND * elapsedTime);
    explosions->update(elapsedTime);
    levelRenderData->update(elapsedTime);
    shots->update(*this, elapsedTime);
    elevators->update(elapsedTime);
    messages->update(elapsedTime);
    bonuses->update(elapsedTime);
    // About one new pick-up every BONUS_INTERVAL seconds, whatever the step;
    // a step of no time (or of an absurdly short one) gives no chance.
    const float ratio = elapsedTime > 0.0f ? BONUS_INTERVAL / elapsedTime : 0.0f;
    // An interval of 10 seconds and a step of 0.25 would give 40 chances, so one step in 40 adds a
    // bonus. The limit is the largest float below 2 to the power 31; converting anything bigger to
    // int would be undefined.
    const int chances = ratio < 2147483520.0f ? static_cast<int>(ratio) : 0;
    // Zero is ruled out first, since Math::random would answer 0 for it and that would count as a
    // hit.
    if (chances != 0 && Math::random(chances) == 0) {
        bonuses->addRandomBonus();
    }
}

void World::raiseWater()
{
    level->raiseWater();
    // The water faces are made from the level, so they are rebuilt after it has changed; otherwise
    // the old surface would still be shown.
    levelRenderData->generateWater();
}

std::string World::findBackground(const TextureDictionary& dictionary) const
{
    const std::string& wanted = level->getBackground();
    // The level's own choice counts only if that picture was loaded. Otherwise a random one is
    // drawn, which also uses up a number of the random sequence.
    if (!wanted.empty() && dictionary.count(wanted) != 0) {
        return wanted;
    }
    // Math::random would answer 0 for no keys, and there is no key 0 to take.
    if (dictionary.empty()) {
        return "";
    }
    // Chosen among the names in their sorted order, not the hash map's: that
    // order follows the order the pictures were loaded in (the file system's),
    // and the same seed must give the same picture on every machine.
    std::vector<std::string> names;
    names.reserve(dictionary.size());
    for (const auto& entry : dictionary) {
        names.push_back(entry.first);
    }
    std::sort(names.begin(), names.end());
    return names[static_cast<std::size_t>(Math::random(static_cast<int>(names.size())))];
}

} // namespace Korvo
