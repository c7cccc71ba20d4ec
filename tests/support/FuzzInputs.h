#pragma once

#include "base/Exception.h"
#include "base/Image.h"
#include "base/Util.h"
#include "base/json/JsonParser.h"
#include "base/json/JsonWriter.h"
#include "console/Console.h"
#include "match/Replay.h"
#include "menu/Menu.h"
#include "people/PersonList.h"
#include "people/PersonProfile.h"
#include "people/PlayerSkinColors.h"
#include "people/PlayerSounds.h"
#include "platform/Sound.h"
#include "support/TempDir.h"
#include "world/Block.h"
#include "world/CollidingEntity.h"
#include "world/ElevatorList.h"
#include "world/Level.h"
#include "world/LevelRenderData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <stdlib.h>
#include <string>
#include <vector>

// One function per input format: it hands a damaged file (or console text) to
// the program the way the game reads it and checks what the program makes of
// it. The fuzz targets in fuzz/ call them with generated inputs and the unit
// tests with the inputs the fuzzers once found faults with.
//
// Each returns Accepted or Rejected when the program either took the input or
// refused it with its own exception (the standard conversion errors where the
// format documents them). Anything else leaves the function: another
// exception, or a FuzzFault when a check of the result failed. A crash, an
// endless loop or a huge allocation ends the process, as it would the game.
namespace Korvo::Testing::Fuzz {

enum class Outcome
{
    Accepted,
    Rejected
};

// A check of the program's own result that failed.
class FuzzFault : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

// The game directory the build assembles; its block definitions and sound
// samples are those the levels and profiles are read with.
inline std::string shippedGame()
{
    return std::filesystem::weakly_canonical(std::string(KORVO_FIXTURES_DIR) + "/../../game").string() + "/";
}

// The folder every input is written into, and which the console commands
// write into: its entries go away before each input.
class Scratch
{
public:
    Scratch() { std::filesystem::create_directories(folder.file(PROFILE)); }

    std::string write(const std::string& name, const std::string& bytes) const
    {
        return folder.write(name, bytes);
    }
    std::string file(const std::string& name) const { return folder.file(name); }
    const std::filesystem::path& path() const { return folder.path(); }

    // Empties the folder but for the profile folder and the default voices.
    void clear() const
    {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            if (entry.path().filename() != PROFILE && entry.path().filename() != VOICES) {
                std::filesystem::remove_all(entry.path(), ignored);
            }
        }
    }

    static constexpr const char* PROFILE = "profile";
    // The top folder of the default voices, "sound/player/".
    static constexpr const char* VOICES = "sound";

private:
    TempDir folder;
};

// Runs action; the program's own refusal counts as Rejected.
template <typename Action> Outcome guarded(Action&& action)
{
    try {
        action();
    } catch (const Exception&) {
        return Outcome::Rejected;
    }
    return Outcome::Accepted;
}

inline void expect(bool condition, const std::string& what)
{
    if (!condition) {
        throw FuzzFault(what);
    }
}

// A JSON document: it must parse, or be refused, and what the writer makes of
// it must read back to the same text once the writer's own rounding (six
// decimals) has been applied.
inline Outcome jsonDocument(const Scratch& scratch, const std::string& bytes)
{
    const std::string path = scratch.write("input.json", bytes);
    try {
        return guarded([&] {
            const Json::Value first = Json::Parser().parse(path);
            const std::string written = Json::Writer(false).writeToString(first);
            const Json::Value second = Json::Parser().parse(scratch.write("written.json", written + "\n"));
            const std::string compact = Json::Writer(false).writeToString(second);
            const std::string pretty = Json::Writer(true).writeToString(second);
            const Json::Value third = Json::Parser().parse(scratch.write("written.json", compact + "\n"));
            expect(Json::Writer(false).writeToString(third) == compact, "compact text does not read back");
            const Json::Value fourth = Json::Parser().parse(scratch.write("pretty.json", pretty + "\n"));
            expect(Json::Writer(false).writeToString(fourth) == compact, "pretty text does not read back");
        });
    } catch (const std::invalid_argument&) {
        // The number conversion's own errors, which the JSON layer passes on.
        return Outcome::Rejected;
    } catch (const std::out_of_range&) {
        return Outcome::Rejected;
    }
}

// A TGA picture: on success every pixel of the promised size is there.
inline Outcome targaImage(const Scratch& scratch, const std::string& bytes)
{
    const std::string path = scratch.write("input.tga", bytes);
    return guarded([&] {
        Image image;
        Util::loadTargaImage(path, image);
        expect(image.data.size() == image.width * image.height, "pixel count differs from the size");
    });
}

// The shipped block definitions, read once.
inline const std::vector<Block>& shippedBlocks()
{
    static const std::vector<Block> blocks = Block::loadMeta(shippedGame() + "data/blocks.json");
    return blocks;
}

// A level file with its elevators, plain and mirrored, played for a while: its
// faces are built, the water rises to the top with its faces rebuilt on the
// way as the world does, a body falls and rides through the grid and the
// elevators, and the starting positions are found.
inline Outcome levelFile(const Scratch& scratch, const std::string& bytes)
{
    const std::string path = scratch.write("level.json", bytes);
    const std::vector<Block>& blocks = shippedBlocks();
    Outcome outcome = Outcome::Accepted;
    for (bool mirror : {false, true}) {
        const Outcome one = guarded([&] {
            Level level(path, mirror, blocks);
            LevelRenderData faces(level, 0.328f, 0.1f);
            faces.generateFaces();
            TextureList textures;
            ElevatorList elevators(textures);
            elevators.load(path, mirror);
            CollidingEntity body;
            body.setDimensions(Vector(1.0f, 1.0f, 0.0f));
            std::vector<Level::Position> starts;
            guarded([&] { level.findStartingPositions(starts); });
            const Level::Position start =
                starts.empty() ? Level::Position(0, level.getHeight()) : starts.back();
            body.initPosition(static_cast<float>(start.first), static_cast<float>(start.second), 0.0f);
            body.setVelocity(Vector(0.4f, 2.0f, 0.0f));
            const float step = 1.0f / 90.0f;
            for (int i = 0; i < 180; ++i) {
                elevators.update(step);
                body.collideWithElevators(elevators, step, step);
                body.collideWithLevel(level, step, step);
                faces.update(step);
                if (i % 45 == 0) {
                    level.raiseWater();
                    faces.generateWater();
                }
            }
            const Vector& at = body.getPosition();
            expect(std::isfinite(at.x) && std::isfinite(at.y), "the body's position is not a number");
            // A handful of rebuilds on the way up, as a round of sudden death
            // has time for, and the last.
            const std::int32_t rebuildEvery = std::max(1, level.getHeight() / 2);
            for (std::int32_t row = 0; row <= level.getHeight(); ++row) {
                level.raiseWater();
                if (row % rebuildEvery == 0) {
                    faces.generateWater();
                }
            }
            faces.generateWater();
            expect(level.getWaterLevel() == level.getHeight() - 1, "the water did not rise to the top");
            guarded([&] { level.findStartingPositions(starts); });
        });
        if (one == Outcome::Rejected) {
            outcome = one;
        }
    }
    return outcome;
}

// A persons file: what loads seats no more players than the menu has rows,
// each a person once, and is saved and loads again unchanged.
inline Outcome personsFile(const Scratch& scratch, const std::string& bytes)
{
    const std::string path = scratch.write("persons.json", bytes);
    return guarded([&] {
        const PersonList::ProfileMap profiles;
        PersonList persons;
        const std::size_t seats = Menu::MAX_PLAYERS;
        const std::vector<std::string> playing = persons.load(path, profiles, seats).playing;
        expect(playing.size() <= seats, "more players than seats");
        for (const std::string& name : playing) {
            expect(persons.contains(name), "a player who is no person");
            expect(std::count(playing.begin(), playing.end(), name) == 1, "a player seated twice");
        }
        const std::string saved = scratch.file("saved.json");
        persons.save(saved, playing);
        PersonList again;
        const std::vector<std::string> playingAgain = again.load(saved, profiles, seats).playing;
        expect(playingAgain == playing, "the playing list changed on saving");
        expect(Json::Writer(false).writeToString(again.toJson()) ==
                   Json::Writer(false).writeToString(persons.toJson()),
               "the persons changed on saving");
    });
}

// A recorded round, read as the "replay" command reads it: refused, or
// taken with counts that fit what was read, and written back to bytes that
// read to the same round.
inline Outcome replayFile(const Scratch& scratch, const std::string& bytes)
{
    const std::string path = scratch.write("round.replay", bytes);
    return guarded([&] {
        const Replay replay = Replay::load(path);
        expect(!replay.fighters.empty() && replay.fighters.size() <= Replay::MAX_FIGHTERS,
               "fighters beyond the cap");
        expect(replay.presses.size() == replay.fighters.size() * replay.getSteps(), "presses of no step");
        for (std::uint32_t step = 0; step < replay.getSteps(); ++step) {
            for (const std::uint8_t bits : replay.stepAt(step).fighters) {
                expect((bits & ~StepPresses::ALL_CONTROLS) == 0, "a press of no control");
            }
        }
        const std::string written = replay.encode();
        const Replay again = Replay::decode(written);
        expect(again.encode() == written, "the replay changed on writing");
        expect(again.presses == replay.presses && again.checksums == replay.checksums, "the presses changed");
    });
}

// A profile's "skin.json".
inline Outcome skinFile(const Scratch& scratch, const std::string& bytes)
{
    scratch.write(std::string(Scratch::PROFILE) + "/skin.json", bytes);
    return guarded([&] {
        PlayerSkinColors colors;
        colors.load(scratch.file(Scratch::PROFILE) + "/", "skin.json");
    });
}

// Puts the samples of a shipped profile into the scratch profile folder, so
// that the names in a "sounds.json" can find real files, and the default
// voices where the game looks for them.
inline void provideSamples(const Scratch& scratch)
{
    const auto copyWavs = [](const std::string& from, const std::string& to) {
        std::filesystem::create_directories(to);
        for (const auto& entry : std::filesystem::directory_iterator(from)) {
            if (entry.path().extension() == ".wav") {
                std::filesystem::copy_file(entry.path(), to + "/" + entry.path().filename().string(),
                                           std::filesystem::copy_options::overwrite_existing);
            }
        }
    };
    copyWavs(shippedGame() + "profiles/Ada", scratch.file(Scratch::PROFILE));
    copyWavs(shippedGame() + "sound/player", scratch.file("sound/player"));
}

// A profile's "sounds.json", read with a working (silent) sound output, so
// the samples it names are really loaded. The working directory must be the
// scratch folder, where the default voices are.
inline Outcome soundsFile(const Scratch& scratch, Sound& sound, const std::string& bytes)
{
    if (!std::filesystem::exists(scratch.file(Scratch::PROFILE) + "/ouch.wav")) {
        provideSamples(scratch);
    }
    scratch.write(std::string(Scratch::PROFILE) + "/sounds.json", bytes);
    return guarded([&] {
        const PlayerSounds sounds =
            PlayerSounds::load(sound, scratch.file(Scratch::PROFILE) + "/", "sounds.json");
        for (std::size_t type = 0; type < PlayerSounds::TYPES; ++type) {
            sounds.getRandomSample(static_cast<PlayerSounds::Type>(type)).play();
        }
    });
}

// A console with the built-in commands and a variable of each kind, whose
// files land in the scratch folder (the working directory while it runs).
class FuzzConsole
{
public:
    FuzzConsole() : console(Console::EXPAND_VARIABLES)
    {
        Console::registerBasicCommands(console);
        console.registerVariable("rounds", Console::ARCHIVE, Console::Variable::from(number));
        console.registerVariable("speed", 0, Console::Variable::from(fraction));
        console.registerVariable("ghosts", Console::ARCHIVE | Console::READ_ONLY,
                                 Console::Variable::from(flag));
    }

    // Runs the text; the variables' documented conversion errors count as
    // refusals like the console's own errors.
    Outcome run(const std::string& text)
    {
        try {
            return guarded([&] { console.exec(text); });
        } catch (const std::invalid_argument&) {
            return Outcome::Rejected;
        } catch (const std::out_of_range&) {
            return Outcome::Rejected;
        }
    }

private:
    int number = 10;
    float fraction = 1.5f;
    bool flag = true;
    Console console;
};

// Console text as typed or given on the command line. The working directory
// must be the scratch folder.
inline Outcome consoleLines(const Scratch& scratch, const std::string& bytes)
{
    scratch.clear();
    return FuzzConsole().run(bytes);
}

// A console script file, run with exec. The working directory must be the
// scratch folder.
inline Outcome consoleScript(const Scratch& scratch, const std::string& bytes)
{
    scratch.clear();
    scratch.write("input.script", bytes);
    return FuzzConsole().run("exec input.script");
}

} // namespace Korvo::Testing::Fuzz
