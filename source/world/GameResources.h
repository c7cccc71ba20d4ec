#pragma once

#include "base/Texture.h"
#include "platform/Sound.h"
#include "world/Block.h"

#include <cstddef>
#include <vector>

namespace Korvo {

struct AppService;
class Console;
class TextureManager;

// What every round shares. At start-up: the weapon and water kinds, the
// round's two samples and the block definitions, and a look into every
// picture folder, so that broken game data is said before the menu. The
// textures of blocks, explosions, bonuses, elevators, backgrounds and fires
// and the bonus kinds wait for the first round that asks for any of them
// (World builds its level first thing), so the menu comes up without
// waiting for pictures it never shows.
class GameResources
{
public:
    static constexpr const char* BLOCK_META = "data/blocks.json";
    static constexpr const char* BLOCK_TEXTURES = "textures/blocks/";
    static constexpr const char* EXPLOSION_TEXTURES = "textures/explosion/";
    static constexpr const char* BONUS_TEXTURES = "textures/bonus/";
    static constexpr const char* ELEVATOR_TEXTURES = "textures/elevator/";
    static constexpr const char* BACKGROUND_TEXTURES = "textures/backgrounds/";
    static constexpr const char* FIRE_TEXTURES = "textures/fire/";
    static constexpr const char* ROUND_START_SAMPLE = "sound/game/round-start.wav";
    static constexpr const char* GAME_OVER_SAMPLE = "sound/game/game-over.wav";
    // The last picture of a fire, which stays: drawn with nearest filtering.
    static constexpr std::size_t BURNT_FIRE_TEXTURE = 2;

    // Everything empty until load.
    GameResources() = default;
    // Releases the weapon kinds that load created.
    ~GameResources();
    GameResources(const GameResources&) = delete;
    GameResources& operator=(const GameResources&) = delete;

    // Paths are relative to the working directory, the game directory. The
    // services must outlive these resources: the round's part is loaded
    // through them later.
    void load(const AppService& service);
    void load(Console& console, TextureManager& textureManager, Sound& sound);
    // Loads the round's part now if it is not loaded yet; every getter below
    // does so on its first call. Throws what loading throws, and tries again
    // on the next call.
    void loadRoundResources() const;
    bool roundResourcesLoaded() const { return roundLoaded; }

    const Sound::Sample& getRoundStartSample() const;
    const Sound::Sample& getGameOverSample() const;
    const std::vector<Block>& getBlockMeta() const;
    const TextureList& getBlockTextures() const;
    const TextureList& getExplosionTextures() const;
    const TextureList& getBonusTextures() const;
    const TextureList& getElevatorTextures() const;
    // Background pictures by file name.
    const TextureDictionary& getBackgroundTextures() const;
    // One list per fire type, by its number.
    const std::vector<TextureList>& getFireTextures() const;

private:
    void loadRound(Console& console, TextureManager& textureManager);

    Console* loadConsole = nullptr;
    TextureManager* loadTextures = nullptr;
    bool roundLoaded = false;

    Sound::Sample roundStartSample;
    Sound::Sample gameOverSample;
    std::vector<Block> blockMeta;
    TextureList blockTextures;
    TextureList explosionTextures;
    TextureList bonusTextures;
    TextureList elevatorTextures;
    TextureDictionary backgroundTextures;
    std::vector<TextureList> fireTextures;
};

} // namespace Korvo
