/*
 * Fills a fighter's lists of samples, from the defaults or from a profile's file, and draws one at
 * random on request. Default samples pass through one program-wide cache tied to a single Sound,
 * from which makeDefault() and load() both take them.
 */
#include "people/PlayerSounds.h"

#include "base/DataFile.h"
#include "base/File.h"
#include "base/math/Math.h"

#include <optional>

namespace Korvo {

const std::array<const char*, PlayerSounds::TYPES> PlayerSounds::KEYS = {
    "gotHit", "wasKilled", "hitOther", "killedOther", "suicide", "drowned", "pickedBonus",
};

namespace {

const char* const DEFAULT_FOLDER = "sound/player/";

// Types without a file of their own stay silent.
const std::array<const char*, PlayerSounds::TYPES> DEFAULT_FILES = {
    "hit.wav", "death.wav", nullptr, nullptr, "death.wav", "death.wav", "pick-bonus.wav",
};

struct DefaultCache
{
    // The Sound the samples came from; null while nothing is cached.
    Sound* sound = nullptr;
    // An unset entry has not been asked for yet, while an empty sample is a finished answer: the
    // type is silent.
    std::array<std::optional<Sound::Sample>, PlayerSounds::TYPES> samples;
};

DefaultCache& defaultCache()
{
    static DefaultCache cache;
    return cache;
}

} // namespace

PlayerSounds::PlayerSounds() : voicePicker(Math::randomDevice())
{
    for (auto& list : samples) {
        list.assign(1, Sound::Sample());
    }
}

void PlayerSounds::clearDefaultCache()
{
    defaultCache() = DefaultCache();
}

Sound::Sample PlayerSounds::defaultSample(Sound& sound, Type type)
{
    DefaultCache& cache = defaultCache();
    // Another Sound drops the whole cache, as samples must not be mixed between two. The
    // comparison is by address, so a new Sound at a destroyed one's address would pass for the old
    // one unless clearDefaultCache() ran in between.
    if (cache.sound != &sound) {
        cache = DefaultCache();
        cache.sound = &sound;
    }
    std::optional<Sound::Sample>& cached = cache.samples[index(type)];
    if (!cached) {
        const char* file = DEFAULT_FILES[index(type)];
        cached = file != nullptr ? sound.loadSample(std::string(DEFAULT_FOLDER) + file) : Sound::Sample();
    }
    return *cached;
}

PlayerSounds PlayerSounds::makeDefault(Sound& sound)
{
    PlayerSounds sounds;
    for (std::size_t type = 0; type < TYPES; ++type) {
        sounds.samples[type].assign(1, defaultSample(sound, static_cast<Type>(type)));
    }
    return sounds;
}

PlayerSounds PlayerSounds::load(Sound& sound, const std::string& root, const std::string& fileName)
{
    PlayerSounds sounds;
    // The names come from a file anybody with the profile folder may have
    // written, so each must stay inside that folder.
    DataFile::parse(
        File::inside(root, fileName),
        [&](const Json::Value& file) {
            for (std::size_t type = 0; type < TYPES; ++type) {
                const Json::Value value = file.get(KEYS[type]);
                auto sampleOf = [&](const Json::Value& entry) {
                    // Null stands for the default sound, inside an array too: ["a.wav", null]
                    // gives two samples, the file's and the default.
                    return entry.getType() == Json::Value::Type::Null
                               ? defaultSample(sound, static_cast<Type>(type))
                               : sound.loadSample(File::inside(root, entry.asString()));
                };
                std::vector<Sound::Sample>& list = sounds.samples[type];
                // Removes the silent sample the constructor put there, which would otherwise be
                // drawn along with the real ones.
                list.clear();
                if (value.getType() == Json::Value::Type::Array) {
                    // An empty array adds nothing and leaves the type without samples, which
                    // getRandomSample() answers with silence.
                    for (std::uint64_t i = 0; i < value.getLength(); ++i) {
                        list.push_back(sampleOf(value.get(i)));
                    }
                } else {
                    list.push_back(sampleOf(value));
                }
            }
        },
        MAX_FILE_SIZE);
    return sounds;
}

Sound::Sample PlayerSounds::getRandomSample(Type type) const
{
    const std::vector<Sound::Sample>& list = samples[index(type)];
    if (list.empty()) {
        return Sound::Sample();
    }
    // Both bounds are included, so three samples give 0 to 2. With an empty list size() - 1 would
    // wrap round to a huge index, hence the return above.
    std::uniform_int_distribution<std::size_t> pick(0, list.size() - 1);
    return list[pick(voicePicker)];
}

} // namespace Korvo
