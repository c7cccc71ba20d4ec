#include "world/GameResources.h"

#include "base/DataFile.h"
#include "base/File.h"
#include "base/Format.h"
#include "console/Console.h"
#include "platform/AppService.h"
#include "platform/TextureManager.h"
#include "world/BonusType.h"
#include "world/Fire.h"
#include "world/Water.h"
#include "world/Weapon.h"

namespace Korvo {

GameResources::~GameResources()
{
    // The weapon kinds hold textures of the manager that loaded them, and that
    // manager goes before any static registry would.
    Weapon::release();
}

void GameResources::load(const AppService& service)
{
    load(service.console, service.textureManager, service.sound);
}

void GameResources::load(Console& console, TextureManager& textureManager, Sound& sound)
{
    console.printLine("\n===Initializing game resources===");

    console.printLine("\n...Weapon initialization");
    Weapon::initialize(sound, textureManager);

    console.printLine("...Building water-list");
    Water::initialize(sound, textureManager);

    console.printLine("...Loading game sounds");
    roundStartSample = sound.loadSample(ROUND_START_SAMPLE);
    gameOverSample = sound.loadSample(GAME_OVER_SAMPLE);

    console.printLine(Format("...Loading block meta data: {0}") << BLOCK_META);
    blockMeta = Block::loadMeta(BLOCK_META);

    // The pictures wait for the first round, but a folder of them that is
    // missing is a broken installation, said at start-up like every other
    // missing piece of the game's data rather than when Play is pressed.
    for (const char* folder :
         {BLOCK_TEXTURES, EXPLOSION_TEXTURES, BONUS_TEXTURES, ELEVATOR_TEXTURES, BACKGROUND_TEXTURES}) {
        File::listDirectory(folder, ".tga");
    }
    for (const FireType& type : FireType::types) {
        File::listDirectory(Format("{0}{1,3|0}/") << FIRE_TEXTURES << type.number, ".tga");
    }

    loadConsole = &console;
    loadTextures = &textureManager;
    roundLoaded = false;
}

void GameResources::loadRoundResources() const
{
    if (roundLoaded || loadConsole == nullptr) {
        return;
    }
    // The getters are what a round sees; filling the cache behind them does
    // not change what they show once loaded.
    auto& self = const_cast<GameResources&>(*this);
    self.loadRound(*loadConsole, *loadTextures);
    self.roundLoaded = true;
}

void GameResources::loadRound(Console& console, TextureManager& textureManager)
{
    console.printLine("\n===Loading round resources===");
    // The level's pictures are pixel art shown many times their size:
    // nearest filtering keeps every texel a sharp square, where linear
    // smeared them, and fills the screen faster on a software renderer.
    console.printLine(Format("...Loading block textures: {0}") << BLOCK_TEXTURES);
    blockTextures = textureManager.loadList(BLOCK_TEXTURES, TextureFilter::Nearest, true);

    console.printLine(Format("...Loading explosion textures: {0}") << EXPLOSION_TEXTURES);
    explosionTextures = textureManager.loadList(EXPLOSION_TEXTURES, TextureFilter::Nearest, true);

    console.printLine(Format("...Loading bonus textures: {0}") << BONUS_TEXTURES);
    bonusTextures = textureManager.loadList(BONUS_TEXTURES, TextureFilter::Nearest, true);

    console.printLine(Format("...Loading elevator textures: {0}") << ELEVATOR_TEXTURES);
    elevatorTextures = textureManager.loadList(ELEVATOR_TEXTURES, TextureFilter::Nearest, true);

    console.printLine(Format("...Loading background textures: {0}") << BACKGROUND_TEXTURES);
    backgroundTextures = textureManager.loadDict(BACKGROUND_TEXTURES, TextureFilter::Nearest, true);

    console.printLine(Format("...Loading fire textures: {0}") << FIRE_TEXTURES);
    fireTextures.clear();
    for (const FireType& type : FireType::types) {
        if (fireTextures.size() <= type.number) {
            fireTextures.resize(type.number + 1);
        }
        fireTextures[type.number] = textureManager.loadList(
            Format("{0}{1,3|0}/") << FIRE_TEXTURES << type.number, TextureFilter::Linear, true);
    }
    for (const TextureList& list : fireTextures) {
        // A fire folder short of the burnt picture shows nothing in its place.
        if (list.size() > BURNT_FIRE_TEXTURE) {
            textureManager.setFilter(list[BURNT_FIRE_TEXTURE], TextureFilter::Nearest);
        }
    }

    console.printLine("\n...Bonus initialization");
    DataFile::read(BONUS_TEXTURES, [this] { BonusType::initialize(bonusTextures); });
}

const Sound::Sample& GameResources::getRoundStartSample() const
{
    loadRoundResources();
    return roundStartSample;
}

const Sound::Sample& GameResources::getGameOverSample() const
{
    loadRoundResources();
    return gameOverSample;
}

const std::vector<Block>& GameResources::getBlockMeta() const
{
    loadRoundResources();
    return blockMeta;
}

const TextureList& GameResources::getBlockTextures() const
{
    loadRoundResources();
    return blockTextures;
}

const TextureList& GameResources::getExplosionTextures() const
{
    loadRoundResources();
    return explosionTextures;
}

const TextureList& GameResources::getBonusTextures() const
{
    loadRoundResources();
    return bonusTextures;
}

const TextureList& GameResources::getElevatorTextures() const
{
    loadRoundResources();
    return elevatorTextures;
}

const TextureDictionary& GameResources::getBackgroundTextures() const
{
    loadRoundResources();
    return backgroundTextures;
}

const std::vector<TextureList>& GameResources::getFireTextures() const
{
    loadRoundResources();
    return fireTextures;
}

} // namespace Korvo
