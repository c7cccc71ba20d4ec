/*
 * Runs the sound layer against the real SDL_mixer and asks the mixer itself which channels, chunks
 * and music are active. The fixture writes silent WAV files and one damaged file to a temporary
 * folder, and the tests load them through Sound into Sample and Track handles. The handles depend
 * on their Sound: after a shutdown, or without an audio device, playing them must do nothing. The
 * audio layer is state of the whole process, so several tests check that it is released before the
 * next Sound opens it.
 */
#include "platform/Sound.h"
#include "base/Exception.h"
#include "console/Console.h"
#include "support/ConsoleLog.h"
#include "support/SilentWav.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::consoleLog;
using Korvo::Testing::TempDir;

namespace {

// Sets an environment variable for the length of a scope and puts the earlier state back at its
// end, so that one test's setting does not reach the next.
class ScopedEnv
{
public:
    ScopedEnv(const char* envName, const char* value) : name(envName)
    {
        if (const char* old = std::getenv(envName)) {
            // Copied, because the pointer from getenv may become invalid once setenv changes the
            // variable.
            previous = old;
            // Kept apart from the text so that a variable set to an empty value is restored as
            // empty, not removed.
            hadValue = true;
        }
        setenv(envName, value, 1);
    }
    ~ScopedEnv()
    {
        if (hadValue) {
            setenv(name.c_str(), previous.c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }

private:
    std::string name;
    std::string previous;
    bool hadValue = false;
};

class SoundTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Five seconds outlast the checks, so a started sound stays busy unless a test halts it.
        Korvo::Testing::writeSilentWav(directory.file("long.wav"), 5.0);
        Korvo::Testing::writeSilentWav(directory.file("other.wav"), 5.0);
        directory.write("broken.wav", "RIFF but not really");
    }

    std::string file(const char* name) const { return directory.file(name); }

    TempDir directory;
    Console console{2};
};

TEST_F(SoundTest, OpensTheMixerAndReports)
{
    const std::size_t mark = consoleLog(console).size();
    Sound sound(20, console);
    EXPECT_TRUE(sound.isEnabled());
    EXPECT_EQ(sound.getChannels(), 20);
    EXPECT_EQ(consoleLog(console).substr(mark), "\n===Initialization of sound sub-system===\n"
                                                "...Starting SDL_mixer library\n"
                                                "...Frequency: 22050\n"
                                                "...Channels: 20\n");
}

TEST_F(SoundTest, LoadsSamplesAndModulesAsSeparateObjects)
{
    Sound sound(20, console);
    const std::size_t mark = consoleLog(console).size();
    Sound::Sample a = sound.loadSample(file("long.wav"));
    Sound::Sample b = sound.loadSample(file("long.wav"));
    // The mixer reads WAV files as music as well, which spares a module fixture.
    Sound::Track track = sound.loadModule(file("long.wav"));
    EXPECT_FALSE(a.isEmpty());
    EXPECT_FALSE(track.isEmpty());
    // The same path loaded twice gives two chunks: samples are not shared by file name.
    EXPECT_NE(a.getChunk(), b.getChunk());
    const std::string path = file("long.wav");
    EXPECT_EQ(consoleLog(console).substr(mark), "...Sample loaded: " + path + "\n...Sample loaded: " + path +
                                                    "\n...Module loaded: " + path + "\n");
}

TEST_F(SoundTest, SamplesTakeTheLowestFreeChannelAndDropWhenAllAreBusy)
{
    Sound sound(20, console);
    const Sound::Sample busy = sound.loadSample(file("long.wav"));
    const Sound::Sample late = sound.loadSample(file("other.wav"));
    for (int i = 0; i < 20; ++i) {
        busy.play();
        // Channel -1 asks for the number of channels in use, which must grow by one with each
        // play: no sound replaces an earlier one.
        EXPECT_EQ(Mix_Playing(-1), i + 1);
    }
    // Freeing channel 7 makes it the only candidate.
    Mix_HaltChannel(7);
    late.play();
    EXPECT_EQ(Mix_GetChunk(7), late.getChunk());

    // All 20 channels are busy again, so this play is dropped without an error and the loop below
    // finds no other channel changed.
    EXPECT_NO_THROW(late.play());
    for (int channel = 0; channel < 20; ++channel) {
        if (channel != 7) {
            EXPECT_EQ(Mix_GetChunk(channel), busy.getChunk()) << channel;
        }
    }
    EXPECT_EQ(Mix_Playing(-1), 20);

    // A paused channel counts as busy.
    Mix_Pause(3);
    // Channel 3 is paused and 5 is free. The sample must land on 5 although 3 is lower, or a
    // paused sound would be lost.
    Mix_HaltChannel(5);
    late.play();
    EXPECT_EQ(Mix_GetChunk(3), busy.getChunk());
    EXPECT_EQ(Mix_GetChunk(5), late.getChunk());
}

// At namespace scope because the mixer's hook is a plain function pointer: the lambda that counts
// cannot capture a local variable.
int musicFinished = 0;

TEST_F(SoundTest, TrackReplacesTheMusicAndStops)
{
    Sound sound(20, console);
    Sound::Track first = sound.loadModule(file("long.wav"));
    Sound::Track second = sound.loadModule(file("other.wav"));
    musicFinished = 0;
    Mix_HookMusicFinished([] { ++musicFinished; });

    sound.stopMusic(); // nothing playing: nothing happens
    EXPECT_EQ(musicFinished, 0);
    first.play(true);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    // Starting the second track ends the first, which fires the hook once; the music still counts
    // as playing because the second has taken over.
    second.play(false);
    EXPECT_EQ(musicFinished, 1);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    sound.stopMusic();
    EXPECT_EQ(musicFinished, 2);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    // With the music already stopped there is nothing to finish, so the count stays at 2.
    sound.stopMusic();
    EXPECT_EQ(musicFinished, 2);
    // Unhooked before sound goes out of scope, so that neither its clean-up nor a later test calls
    // the counter.
    Mix_HookMusicFinished(nullptr);
}

TEST_F(SoundTest, EmptyHandlesPlayNothing)
{
    Sound sound(20, console);
    Sound::Sample sample;
    Sound::Track track;
    EXPECT_TRUE(sample.isEmpty());
    EXPECT_TRUE(track.isEmpty());
    EXPECT_NO_THROW(sample.play());
    EXPECT_NO_THROW(track.play(true));
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(SoundTest, VolumeReachesMusicAndEveryChannel)
{
    Sound sound(20, console);
    const std::size_t mark = consoleLog(console).size();
    sound.volume(50);
    EXPECT_EQ(consoleLog(console).substr(mark), "...Volume set to 50\n");
    // A volume of -1 asks for the present value without changing it; the channel check below does
    // the same.
    EXPECT_EQ(Mix_VolumeMusic(-1), 50);
    for (int channel = 0; channel < 20; ++channel) {
        EXPECT_EQ(Mix_Volume(channel, -1), 50) << channel;
    }
}

TEST_F(SoundTest, UnreadableFilesNameThePath)
{
    Sound sound(20, console);
    struct Case
    {
        std::string path;
        bool module;
        std::string prefix;
    };
    const Case cases[] = {
        {file("missing.wav"), false, "SDL_mixer error: unable to load sample " + file("missing.wav") + " ("},
        {file("broken.wav"), false, "SDL_mixer error: unable to load sample " + file("broken.wav") + " ("},
        {file("missing.xm"), true, "SDL_mixer error: unable to load module " + file("missing.xm") + " ("},
        {file("broken.wav"), true, "SDL_mixer error: unable to load module " + file("broken.wav") + " ("},
    };
    for (const Case& c : cases) {
        try {
            if (c.module) {
                sound.loadModule(c.path);
            } else {
                sound.loadSample(c.path);
            }
            ADD_FAILURE() << "no exception for " << c.path;
        } catch (const SoundException& e) {
            // Searching backwards from position 0 can match just at the start, so this tests that
            // the message begins with the prefix.
            EXPECT_EQ(e.getMessage().rfind(c.prefix, 0), 0u) << e.getMessage();
            EXPECT_EQ(e.getMessage().back(), ')') << e.getMessage();
            // The mixer's own reason is in the brackets.
            EXPECT_GT(e.getMessage().size(), c.prefix.size() + 1) << e.getMessage();
        }
    }
}

TEST_F(SoundTest, NoAudioDeviceRunsSilent)
{
    // Must be set before Sound is built, since SDL reads the driver name when audio starts. Its
    // scope encloses that of sound, so the old value returns after sound is gone.
    ScopedEnv driver("SDL_AUDIODRIVER", "nonexistent");
    const std::size_t mark = consoleLog(console).size();
    {
        Sound sound(20, console);
        EXPECT_FALSE(sound.isEnabled());
        const std::string log = consoleLog(console).substr(mark);
        EXPECT_EQ(log.rfind("\n===Initialization of sound sub-system===\n...Starting SDL_mixer library\n"
                            "SDL_Mixer error: ",
                            0),
                  0u)
            << log;
        EXPECT_NE(log.find("nonexistent"), std::string::npos) << log; // the platform's reason
        // The expected ending is 18 characters long with its line break, so it has to be the last
        // thing printed.
        EXPECT_EQ(log.substr(log.size() - 18), "...Sound disabled\n");
        EXPECT_EQ(log.find("...Channels"), std::string::npos);

        // Loading needs no file and gives handles that play nothing.
        Sound::Sample sample = sound.loadSample(file("missing.wav"));
        // This file exists and is valid, yet the handle is empty: without a device the result does
        // not depend on the file.
        Sound::Track track = sound.loadModule(file("long.wav"));
        EXPECT_TRUE(sample.isEmpty());
        EXPECT_TRUE(track.isEmpty());
        EXPECT_NO_THROW(sample.play());
        EXPECT_NO_THROW(track.play(true));
        EXPECT_NO_THROW(sound.stopMusic());
        sound.volume(10);
        // Checked while sound is still alive: a failed start must not leave the audio layer up
        // until the destructor.
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST_F(SoundTest, ReleasesTheAudioLayer)
{
    {
        Sound sound(20, console);
        sound.loadSample(file("long.wav")).play();
        EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    // A second Sound opens it again.
    Sound again(20, console);
    EXPECT_TRUE(again.isEnabled());
}

// The program shuts the sound down before the platform layer goes; the
// destructor that follows later must find nothing left to free.
TEST_F(SoundTest, ShutdownClosesTheDeviceOnceAndSilencesItsHandles)
{
    Sound sound(20, console);
    const Sound::Sample sample = sound.loadSample(file("long.wav"));
    Sound::Track track = sound.loadModule(file("other.wav"));
    sample.play();
    track.play(true);

    sound.shutdown();
    EXPECT_FALSE(sound.isEnabled());
    EXPECT_EQ(sound.getChannels(), 0);
    // The mixer returns how many times the device is open, so 0 means that each opening was
    // matched by a close.
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << "the mixer is still open";
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);

    // The handles point at freed data now: they must not reach the mixer.
    sample.play();
    track.play(false);
    EXPECT_TRUE(sound.loadSample(file("long.wav")).isEmpty());
    // A repeated shutdown has to be harmless, because the destructor at the end of the test comes
    // after it as well.
    sound.shutdown();
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

} // namespace
