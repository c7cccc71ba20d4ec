#pragma once

#include "match/StepPresses.h"
#include "people/PlayerSkinColors.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Korvo {

class GameSettings;

// One round as it was played: what it was started with (the game data it
// ran on, the level, the seed, the settings that change what happens, the
// fighters) and every fighter's presses in every step, with the world's
// checksum after every second. Playing the presses back on the same data
// gives the same round, step for step.
//
// The file is binary and little-endian: a magic word, the format version,
// the data fingerprint, the header, each fighter's presses as runs (a byte
// of controls and how many steps it was held, as a base-128 number) and the
// checksums. Decoding trusts nothing in it: every count is checked against
// a cap before anything is sized by it, and a damaged or foreign file is
// refused with a message that says why.
class Replay
{
public:
    static constexpr char MAGIC[8] = {'K', 'O', 'R', 'V', 'O', 'R', 'E', 'P'};
    // Raised whenever the file layout changes.
    static constexpr std::uint32_t FORMAT_VERSION = 1;
    // Raised whenever the simulation changes what a round does with the same
    // presses, so that older recordings are refused instead of diverging.
    static constexpr std::uint32_t SIMULATION_VERSION = 1;
    static constexpr std::size_t MAX_FIGHTERS = 32;
    static constexpr std::size_t MAX_TEXT = 512;
    static constexpr std::size_t MAX_WEAPONS = 256;
    // Far beyond any match, and far from the end of the round counter.
    static constexpr std::int32_t MAX_ROUND = 1000000000;
    // Two hours of steps: longer than any round can last (sudden death
    // comes after at most an hour, a flooded level ends it soon after).
    static constexpr std::uint32_t MAX_STEPS = 90 * 60 * 60 * 2;
    // A file is never larger than this (a few KB a minute are usual).
    static constexpr std::uint64_t MAX_FILE_SIZE = 64u * 1024u * 1024u;
    // The file name ending of recordings.
    static constexpr const char* SUFFIX = ".replay";

    struct Fighter
    {
        std::string name;
        // The controls he played with ("K1: Arrows", a controller's name).
        std::string controls;
        // A person script pressed (some of) his controls.
        bool scripted = false;
        PlayerSkinColors colors;
    };

    // The settings of the round that change what happens in it.
    struct Settings
    {
        std::int32_t ammoMin = 15;
        std::int32_t ammoMax = 15;
        bool ghosts = false;
        bool quickLiquid = false;
        bool globalAssistances = false;
        std::uint8_t shotCollision = 0;
        std::int32_t suddenDeathTime = 150;
        std::int32_t suddenDeathCalm = 60;
        std::int32_t maxLyingBonuses = 6;
        std::int32_t maxLyingWeapons = 6;
        // By name, in registration order.
        std::vector<std::string> weapons;

        static Settings of(const GameSettings& settings);
        // Sets them in settings; a weapon this game does not know is an error.
        void applyTo(GameSettings& settings) const;
    };

    // The fingerprint of the data a round on this level depends on: the
    // simulation's version, the level file and the block definitions.
    static std::uint64_t dataHashOf(const std::string& levelPath);

    std::uint64_t dataHash = 0;
    std::string mode;
    std::int32_t roundNumber = 0;
    std::string level;
    bool mirror = false;
    std::uint32_t seed = 0;
    Settings settings;
    std::vector<Fighter> fighters;
    // Every step's presses, the fighters of one step after each other.
    std::vector<std::uint8_t> presses;
    std::vector<std::uint64_t> checksums;

    std::uint32_t getSteps() const;
    StepPresses stepAt(std::uint32_t step) const;
    // Appends a step; steps beyond MAX_STEPS are not kept.
    void addStep(const StepPresses& step);

    std::string encode() const;
    // Raises DataException with the reason for a damaged, foreign or too new file.
    static Replay decode(const std::string& bytes);

    void save(const std::string& path) const;
    // Reads and decodes; IoException or DataException name the file.
    static Replay load(const std::string& path);
};

} // namespace Korvo
