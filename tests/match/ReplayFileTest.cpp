/*
 * Checks the stored form of a Replay without playing a match. One helper fills a replay with fixed
 * values and presses from a function; the tests encode it, decode it and compare the two field by
 * field. Damaged bytes go through the same decoder, which must answer with a DataException whose
 * message gives the reason. The tests that alter single bytes rely on where the encoder puts them,
 * so a change of the format has to be followed there.
 */
#include "base/Exception.h"
#include "match/Replay.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

using namespace Korvo;

namespace {

// A round of fighters pressing as the given function says, step by step.
Replay recorded(std::size_t fighters, std::uint32_t steps,
                const std::function<std::uint8_t(std::size_t fighter, std::uint32_t step)>& presses)
{
    Replay replay;
    replay.dataHash = 0x0123456789abcdefu;
    replay.mode = "Team deathmatch";
    replay.roundNumber = 4;
    replay.level = "levels/towers.json";
    replay.mirror = true;
    // This is 2^31 - 2, so a field that kept fewer than 31 bits would show up in the comparison.
    replay.seed = 2147483646u;
    replay.settings.ammoMin = 3;
    replay.settings.ammoMax = 40;
    replay.settings.ghosts = true;
    replay.settings.shotCollision = 2;
    replay.settings.weapons = {"Pistol", "Shotgun"};
    for (std::size_t i = 0; i < fighters; ++i) {
        Replay::Fighter fighter;
        fighter.name = "fighter " + std::to_string(i);
        fighter.controls = i % 2 == 0 ? "K1: Arrows" : "J0: Gamepad";
        fighter.scripted = i % 3 == 0;
        // The index goes into the colour as well as the name, so fighters read back in the wrong
        // order are noticed.
        fighter.colors = PlayerSkinColors(Color(static_cast<std::uint8_t>(i), 2, 3, 255));
        replay.fighters.push_back(fighter);
    }
    for (std::uint32_t step = 0; step < steps; ++step) {
        // Holds one byte of presses for each fighter, in the order of replay.fighters, and the
        // steps are added in rising order without gaps.
        StepPresses pressed{step, {}};
        for (std::size_t i = 0; i < fighters; ++i) {
            pressed.fighters.push_back(presses(i, step));
        }
        replay.addStep(pressed);
        // Counts the steps finished so far: the first checksum comes after step 89, and 500 steps
        // give five of them. The values are made up, as no world is run here.
        if ((step + 1) % 90 == 0) {
            replay.checksums.push_back(0xfeedu * step);
        }
    }
    return replay;
}

void expectSame(const Replay& a, const Replay& b)
{
    EXPECT_EQ(a.dataHash, b.dataHash);
    EXPECT_EQ(a.mode, b.mode);
    EXPECT_EQ(a.roundNumber, b.roundNumber);
    EXPECT_EQ(a.level, b.level);
    EXPECT_EQ(a.mirror, b.mirror);
    EXPECT_EQ(a.seed, b.seed);
    EXPECT_EQ(a.settings.ammoMax, b.settings.ammoMax);
    EXPECT_EQ(a.settings.ghosts, b.settings.ghosts);
    EXPECT_EQ(a.settings.shotCollision, b.settings.shotCollision);
    EXPECT_EQ(a.settings.weapons, b.settings.weapons);
    // Ends the helper when the sizes differ, because the loop uses one index for both lists.
    ASSERT_EQ(a.fighters.size(), b.fighters.size());
    for (std::size_t i = 0; i < a.fighters.size(); ++i) {
        EXPECT_EQ(a.fighters[i].name, b.fighters[i].name);
        EXPECT_EQ(a.fighters[i].controls, b.fighters[i].controls);
        EXPECT_EQ(a.fighters[i].scripted, b.fighters[i].scripted);
        EXPECT_EQ(a.fighters[i].colors[0], b.fighters[i].colors[0]);
    }
    EXPECT_EQ(a.presses, b.presses);
    EXPECT_EQ(a.checksums, b.checksums);
}

// An empty result means that the bytes were accepted. Only DataException is turned into text; an
// exception of another type leaves the helper and fails the test.
std::string messageOf(const std::string& bytes)
{
    try {
        Replay::decode(bytes);
    } catch (const DataException& error) {
        return error.getMessage();
    }
    return "";
}

} // namespace

TEST(ReplayFileTest, WhatIsWrittenReadsBackTheSame)
{
    const Replay held = recorded(3, 500, [](std::size_t i, std::uint32_t step) {
        // Fighter 0 presses nothing for ten steps, then one control for ten; fighter 1 changes
        // every eleven, so the two drift apart. The control moves on every 50 steps and returns to
        // the first at step 350, so all seven bits occur.
        return static_cast<std::uint8_t>(step / (10 + i) % 2 == 0 ? 0 : 1u << (step / 50 % 7));
    });
    expectSame(Replay::decode(held.encode()), held);
    // Every step changing for every fighter, and no step at all.
    const Replay restless = recorded(2, 300, [](std::size_t i, std::uint32_t step) {
        // Adding 7 modulo 128 gives each fighter another value at every step, so no two
        // neighbouring steps are alike.
        return static_cast<std::uint8_t>((step * 7 + i) & 0x7f);
    });
    expectSame(Replay::decode(restless.encode()), restless);
    const Replay empty = recorded(1, 0, [](std::size_t, std::uint32_t) { return std::uint8_t(0); });
    expectSame(Replay::decode(empty.encode()), empty);

    // The same comparison once more by way of a file, with save() and load() in place of the bytes
    // in memory.
    const Testing::TempDir folder;
    held.save(folder.file("round.replay"));
    expectSame(Replay::load(folder.file("round.replay")), held);
}

// Bots that change their keys every few steps, fifteen of them, for a minute:
// what a recording of a full round costs.
TEST(ReplayFileTest, AMinuteOfFifteenFightersTakesAFewKilobytes)
{
    // A fixed start makes the sequence, and with it the measured size, the same in every run.
    std::uint32_t noise = 12345;
    std::vector<std::uint8_t> keys(15, 0);
    const Replay held = recorded(15, 90 * 60, [&noise, &keys](std::size_t fighter, std::uint32_t step) {
        // A new choice of keys every 6 steps or so, as the bots make them.
        noise = noise * 1103515245u + 12345u;
        // The higher bits are used because the lowest ones of such a generator repeat after a few
        // numbers. Step 0 always chooses, so that each fighter starts with keys of his own.
        if ((noise >> 16) % 6 == 0 || step == 0) {
            keys[fighter] = static_cast<std::uint8_t>((noise >> 20) & 0x7f);
        }
        return keys[fighter];
    });
    const std::size_t bytes = held.encode().size();
    std::cout << "15 fighters, one minute: " << bytes << " bytes\n";
    // At one byte per fighter and step, 15 times 5400 would be 81000 bytes. The limit of 65536
    // therefore fails if presses are stored plainly.
    EXPECT_LT(bytes, 64u * 1024u);
}

TEST(ReplayFileTest, DamagedOrForeignFilesAreRefusedWithTheReason)
{
    const Replay replay = recorded(2, 200, [](std::size_t i, std::uint32_t step) {
        return static_cast<std::uint8_t>(step / (5 + i) % 3);
    });
    const std::string good = replay.encode();
    // Cut anywhere, the file is refused, never read past its end.
    for (std::size_t size = 0; size < good.size(); ++size) {
        EXPECT_FALSE(messageOf(good.substr(0, size)).empty()) << size;
    }

    struct Case
    {
        const char* what;
        std::string bytes;
        const char* message;
    };
    std::string newer = good;
    // The version is the ninth byte, behind the mark that the case with the changed first byte
    // spoils.
    newer[8] = 2;
    std::string extra = good + "x";
    std::string magic = good;
    magic[0] = 'X';
    // The count of steps (after the fighters) replaced by one far past the cap.
    Replay huge = recorded(1, 1, [](std::size_t, std::uint32_t) { return std::uint8_t(0); });
    std::string hugeBytes = huge.encode();
    // With one fighter and one step the count is a single byte, fourth from the end, and the
    // presses follow right behind it.
    const std::size_t stepsAt = hugeBytes.size() - 1 - 1 - 2;
    // Guards the offset: if the end of the format changes, the test stops here instead of altering
    // some other field.
    ASSERT_EQ(static_cast<unsigned char>(hugeBytes[stepsAt]), 1u)
        << "the count of steps is not where expected";
    // The count takes as many bytes as its value needs, so five replace the one, and the bytes
    // after it move along unchanged.
    hugeBytes =
        hugeBytes.substr(0, stepsAt) + std::string("\xff\xff\xff\xff\x0f", 5) + hugeBytes.substr(stepsAt + 1);
    std::string badBits = huge.encode();
    // Sets the eighth bit alone; the valid presses in these tests stay within the lower seven.
    badBits[stepsAt + 1] = static_cast<char>(0x80);
    const Case cases[] = {
        {"another format version", newer, "another version of the game"},
        {"bytes after its end", extra, "more after its end"},
        {"no replay at all", magic, "not a replay"},
        {"steps beyond the cap", hugeBytes, "steps, at most"},
        {"a press of no control", badBits, "control that does not exist"},
    };
    for (const Case& test : cases) {
        // Looks for part of the message, so the wording around it may change. Bytes that were
        // accepted give an empty text and fail here too.
        EXPECT_NE(messageOf(test.bytes).find(test.message), std::string::npos)
            << test.what << ": " << messageOf(test.bytes);
    }
}
