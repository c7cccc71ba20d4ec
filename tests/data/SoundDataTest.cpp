/*
 * Checks the shipped sounds, the menu music and the example profiles. The fixture opens one
 * console and one sound layer for the whole suite, and the tests share them. Loading goes through
 * that layer, while readWav parses the same files separately to measure length and loudness and to
 * compare their samples. The music is also opened with SDL_mixer directly, which works because the
 * fixture has already opened the audio device.
 */
#include "GameData.h"

#include "base/Format.h"
#include "console/Console.h"
#include "people/PlayerSkinColors.h"
#include "people/PlayerSounds.h"
#include "platform/Sound.h"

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

// The game's own sound layer on the silent driver loads everything, so a file
// the mixer would refuse fails here and not at a player's start-up.
class SoundData : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Must be set before Sound is built, since SDL picks its audio driver when audio starts.
        // The dummy driver needs no sound card.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        console = std::make_unique<Console>(0);
        sound = std::make_unique<Sound>(20, *console);
        ASSERT_TRUE(sound->isEnabled());
    }

    static void TearDownTestSuite()
    {
        // Teardown runs against the order of creation: cached voices first, then the sound layer
        // that loaded them, then the console that layer was given.
        PlayerSounds::clearDefaultCache();
        sound.reset();
        console.reset();
    }

    static std::unique_ptr<Console> console;
    static std::unique_ptr<Sound> sound;
};

std::unique_ptr<Console> SoundData::console;
std::unique_ptr<Sound> SoundData::sound;

// The zero defaults stay when a file is missing or lacks a chunk, and the checks on bits, channels
// and rate then fail.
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
    // Joins four bytes, lowest first, so 44 AC 00 00 in hex gives 44100. The cast to an unsigned
    // byte prevents sign extension from filling the upper bits, and at() throws when a field runs
    // past the end.
    auto u32 = [&bytes](std::size_t at) {
        return std::uint32_t(std::uint8_t(bytes.at(at))) |
               std::uint32_t(std::uint8_t(bytes.at(at + 1))) << 8 |
               std::uint32_t(std::uint8_t(bytes.at(at + 2))) << 16 |
               std::uint32_t(std::uint8_t(bytes.at(at + 3))) << 24;
    };
    Wav wav;
    // Skips the RIFF header: the tag, the size and the word WAVE, four bytes each.
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::string id(bytes.begin() + long(at), bytes.begin() + long(at) + 4);
        std::uint32_t size = u32(at + 4);
        if (id == "fmt ") {
            // Chunk data starts 8 bytes after the chunk's own start, and the channel count follows
            // a two-byte format tag, hence 10. Channels and bits are 16-bit fields, so the mask
            // drops the two neighbouring bytes read with them.
            wav.channels = int(u32(at + 10) & 0xffff);
            wav.rate = int(u32(at + 12));
            wav.bits = int(u32(at + 22) & 0xffff);
        } else if (id == "data") {
            // Steps over whole 16-bit samples: an odd last byte is ignored, and a size larger than
            // the file stops at the last byte present. The bytes FF 7F give 32767 and 00 80 give
            // -32768.
            for (std::size_t i = 0; i + 1 < size && at + 9 + i < bytes.size(); i += 2) {
                wav.samples.push_back(
                    std::int16_t(std::uint8_t(bytes[at + 8 + i]) | std::uint8_t(bytes[at + 9 + i]) << 8));
            }
        }
        // Chunks are padded to an even length that the size field leaves out: a size of 5 moves on
        // by 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    return wav;
}

TEST_F(SoundData, EverySampleLoadsAndIsShortLoudAndUnclipped)
{
    for (const char* path : SAMPLES) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(sound->loadSample(path).isEmpty());

        Wav wav = readWav(path);
        // readWav assumes 16-bit samples, and the length below is right only for one channel. A
        // rate of zero must stop the test before the division.
        EXPECT_EQ(wav.bits, 16);
        EXPECT_EQ(wav.channels, 1);
        ASSERT_GT(wav.rate, 0);
        double seconds = double(wav.samples.size()) / wav.rate;
        EXPECT_GT(seconds, 0.1);
        EXPECT_LT(seconds, 2.5);
        int peak = 0;
        for (std::int16_t s : wav.samples) {
            // The peak ignores the sign, so a sample at either end of the range counts as clipped:
            // -32768 gives 32768, which fails the limit below.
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
        // insert reports false when the same samples are already in the set. Headers are not
        // compared, so a copy with a changed header is still found.
        EXPECT_TRUE(seen.insert(readWav(path).samples).second) << path;
    }
}

TEST_F(SoundData, MenuMusicIsATrackerModuleOfOneToTwoMinutes)
{
    EXPECT_FALSE(sound->loadModule("sound/undead.xm").isEmpty());
    Mix_Music* music = Mix_LoadMUS("sound/undead.xm");
    ASSERT_NE(music, nullptr) << Mix_GetError();
    EXPECT_EQ(Mix_GetMusicType(music), MUS_MOD);
    // SDL_mixer returns a negative duration when it cannot tell, which fails the lower bound.
    double seconds = Mix_MusicDuration(music);
    EXPECT_GE(seconds, 60.0);
    EXPECT_LE(seconds, 120.0);
    Mix_FreeMusic(music);
}

TEST_F(SoundData, ExampleProfilesLoadTheirVoicesAndColours)
{
    int profiles = 0;
    for (const std::string& name : File::listDirectory("profiles", "")) {
        std::string root = "profiles/" + name + "/";
        // Entries without a sounds.json are passed over and do not count towards the two profiles
        // required at the end.
        if (!File::exists(root + "sounds.json")) {
            continue;
        }
        SCOPED_TRACE(root);
        profiles++;
        PlayerSounds voices = PlayerSounds::load(*sound, root, "sounds.json");
        PlayerSkinColors colors;
        colors.load(root, "skin.json");
        EXPECT_NE(colors, PlayerSkinColors()) << "a skin of nine colours, not all black";

        // Every name the file gives is a sample of its own folder that loads.
        Json::Value file = parseJson(root + "sounds.json");
        for (std::size_t type = 0; type < PlayerSounds::TYPES; type++) {
            // A key may hold one name or an array of names. Entries that are not strings add
            // nothing, so an array of two names and a null counts as 2.
            Json::Value value = file.get(PlayerSounds::KEYS[type]);
            std::uint64_t named = value.getType() == Json::Value::Type::String ? 1 : 0;
            for (std::uint64_t i = 0; value.getType() == Json::Value::Type::Array && i < value.getLength();
                 i++) {
                named += value.get(i).getType() == Json::Value::Type::String ? 1 : 0;
            }
            std::uint64_t loaded = 0;
            for (const Sound::Sample& sample : voices.getSamples(PlayerSounds::Type(type))) {
                loaded += sample.isEmpty() ? 0 : 1;
            }
            // More loaded samples than names is accepted; fewer means that a named file did not
            // load.
            EXPECT_GE(loaded, named) << PlayerSounds::KEYS[type];
        }
    }
    EXPECT_GE(profiles, 2);
}

} // namespace
