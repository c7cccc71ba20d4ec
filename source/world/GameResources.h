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

// What every round shares, loaded once at start-up before the menu: the
// block definitions, the textures of blocks, explosions, bonuses, elevators,
// backgrounds and fires, the round's two samples, and the water kinds.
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

    // Paths are relative to the working directory, the game directory.
    void load(const AppService& service);
    void load(Console& console, TextureManager& textureManager, Sound& sound);

    const Sound::Sample& getRoundStartSample() const { return roundStartSample; }
    const Sound::Sample& getGameOverSample() const { return gameOverSample; }
    const std::vector<Block>& getBlockMeta() const { return blockMeta; }
    const TextureList& getBlockTextures() const { return blockTextures; }
    const TextureList& getExplosionTextures() const { return explosionTextures; }
    const TextureList& getBonusTextures() const { return bonusTextures; }
    const TextureList& getElevatorTextures() const { return elevatorTextures; }
    // Background pictures by file name.
    const TextureDictionary& getBackgroundTextures() const { return backgroundTextures; }
    // One list per fire type, by its number.
    const std::vector<TextureList>& getFireTextures() const { return fireTextures; }

private:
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
