#include "GameData.h"

#include "Format.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <set>

using namespace Korvo;
using namespace Korvo::DataTest;

namespace {

// Every sample the game loads by name: the weapons' shot and impact sounds,
// the round and water sounds, and the default voices.
const char* SAMPLES[] = {
    "sound/weapon/pistol.wav",   "sound/weapon/bazooka.wav",   "sound/weapon/bmbazook.wav",
    "sound/weapon/blesk.wav",    "sound/weapon/bmblesk.wav",   "sound/weapon/shotgun.wav",
    "sound/weapon/plasma.wav",   "sound/weapon/laser.wav",     "sound/weapon/kulomet.wav",
    "sound/weapon/triton.wav",   "sound/weapon/luk.wav",       "sound/weapon/sliz.wav",
    "sound/weapon/kiss2.wav",    "sound/weapon/kiss.wav",      "sound/weapon/spray.wav",
    "sound/weapon/prak.wav",     "sound/weapon/spunt.wav",     "sound/weapon/shit.wav",
    "sound/weapon/shit-hit.wav", "sound/game/round-start.wav", "sound/game/game-over.wav",
    "sound/game/water-blue.wav", "sound/game/water-red.wav",   "sound/game/water-green.wav",
    "sound/player/hit.wav",      "sound/player/death.wav",     "sound/player/pick-bonus.wav"};

class SoundData : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The mixer opened the way the game opens it, on the silent driver.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    }

    static void TearDownTestSuite()
    {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

struct Wav
{
    int channels = 0;
    int bits = 0;
    int rate = 0;
    std::vector<std::int16_t> samples;
};

// The header fields that matter and the samples, read by hand so the test
// sees what the mixer would not tell: clipping and length.
Wav readWav(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u32 = [&bytes](std::size_t at) {
        return std::uint32_t(std::uint8_t(bytes.at(at))) |
               std::uint32_t(std::uint8_t(bytes.at(at + 1))) << 8 |
               std::uint32_t(std::uint8_t(bytes.at(at + 2))) << 16 |
               std::uint32_t(std::uint8_t(bytes.at(at + 3))) << 24;
    };
    Wav wav;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::string id(bytes.begin() + long(at), bytes.begin() + long(at) + 4);
        std::uint32_t size = u32(at + 4);
        if (id == "fmt ") {
            wav.channels = int(u32(at + 10) & 0xffff);
            wav.rate = int(u32(at + 12));
            wav.bits = int(u32(at + 22) & 0xffff);
        } else if (id == "data") {
            for (std::size_t i = 0; i + 1 < size && at + 9 + i < bytes.size(); i += 2) {
                wav.samples.push_back(
                    std::int16_t(std::uint8_t(bytes[at + 8 + i]) | std::uint8_t(bytes[at + 9 + i]) << 8));
            }
        }
        at += 8 + size + (size & 1);
    }
    return wav;
}

TEST_F(SoundData, EverySampleLoadsAndIsShortLoudAndUnclipped)
{
    for (const char* path : SAMPLES) {
        SCOPED_TRACE(path);
        Mix_Chunk* chunk = Mix_LoadWAV(path);
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        Mix_FreeChunk(chunk);

        Wav wav = readWav(path);
        EXPECT_EQ(wav.bits, 16);
        EXPECT_EQ(wav.channels, 1);
        ASSERT_GT(wav.rate, 0);
        double seconds = double(wav.samples.size()) / wav.rate;
        EXPECT_GT(seconds, 0.1);
        EXPECT_LT(seconds, 2.5);
        int peak = 0;
        for (std::int16_t s : wav.samples) {
            peak = std::max(peak, std::abs(int(s)));
        }
        EXPECT_LT(peak, 32767) << "clipped";
        EXPECT_GT(peak, 16000) << "too quiet next to the others";
    }
}

TEST_F(SoundData, DistinctSoundsAreNotCopiesOfEachOther)
{
    std::set<std::vector<std::int16_t>> seen;
    for (const char* path : SAMPLES) {
        EXPECT_TRUE(seen.insert(readWav(path).samples).second) << path;
    }
}

TEST_F(SoundData, MenuMusicIsATrackerModuleOfOneToTwoMinutes)
{
    Mix_Music* music = Mix_LoadMUS("sound/undead.xm");
    ASSERT_NE(music, nullptr) << Mix_GetError();
    EXPECT_EQ(Mix_GetMusicType(music), MUS_MOD);
    double seconds = Mix_MusicDuration(music);
    EXPECT_GE(seconds, 60.0);
    EXPECT_LE(seconds, 120.0);
    Mix_FreeMusic(music);
}

TEST_F(SoundData, ProfileVoicesNamedInSoundsJsonExistAndLoad)
{
    const char* keys[] = {"gotHit",  "wasKilled", "hitOther",   "killedOther",
                          "suicide", "drowned",   "pickedBonus"};
    std::vector<std::string> profiles = File::listDirectory("profiles", "");
    EXPECT_GE(profiles.size(), 2u);
    for (const std::string& name : profiles) {
        std::string root = "profiles/" + name + "/";
        if (!File::exists(root + "sounds.json")) {
            continue;
        }
        SCOPED_TRACE(root);
        Json::Value sounds = parseJson(root + "sounds.json");
        for (const char* key : keys) {
            Json::Value value = sounds.get(key);
            std::vector<Json::Value> entries;
            if (value.getType() == Json::Value::Type::Array) {
                for (std::uint64_t i = 0; i < value.getLength(); i++) {
                    entries.push_back(value.get(i));
                }
            } else {
                entries.push_back(value);
            }
            for (const Json::Value& entry : entries) {
                ASSERT_TRUE(entry.getType() == Json::Value::Type::Null ||
                            entry.getType() == Json::Value::Type::String)
                    << key;
                if (entry.getType() == Json::Value::Type::String) {
                    Mix_Chunk* chunk = Mix_LoadWAV((root + entry.asString()).c_str());
                    EXPECT_NE(chunk, nullptr) << root + entry.asString();
                    Mix_FreeChunk(chunk);
                }
            }
        }
    }
}

} // namespace
