#pragma once

#include "platform/Sound.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace Korvo {

// A fighter's voice: for each occasion the samples one of which is played.
class PlayerSounds
{
public:
    enum class Type
    {
        GotHit = 0,
        WasKilled = 1,
        HitOther = 2,
        KilledOther = 3,
        Suicide = 4,
        Drowned = 5,
        PickedBonus = 6
    };
    static constexpr std::size_t TYPES = 7;

    // A sounds.json is a few names; a larger one is refused unread.
    static constexpr std::uint64_t MAX_FILE_SIZE = 1024 * 1024;

    // The keys of sounds.json, by type.
    static const std::array<const char*, TYPES> KEYS;

    // One silent sample per type.
    PlayerSounds();

    // Every type with its default sound.
    static PlayerSounds makeDefault(Sound& sound);
    // The set described by root + fileName; names in it are relative to root.
    // A damaged file is an error naming it, a sample that cannot be loaded the
    // sound layer's error naming the sample; a name that leads out of root
    // (absolute, "..", a link pointing elsewhere) is an error too.
    static PlayerSounds load(Sound& sound, const std::string& root, const std::string& fileName);

    // One of the type's samples at random; an empty sample (it plays nothing)
    // when the type has none. The choice draws on a generator of its own,
    // never on the rounds' engine: which voice is heard must not change what
    // happens next, and a person's voices may differ when his round is
    // played back.
    Sound::Sample getRandomSample(Type type) const;
    const std::vector<Sound::Sample>& getSamples(Type type) const { return samples[index(type)]; }

    // Default sounds are loaded once per type and shared by every set. They
    // belong to the Sound that loaded them, so whoever destroys a Sound while
    // the program goes on (a test) must forget them first.
    static void clearDefaultCache();

private:
    static std::size_t index(Type type) { return static_cast<std::size_t>(type); }
    static Sound::Sample defaultSample(Sound& sound, Type type);

    std::array<std::vector<Sound::Sample>, TYPES> samples;
    mutable std::minstd_rand0 voicePicker;
};

} // namespace Korvo
