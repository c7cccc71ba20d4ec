#include "platform/Sound.h"

#include "base/Exception.h"
#include "base/File.h"
#include "base/Format.h"
#include "base/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace Korvo {

namespace {
constexpr int FREQUENCY = 22050;
constexpr int OUTPUT_CHANNELS = 2;
constexpr int CHUNK_SIZE = 1024;

std::string mixerError()
{
    return Format("SDL_Mixer error: {0}") << Mix_GetError();
}
} // namespace

void Sound::ChunkDeleter::operator()(Mix_Chunk* chunk) const
{
    Mix_FreeChunk(chunk);
}

void Sound::MusicDeleter::operator()(_Mix_Music* music) const
{
    Mix_FreeMusic(music);
}

void Sound::Sample::play() const
{
    if (sound != nullptr && chunk != nullptr) {
        sound->playSample(chunk);
    }
}

void Sound::Track::play(bool loop)
{
    if (sound != nullptr && module != nullptr) {
        sound->playTrack(module, loop);
    }
}

Sound::Sound(int channelCount, Log& log)
    : console(log), channels(0), playing(false), enabled(false), ownsAudioLayer(false)
{
    console.printLine("\n===Initialization of sound sub-system===");
    console.printLine("...Starting SDL_mixer library");

    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            // A machine without a sound card still plays, just silently.
            console.printLine(mixerError());
            console.printLine("...Sound disabled");
            return;
        }
        ownsAudioLayer = true;
    }
    if (Mix_OpenAudio(FREQUENCY, MIX_DEFAULT_FORMAT, OUTPUT_CHANNELS, CHUNK_SIZE) != 0) {
        console.printLine(mixerError());
        console.printLine("...Sound disabled");
        if (ownsAudioLayer) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            ownsAudioLayer = false;
        }
        return;
    }
    enabled = true;
    channels = Mix_AllocateChannels(channelCount);
    console.print(Format("...Frequency: {0}\n...Channels: {1}\n") << FREQUENCY << channels);
}

Sound::~Sound()
{
    shutdown();
}

void Sound::shutdown()
{
    if (!enabled) {
        return;
    }
    stopMusic();
    modules.clear();
    Mix_AllocateChannels(0);
    samples.clear();
    Mix_CloseAudio();
    if (ownsAudioLayer && SDL_WasInit(SDL_INIT_AUDIO) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    ownsAudioLayer = false;
    enabled = false;
    channels = 0;
}

Sound::Sample Sound::loadSample(const std::string& path)
{
    if (!enabled) {
        return Sample();
    }
    // Read here rather than by the mixer, which would wait forever on a FIFO and
    // read a device to the end.
    std::string data;
    try {
        data = File::readAll(path, MAX_SAMPLE_SIZE);
    } catch (const IoException& error) {
        KORVO_THROW(SoundException, Format("SDL_mixer error: unable to load sample {0} ({1})")
                                        << path << error.getMessage());
    }
    SDL_RWops* file = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    // The mixer closes the file, also when it cannot read it, and decodes it
    // whole, so the bytes are not needed afterwards.
    Mix_Chunk* chunk = file != nullptr ? Mix_LoadWAV_RW(file, 1) : nullptr;
    if (chunk == nullptr) {
        KORVO_THROW(SoundException, Format("SDL_mixer error: unable to load sample {0} ({1})")
                                        << path << Mix_GetError());
    }
    samples.emplace_back(chunk);
    console.printLine(Format("...Sample loaded: {0}") << path);
    return Sample(this, chunk);
}

Sound::Track Sound::loadModule(const std::string& path)
{
    if (!enabled) {
        return Track();
    }
    // The mixer reads the module while it plays, so it opens the file itself;
    // looking first keeps a FIFO from holding up the menu.
    try {
        File(path, File::Mode::Binary, File::Access::Read);
    } catch (const IoException& error) {
        KORVO_THROW(SoundException, Format("SDL_mixer error: unable to load module {0} ({1})")
                                        << path << error.getMessage());
    }
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (music == nullptr) {
        KORVO_THROW(SoundException, Format("SDL_mixer error: unable to load module {0} ({1})")
                                        << path << Mix_GetError());
    }
    modules.emplace_back(music);
    console.printLine(Format("...Module loaded: {0}") << path);
    return Track(this, music);
}

void Sound::stopMusic()
{
    if (playing) {
        Mix_HaltMusic();
        playing = false;
    }
}

void Sound::volume(int value)
{
    console.printLine(Format("...Volume set to {0}") << value);
    if (enabled) {
        Mix_VolumeMusic(value);
        Mix_Volume(-1, value);
    }
}

void Sound::playSample(Mix_Chunk* chunk)
{
    // channels is 0 once shut down, so a handle kept past that plays nothing.
    for (int channel = 0; channel < channels; ++channel) {
        if (Mix_Playing(channel) == 0 && Mix_Paused(channel) == 0) {
            if (Mix_PlayChannel(channel, chunk, 0) == -1) {
                KORVO_THROW(SoundException, mixerError());
            }
            return;
        }
    }
}

void Sound::playTrack(_Mix_Music* music, bool loop)
{
    if (!enabled) {
        return; // shut down: the track is freed
    }
    stopMusic();
    if (Mix_PlayMusic(music, loop ? -1 : 0) == -1) {
        KORVO_THROW(SoundException, mixerError());
    }
    playing = true;
}

} // namespace Korvo
