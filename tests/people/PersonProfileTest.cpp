/*
 * Loads the profile of one person, Ada, from a small game directory and checks what is left of it
 * when a single file is damaged. The fixture builds the directory, makes it the working directory,
 * so that relative paths such as profiles/Ada/ lead into it, and supplies the sound and script
 * objects that load needs. The large test restores the profile for each case, loads it intact as a
 * reference, applies the damage and loads it again. Skin, sounds and scripts are then compared
 * with the reference or the defaults, so a case fails both when the damaged part survives and when
 * another part is lost.
 */
#include "people/PersonProfile.h"
#include "console/Console.h"
#include "lua/LuaScriptLoader.h"
#include "platform/Sound.h"
#include "script/ScriptContext.h"
#include "script/ScriptManager.h"
#include "support/ConsoleLog.h"
#include "support/FifoWatchdog.h"
#include "support/SilentWav.h"
#include "support/TempDir.h"
#include "world/GameSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::consoleLog;
using Korvo::Testing::FifoWatchdog;
using Korvo::Testing::TempDir;
using Korvo::Testing::WorkingDirectory;
using Type = PlayerSounds::Type;
namespace fs = std::filesystem;

namespace {

// The first colour is the one checked by value: ff, 80 and 00 are 255, 128 and 0. One colour is
// black on purpose, but not all of them, so the skin as a whole differs from an all black one.
const char* const SKIN = R"({"hairTop": "ff8000", "hairBottom": "0a0b0c", "bodyOuter": "000000",
    "bodyInner": "ffffff", "handOuter": "123456", "handInner": "abcdef", "trousers": "7f0080",
    "shoes": "010203", "face": "fedcba"})";

// The argument is raw JSON, so a caller passes a name with its quotes, or an array of names. The
// other keys are written out even where they are null, because a missing key is an error of its
// own.
std::string soundsNaming(const std::string& gotHit)
{
    return R"({"gotHit": )" + gotHit + R"(, "wasKilled": "ouch.wav", "hitOther": null, "killedOther": null,
        "suicide": null, "drowned": null, "pickedBonus": null})";
}

// Ada's profile folder in a game directory in small, complete until a case
// damages one of its files, next to the game's own data that nothing in a
// profile may reach.
class PersonProfileTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The cache belongs to the class and outlives a single test. Without this, default samples
        // loaded earlier could stand in for the files written below.
        PlayerSounds::clearDefaultCache();
        for (const char* name : {"hit.wav", "death.wav", "pick-bonus.wav"}) {
            temp.write(std::string("sound/player/") + name, Korvo::Testing::silentWav());
        }
        // Holds a valid sound in spite of its name. A sample path that got as far as this file
        // would find something playable, so the cases that lead here show that the path itself is
        // refused and not the content.
        temp.write("data/font.ttf", Korvo::Testing::silentWav());
        writeProfile();
        manager.addLoader(std::make_unique<Script::LuaScriptLoader>(manager.getContext()));
        // A failed ASSERT in SetUp also skips the test body, which compares loaded samples and
        // needs working sound.
        ASSERT_TRUE(sound.isEnabled());
    }

    void writeProfile()
    {
        // The whole tree goes first, because a case may have left a FIFO, a folder or a link under
        // one of these names. remove_all deletes a link itself and not its target, so
        // data/font.ttf survives.
        fs::remove_all(temp.file("profiles"));
        temp.write("profiles/Ada/skin.json", SKIN);
        temp.write("profiles/Ada/sounds.json", soundsNaming(R"("ouch.wav")"));
        temp.write("profiles/Ada/ouch.wav", Korvo::Testing::silentWav());
        temp.write("profiles/Ada/script.lua", "function roundStart(round) end\n");
    }

    // Runs before the members are destroyed, so the cached samples are released while sound still
    // exists.
    void TearDown() override { PlayerSounds::clearDefaultCache(); }

    // A file of the size given that takes no room on the disk.
    void sparse(const std::string& name, std::uintmax_t size)
    {
        // resize_file needs a file that exists, so an empty one is created first.
        temp.write(name, "");
        fs::resize_file(temp.file(name), size);
    }

    // Members are constructed in this order and destroyed in reverse. The folder must exist before
    // it becomes the working directory, console is needed by sound, and context needs console,
    // sound and settings before manager can use it.
    TempDir temp;
    WorkingDirectory workingDirectory{temp.path()};
    Console console{2};
    Sound sound{20, console};
    GameSettings settings;
    Script::ScriptContext context{console, sound, settings};
    Script::ScriptManager manager{context};
};

// Compares the chunks themselves, not what they sound like. The sound files here all hold the same
// silence, so their content could not tell a person's own sample from a default one. It also
// relies on default sounds sharing their chunks through the cache; otherwise two sets of defaults
// would count as different.
bool sameChunks(const PlayerSounds& a, const PlayerSounds& b)
{
    for (std::size_t type = 0; type < PlayerSounds::TYPES; ++type) {
        const auto& left = a.getSamples(static_cast<Type>(type));
        const auto& right = b.getSamples(static_cast<Type>(type));
        // Equal sizes are settled first, so the index below is valid in both lists.
        if (left.size() != right.size()) {
            return false;
        }
        for (std::size_t i = 0; i < left.size(); ++i) {
            if (left[i].getChunk() != right[i].getChunk()) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

TEST_F(PersonProfileTest, AnIntactProfileLoadsEveryPartWithoutANotice)
{
    PersonProfile profile("Ada", "profiles/Ada/");
    EXPECT_TRUE(profile.load(sound, &manager).empty()) << consoleLog(console);
    EXPECT_EQ(profile.getSkinColors()[0], Color(255, 128, 0));
    EXPECT_FALSE(sameChunks(profile.getSounds(), PlayerSounds::makeDefault(sound)));
    EXPECT_EQ(profile.getScripts().size(), 1u);
}

// Whatever is wrong with one file of a profile, loading it ends (never waits on
// a FIFO or reads a device), raises nothing, says what was wrong with which
// file of whom, and costs the person only that part: the other parts are his
// own as before.
TEST_F(PersonProfileTest, ADamagedFileCostsOnlyItsPartAndIsNamed)
{
    // Names the part that a case damages. The checks at the end of the loop derive from it which
    // part must have changed and which must not.
    enum class Part
    {
        Skin,
        Sounds,
        Script
    };
    struct Case
    {
        std::string name;
        Part part;
        // Runs after the profile has been restored. It gets the watchdog as well, because a FIFO
        // has to be created through it for a blocked load to be noticed.
        std::function<void(PersonProfileTest&, FifoWatchdog&)> damage;
        std::string message;
    };
    // One byte over the limit is the smallest size that must be refused, and the message gives
    // both the size found and the limit.
    const std::string tooLargeSkin =
        "File too large: profiles/Ada/skin.json (" + std::to_string(PlayerSkinColors::MAX_FILE_SIZE + 1) +
        " bytes, at most " + std::to_string(PlayerSkinColors::MAX_FILE_SIZE) + ")";
    const std::vector<Case> cases = {
        {"truncated skin", Part::Skin,
         [](auto& t, auto&) { t.temp.write("profiles/Ada/skin.json", R"({"hairTop": "ff80)"); },
         "Insufficient data in input stream (in file profiles/Ada/skin.json)"},
        {"missing skin", Part::Skin,
         [](auto& t, auto&) { fs::remove(t.temp.file("profiles/Ada/skin.json")); },
         "Unable to open file: profiles/Ada/skin.json"},
        {"skin as a FIFO", Part::Skin,
         [](auto& t, auto& w) {
             // The regular file has to go first, as a FIFO cannot be created under a name already
             // in use.
             fs::remove(t.temp.file("profiles/Ada/skin.json"));
             w.make(t.temp.file("profiles/Ada/skin.json"));
         },
         "Not a regular file: profiles/Ada/skin.json"},
        {"skin as a folder", Part::Skin,
         [](auto& t, auto&) {
             fs::remove(t.temp.file("profiles/Ada/skin.json"));
             fs::create_directories(t.temp.file("profiles/Ada/skin.json"));
         },
         "Not a regular file: profiles/Ada/skin.json"},
        {"skin as a link to a device", Part::Skin,
         [](auto& t, auto&) {
             fs::remove(t.temp.file("profiles/Ada/skin.json"));
             // Reading this device never reaches an end, so the link has to be refused before
             // anything is read through it.
             fs::create_symlink("/dev/zero", t.temp.file("profiles/Ada/skin.json"));
         },
         "Link leads out of its folder: skin.json"},
        {"skin too large", Part::Skin,
         [](auto& t, auto&) { t.sparse("profiles/Ada/skin.json", PlayerSkinColors::MAX_FILE_SIZE + 1); },
         tooLargeSkin},
        {"colour value of a thousand digits", Part::Skin,
         [](auto& t, auto&) {
             // The message quotes 40 of the 1000 digits and an ellipsis, so a damaged file cannot
             // flood the notice.
             t.temp.write("profiles/Ada/skin.json", R"({"hairTop": ")" + std::string(1000, 'f') + "\"}");
         },
         "Invalid color \"" + std::string(40, 'f') + "\xE2\x80\xA6\" for hairTop"},
        {"damaged sounds file", Part::Sounds,
         [](auto& t, auto&) { t.temp.write("profiles/Ada/sounds.json", "{}"); },
         "Property gotHit not found (in file profiles/Ada/sounds.json)"},
        {"sounds file as a FIFO", Part::Sounds,
         [](auto& t, auto& w) {
             fs::remove(t.temp.file("profiles/Ada/sounds.json"));
             w.make(t.temp.file("profiles/Ada/sounds.json"));
         },
         "Not a regular file: profiles/Ada/sounds.json"},
        {"sample as a FIFO", Part::Sounds,
         [](auto& t, auto& w) {
             t.temp.write("profiles/Ada/sounds.json", soundsNaming(R"("voice.wav")"));
             w.make(t.temp.file("profiles/Ada/voice.wav"));
         },
         "Not a regular file: profiles/Ada/voice.wav"},
        {"sample as a folder", Part::Sounds,
         [](auto& t, auto&) {
             // The first name of the array is a good sample and the second a folder. The person
             // still gets the default sounds, since one bad sample costs the whole part.
             t.temp.write("profiles/Ada/sounds.json", soundsNaming(R"(["ouch.wav", "voices"])"));
             fs::create_directories(t.temp.file("profiles/Ada/voices"));
         },
         "Not a regular file: profiles/Ada/voices"},
        {"sample too large", Part::Sounds,
         [](auto& t, auto&) {
             t.temp.write("profiles/Ada/sounds.json", soundsNaming(R"("huge.wav")"));
             t.sparse("profiles/Ada/huge.wav", Sound::MAX_SAMPLE_SIZE + 1);
         },
         "File too large: profiles/Ada/huge.wav"},
        {"sample outside by ..", Part::Sounds,
         [](auto& t, auto&) {
             t.temp.write("profiles/Ada/sounds.json", soundsNaming(R"("../../data/font.ttf")"));
         },
         "Path leads out of its folder: ../../data/font.ttf (in file profiles/Ada/sounds.json)"},
        {"sample by an absolute path", Part::Sounds,
         [](auto& t, auto&) { t.temp.write("profiles/Ada/sounds.json", soundsNaming(R"("/dev/zero")")); },
         "Absolute path not allowed: /dev/zero (in file profiles/Ada/sounds.json)"},
        {"sample as a link out of the folder", Part::Sounds,
         [](auto& t, auto&) {
             t.temp.write("profiles/Ada/sounds.json", soundsNaming(R"("font.wav")"));
             // The target is relative to the folder of the link: two levels up from profiles/Ada
             // is the game directory, so the link reaches an existing file.
             fs::create_symlink("../../data/font.ttf", t.temp.file("profiles/Ada/font.wav"));
         },
         "Link leads out of its folder: font.wav (in file profiles/Ada/sounds.json)"},
        {"script as a FIFO", Part::Script,
         [](auto& t, auto& w) {
             fs::remove(t.temp.file("profiles/Ada/script.lua"));
             w.make(t.temp.file("profiles/Ada/script.lua"));
         },
         "Couldn't load script: profiles/Ada/script.lua: Not a regular file: profiles/Ada/script.lua"},
        {"script as a link out of the folder", Part::Script,
         [](auto& t, auto&) {
             fs::remove(t.temp.file("profiles/Ada/script.lua"));
             fs::create_symlink(t.temp.file("data/font.ttf"), t.temp.file("profiles/Ada/script.lua"));
         },
         "Couldn't load script: profiles/Ada/script.lua: Link leads out of its folder: script.lua"},
        {"script too large", Part::Script,
         [](auto& t, auto&) { t.sparse("profiles/Ada/script.lua", 64ull * 1024 * 1024); },
         "Couldn't load script: profiles/Ada/script.lua: File too large: profiles/Ada/script.lua"},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeProfile();
        // Taken before the damage, together with the intact profile below, so that both ends of
        // the comparison are known: what a lost part falls back to and what a kept part looks
        // like.
        const PlayerSounds defaults = PlayerSounds::makeDefault(sound);
        PersonProfile intact("Ada", "profiles/Ada/");
        ASSERT_TRUE(intact.load(sound, &manager).empty());

        std::vector<std::string> notices;
        {
            // Lives for one case only, so a FIFO that blocks in one case is not counted in the
            // next.
            FifoWatchdog watchdog;
            c.damage(*this, watchdog);
            PersonProfile profile("Ada", "profiles/Ada/");
            // The console keeps the text of earlier loads. Cutting the log here leaves what this
            // load said.
            const std::size_t logStart = consoleLog(console).size();
            ASSERT_NO_THROW(notices = profile.load(sound, &manager));
            EXPECT_FALSE(watchdog.blocked()) << "loading waited on a FIFO";

            // The script loader says itself what was wrong with a script.
            const std::string said = c.part == Part::Script ? consoleLog(console).substr(logStart)
                                                            : (notices.empty() ? "" : notices.front());
            EXPECT_NE(said.find(c.message), std::string::npos) << said;
            // Some messages name just the file, such as skin.json behind a link, so the person's
            // name has to be added to them.
            EXPECT_NE(said.find("Ada"), std::string::npos) << said;
            // A damaged script is reported on the console by its loader, not in the returned
            // notices. The other parts give exactly one notice.
            EXPECT_EQ(notices.size(), c.part == Part::Script ? 0u : 1u);

            // Both sides are yes or no, so this fails in either direction: a damaged skin that
            // still equals the intact one, or a skin that changed although something else was
            // damaged.
            EXPECT_EQ(c.part == Part::Skin, profile.getSkinColors() != intact.getSkinColors());
            EXPECT_NE(profile.getSkinColors(), PlayerSkinColors())
                << "a profile's skin is never left all black";
            // Equal to the defaults exactly when the sounds were damaged. In the other cases the
            // person's own samples must still be there.
            EXPECT_EQ(sameChunks(profile.getSounds(), defaults), c.part == Part::Sounds);
            EXPECT_EQ(profile.getScripts().size(), c.part == Part::Script ? 0u : 1u);
        }
    }
}
