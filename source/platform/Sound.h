#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The mixer's types, declared here so that game code can hold sound handles
// without the platform headers.
struct Mix_Chunk;
struct _Mix_Music;

namespace Korvo {

class Log;

// Sound effects and music through the mixer. Samples and tracks are small
// copyable handles; the Sound owns everything loaded and frees it when it is
// destroyed. Without a usable audio device the Sound runs silent: loading
// gives empty handles and playing does nothing.
class Sound
{
public:
    class Sample
    {
    public:
        Sample() = default;
        // Plays once on the lowest free channel; dropped when all are busy.
        void play() const;
        bool isEmpty() const { return chunk == nullptr; }
        const Mix_Chunk* getChunk() const { return chunk; }

    private:
        friend class Sound;
        Sample(Sound* owner, Mix_Chunk* data) : sound(owner), chunk(data) {}

        Sound* sound = nullptr;
        Mix_Chunk* chunk = nullptr;
    };

    class Track
    {
    public:
        Track() = default;
        // Replaces any music that is playing.
        void play(bool loop);
        bool isEmpty() const { return module == nullptr; }

    private:
        friend class Sound;
        Track(Sound* owner, _Mix_Music* data) : sound(owner), module(data) {}

        Sound* sound = nullptr;
        _Mix_Music* module = nullptr;
    };

    Sound(int channelCount, Log& log);
    // Shuts down, unless that was done already.
    ~Sound();

    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Larger sample files are refused unread.
    static constexpr std::uint64_t MAX_SAMPLE_SIZE = 16ull * 1024 * 1024;

    // A regular file only; anything else, or one larger than MAX_SAMPLE_SIZE,
    // raises SoundException naming it.
    Sample loadSample(const std::string& path);
    Track loadModule(const std::string& path);
    void stopMusic();
    // Frees everything loaded, closes the audio device and releases the
    // platform's audio layer; the Sound is silent from then on and the handles
    // it gave out play nothing. A second call does nothing.
    void shutdown();
    // Music and every channel, on the mixer's scale 0 to 128.
    void volume(int value);

    // False when no audio device could be opened.
    bool isEnabled() const { return enabled; }
    int getChannels() const { return channels; }

private:
    struct ChunkDeleter
    {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct MusicDeleter
    {
        void operator()(_Mix_Music* music) const;
    };

    void playSample(Mix_Chunk* chunk);
    void playTrack(_Mix_Music* music, bool loop);

    Log& console;
    int channels;
    bool playing;
    std::vector<std::unique_ptr<_Mix_Music, MusicDeleter>> modules;
    std::vector<std::unique_ptr<Mix_Chunk, ChunkDeleter>> samples;
    bool enabled;
    bool ownsAudioLayer;
};

} // namespace Korvo
