/*
 * Tests the voices of a player: lists of samples, one list per event type, taken from built-in
 * defaults or from a profile's sounds.json. The fixture lays out a small working directory, and
 * the tests tell by the console log which files were loaded and by the chunk pointers which
 * samples are shared. The defaults live in a cache that outlasts a single test, so it is cleared
 * before and after each one. Further tests cover the random choice among samples, the errors for
 * damaged files, and a profile that keeps its old data when reloading fails.
 */
#include "people/PlayerSounds.h"
#include "base/Exception.h"
#include "base/math/Math.h"
#include "console/Console.h"
#include "people/PersonProfile.h"
#include "support/ConsoleLog.h"
#include "support/ErrorMessage.h"
#include "support/SilentWav.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>
#include <filesystem>
#include <set>

using namespace Korvo;
using Korvo::Testing::consoleLog;
using Korvo::Testing::messageOf;
using Korvo::Testing::TempDir;
using Korvo::Testing::WorkingDirectory;
using Type = PlayerSounds::Type;

namespace {

const std::string ANNA = KORVO_FIXTURES_DIR "/profiles/Anna/";

// The game's working directory in small: the default voices and Anna's profile
// with the samples her sounds.json names.
class PlayerSoundsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // Starting with an empty cache makes the loads appear in the log whichever test ran
        // before.
        PlayerSounds::clearDefaultCache();
        for (const char* name : {"hit.wav", "death.wav", "pick-bonus.wav"}) {
            // Silence is enough here: the tests look at which files are loaded, not at how they
            // sound.
            temp.write(std::string("sound/player/") + name, Korvo::Testing::silentWav());
        }
        std::filesystem::create_directories(temp.file("profiles"));
        // Without the recursive option, copy takes the files directly in the folder but no
        // subfolders, and it does not create missing parents, hence the create_directories before
        // it. Working on a copy lets the tests overwrite the profile's files.
        std::filesystem::copy(ANNA, temp.file("profiles/Anna"));
        for (const char* name : {"ouch.wav", "argh.wav", "ha.wav", "voices/mine.wav"}) {
            temp.write(std::string("profiles/Anna/") + name, Korvo::Testing::silentWav());
        }
        // A fatal failure in SetUp keeps the test body from running, where a disabled Sound would
        // only cause misleading failures.
        ASSERT_TRUE(sound.isEnabled());
    }

    // The samples were loaded by this test's Sound, which goes with the test.
    void TearDown() override { PlayerSounds::clearDefaultCache(); }

    // Counts the loading lines added to the console since position from, which a test takes from
    // the length of the log beforehand. A position past the end of the log would make substr
    // throw.
    std::size_t loadedCount(std::size_t from) const
    {
        const std::string log = consoleLog(console).substr(from);
        std::size_t count = 0;
        for (std::size_t at = log.find("...Sample loaded: "); at != std::string::npos;
             at = log.find("...Sample loaded: ", at + 1)) {
            ++count;
        }
        return count;
    }

    // Replaces the sounds.json of the copied profile; the fixture's folder is new for each test,
    // so nothing has to be restored.
    std::string profileFile(const std::string& content)
    {
        return temp.write("profiles/Anna/sounds.json", content);
    }

    // The order of these members matters: the folder must exist before it becomes the working
    // directory, and the console before the Sound that writes to it. Destruction runs the other
    // way round.
    TempDir temp;
    WorkingDirectory workingDirectory{temp.path()};
    Console console{2};
    Sound sound{20, console};
};

// The pointers serve as identities: equal pointers mean one shared sample, and a null pointer
// means a silent one.
std::vector<const Mix_Chunk*> chunks(const PlayerSounds& sounds, Type type)
{
    std::vector<const Mix_Chunk*> result;
    for (const Sound::Sample& sample : sounds.getSamples(type)) {
        result.push_back(sample.getChunk());
    }
    return result;
}

// The loops below cover what is listed here, so a new type needs an entry to be tested.
const Type ALL_TYPES[] = {Type::GotHit,  Type::WasKilled, Type::HitOther,   Type::KilledOther,
                          Type::Suicide, Type::Drowned,   Type::PickedBonus};

} // namespace

TEST_F(PlayerSoundsTest, FreshSetIsOneSilentSamplePerType)
{
    const PlayerSounds sounds;
    for (Type type : ALL_TYPES) {
        // The braces make a list holding one null pointer, so this checks both that there is
        // exactly one sample and that it is silent.
        EXPECT_EQ(chunks(sounds, type), std::vector<const Mix_Chunk*>{nullptr});
        EXPECT_TRUE(sounds.getRandomSample(type).isEmpty());
    }
}

TEST_F(PlayerSoundsTest, DefaultsAreLoadedOncePerTypeAndShared)
{
    const std::size_t mark = consoleLog(console).size();
    const PlayerSounds first = PlayerSounds::makeDefault(sound);
    // Seven types give five lines, because two types are silent by default. death.wav comes up
    // three times: loading goes by type, not by file name.
    EXPECT_EQ(consoleLog(console).substr(mark), "...Sample loaded: sound/player/hit.wav\n"
                                                "...Sample loaded: sound/player/death.wav\n"
                                                "...Sample loaded: sound/player/death.wav\n"
                                                "...Sample loaded: sound/player/death.wav\n"
                                                "...Sample loaded: sound/player/pick-bonus.wav\n");
    const std::size_t again = consoleLog(console).size();
    const PlayerSounds second = PlayerSounds::makeDefault(sound);
    EXPECT_EQ(loadedCount(again), 0u);

    for (Type type : ALL_TYPES) {
        ASSERT_EQ(first.getSamples(type).size(), 1u);
        // Equal pointers show that the second set holds the very same chunks, not reloaded copies.
        EXPECT_EQ(chunks(first, type), chunks(second, type));
        const bool silent = type == Type::HitOther || type == Type::KilledOther;
        EXPECT_EQ(chunks(first, type)[0] == nullptr, silent);
    }
}

TEST_F(PlayerSoundsTest, SoundsFileFormsNullStringAndArray)
{
    // Loading the defaults before the mark is taken keeps their lines out of the log compared
    // below, although the file falls back on them for null.
    const PlayerSounds defaults = PlayerSounds::makeDefault(sound);
    const std::size_t mark = consoleLog(console).size();
    const PlayerSounds sounds = PlayerSounds::load(sound, "profiles/Anna/", "sounds.json");
    // argh.wav is named for two types and loaded twice, so a profile's samples are not shared by
    // file name.
    EXPECT_EQ(consoleLog(console).substr(mark), "...Sample loaded: profiles/Anna/ouch.wav\n"
                                                "...Sample loaded: profiles/Anna/argh.wav\n"
                                                "...Sample loaded: profiles/Anna/ha.wav\n"
                                                "...Sample loaded: profiles/Anna/argh.wav\n"
                                                "...Sample loaded: profiles/Anna/voices/mine.wav\n");

    const auto gotHit = chunks(sounds, Type::GotHit);
    ASSERT_EQ(gotHit.size(), 2u);
    EXPECT_NE(gotHit[0], nullptr);
    EXPECT_NE(gotHit[1], nullptr);
    EXPECT_NE(gotHit[0], gotHit[1]);
    // A plain null stands for the default voice, recognised by its pointer.
    EXPECT_EQ(chunks(sounds, Type::WasKilled), chunks(defaults, Type::WasKilled));
    ASSERT_EQ(chunks(sounds, Type::HitOther).size(), 1u);
    EXPECT_NE(chunks(sounds, Type::HitOther)[0], nullptr);
    // null inside an array is the default too; killedOther has none, so it is silent.
    const auto killedOther = chunks(sounds, Type::KilledOther);
    ASSERT_EQ(killedOther.size(), 2u);
    EXPECT_EQ(killedOther[0], nullptr);
    EXPECT_NE(killedOther[1], nullptr);
    // An empty array gives a list without samples. That differs from null, which would bring in
    // the default.
    EXPECT_TRUE(sounds.getSamples(Type::Suicide).empty());
    EXPECT_EQ(chunks(sounds, Type::Drowned), chunks(defaults, Type::Drowned));
    EXPECT_NE(chunks(sounds, Type::PickedBonus)[0], nullptr);
}

// The voice is picked on a generator of its own: a round's engine draws the
// same whichever voices its fighters have, and whether sound is on.
TEST_F(PlayerSoundsTest, RandomSampleComesFromTheListAndLeavesTheRoundsEngine)
{
    const PlayerSounds sounds = PlayerSounds::load(sound, "profiles/Anna/", "sounds.json");
    const auto gotHit = chunks(sounds, Type::GotHit);

    Math::randomEngine.seed(7);
    // A copy of the engine's state; it still compares equal after the loop if no number was drawn.
    const std::minstd_rand0 before = Math::randomEngine;
    std::set<const Mix_Chunk*> seen;
    // With two samples at equal odds, the chance that forty picks all hit the same one is 2 in
    // 2^40.
    for (int i = 0; i < 40; ++i) {
        const Mix_Chunk* chunk = sounds.getRandomSample(Type::GotHit).getChunk();
        EXPECT_TRUE(chunk == gotHit[0] || chunk == gotHit[1]);
        seen.insert(chunk);
    }
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_TRUE(Math::randomEngine == before);
}

TEST_F(PlayerSoundsTest, EmptyListPlaysNothing)
{
    const PlayerSounds sounds = PlayerSounds::load(sound, "profiles/Anna/", "sounds.json");
    Math::randomEngine.seed(3);
    const Sound::Sample sample = sounds.getRandomSample(Type::Suicide);
    EXPECT_TRUE(sample.isEmpty());
    EXPECT_NO_THROW(sample.play());
    // Channel -1 makes SDL_mixer count the playing channels among all of them.
    EXPECT_EQ(Mix_Playing(-1), 0);
    // Nothing was drawn from the random source for it.
    const auto next = Math::randomEngine();
    Math::randomEngine.seed(3);
    EXPECT_EQ(Math::randomEngine(), next);

    // The cross-check: a real sample does occupy a channel, so the zero above is not just a mixer
    // that never plays.
    sounds.getRandomSample(Type::HitOther).play();
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(PlayerSoundsTest, DamagedSoundsFileNamesTheFile)
{
    // Six of the seven properties, without the outer braces, so that each case can add its own
    // pickedBonus or leave it out.
    const std::string valid = R"("gotHit": null, "wasKilled": null, "hitOther": null, "killedOther": null,
        "suicide": null, "drowned": null)";
    struct Case
    {
        std::string content;
        std::string message;
    };
    // The second case shows the order of the lookup: gotHit is present, so the next one,
    // wasKilled, is reported. Arrays go one level deep, so an array inside an array is a wrong
    // type, and a comma before the closing bracket is an error too.
    const Case cases[] = {
        {"{" + valid + "}", "Property pickedBonus not found"},
        {R"({"gotHit": null})", "Property wasKilled not found"},
        {"{" + valid + R"(, "pickedBonus": 5})", "Invalid JSON value type - expected: String, got: Number"},
        {"{" + valid + R"(, "pickedBonus": {}})", "Invalid JSON value type - expected: String, got: Object"},
        {"{" + valid + R"(, "pickedBonus": [null, true]})",
         "Invalid JSON value type - expected: String, got: Boolean"},
        {"{" + valid + R"(, "pickedBonus": [[]]})", "Invalid JSON value type - expected: String, got: Array"},
        {"[]", "Invalid JSON value type - expected: Object, got: Array"},
        {"{" + valid + R"(, "pickedBonus": ["a.wav",]})", "Invalid value type found, starting with: ]"},
    };
    for (const Case& c : cases) {
        const std::string path = profileFile(c.content);
        // The message repeats the path as it was passed, relative to the working directory.
        EXPECT_EQ(
            messageOf<JsonException>([&] { PlayerSounds::load(sound, "profiles/Anna/", "sounds.json"); }),
            c.message + " (in file profiles/Anna/sounds.json)")
            << c.content;
    }

    // Text that breaks off is an IoException, as is a file that cannot be opened; the cases above
    // are well enough formed to fail as JSON.
    profileFile(R"({"gotHit": null)");
    EXPECT_EQ(messageOf<IoException>([&] { PlayerSounds::load(sound, "profiles/Anna/", "sounds.json"); }),
              "Insufficient data in input stream (in file profiles/Anna/sounds.json)");
    EXPECT_EQ(messageOf<IoException>([&] { PlayerSounds::load(sound, "profiles/Bo/", "sounds.json"); }),
              "Unable to open file: profiles/Bo/sounds.json");

    // The JSON is valid this time and the error comes from loading the sample, so the type is
    // SoundException and the message names the sample, not sounds.json.
    profileFile("{" + valid + R"(, "pickedBonus": "missing.wav"})");
    const std::string message =
        messageOf<SoundException>([&] { PlayerSounds::load(sound, "profiles/Anna/", "sounds.json"); });
    // Compares the beginning only, because the reason in the brackets is not fixed by this test.
    EXPECT_EQ(message.rfind("SDL_mixer error: unable to load sample profiles/Anna/missing.wav (", 0), 0u)
        << message;
}

TEST_F(PlayerSoundsTest, ProfileLoadsItsFilesAndKeepsThemOnError)
{
    // Constructing a profile reads no files yet: the colours are the default ones and the voices
    // silent until the load calls.
    PersonProfile profile("Anna", "profiles/Anna/");
    EXPECT_EQ(profile.getSkinColors(), PlayerSkinColors());
    EXPECT_TRUE(profile.getSounds().getRandomSample(Type::GotHit).isEmpty());

    profile.loadSounds(sound);
    profile.loadSkinColors();
    EXPECT_EQ(profile.getSounds().getSamples(Type::GotHit).size(), 2u);
    EXPECT_EQ(profile.getSkinColors()[0], Color(255, 128, 0));

    // Both files are now unusable, each in its own way: no properties at all, and capitals in a
    // colour.
    profileFile("{}");
    temp.write("profiles/Anna/skin.json", R"({"hairTop": "FFFFFF"})");
    EXPECT_THROW(profile.loadSounds(sound), JsonException);
    EXPECT_EQ(messageOf<DataException>([&] { profile.loadSkinColors(); }),
              "Invalid color \"FFFFFF\" for hairTop: expected six hexadecimal digits 0-9 and a-f "
              "(in file profiles/Anna/skin.json)");
    // The values of the earlier successful loads are still there, so a failed reload replaces
    // nothing.
    EXPECT_EQ(profile.getSounds().getSamples(Type::GotHit).size(), 2u);
    EXPECT_EQ(profile.getSkinColors()[0], Color(255, 128, 0));
}
