#include "match/Replay.h"
#include "base/Exception.h"
#include "base/File.h"
#include "base/json/JsonWriter.h"
#include "base/math/Math.h"
#include "lua/LuaScriptLoader.h"
#include "match/Game.h"
#include "match/ReplayFolder.h"
#include "match/ReplayGame.h"
#include "match/Round.h"
#include "match/modes/DeathMatch.h"
#include "match/modes/TeamDeathMatch.h"
#include "people/Person.h"
#include "people/PersonProfile.h"
#include "platform/Event.h"
#include "platform/Key.h"
#include "script/ScriptContext.h"
#include "script/ScriptManager.h"
#include "support/MatchFixture.h"
#include "support/ShippedGame.h"
#include "support/TempDir.h"
#include "world/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::MatchFixture;

namespace {

// A script that presses by the time it is told and by its own random
// numbers: its presses follow the steps and its seed, nothing else.
const char* const RESTLESS_SCRIPT = R"(
function roundStart(round) end
function roundUpdate(round, time)
  if (time // 700) % 2 == 0 then round.player.pressLeft() else round.player.pressRight() end
  if math.random() < 0.3 then round.player.pressShoot() end
  if math.random() < 0.05 then round.player.pressUp() end
end
function roundEnd(round, time) end
)";

// The shipped bots and a restless script against a fighter of the
// fixture's own, on a shipped level, in a match seeded as given.
struct BotMatch
{
    explicit BotMatch(unsigned seed, std::size_t fighters = 4)
        : match(fighters, seed), context{match.getConsole(), match.getService().sound, match.settings},
          manager(context)
    {
        // The scripts' time budget must not run out on a loaded machine.
        manager.addLoader(std::make_unique<Script::LuaScriptLoader>(manager.getContext(),
                                                                    [] { return Script::Lua::TimePoint{}; }));
        bots = std::make_unique<Testing::ShippedBots>(manager);
        match.writeFile("profiles/restless/script.lua", RESTLESS_SCRIPT);
        restless = std::make_unique<PersonProfile>("restless", "profiles/restless/");
        restless->loadScripts(manager);
        match.person(0).profile = &bots->vilma();
        match.person(1).profile = &bots->teodor();
        match.person(2).profile = restless.get();
        level = match.writeFile("levels/arena.json", Testing::shippedLevelForTests("arena"));
        match.setPilot([this](std::size_t index, Player& player, Game& game) -> std::uint32_t {
            if (beforeStep) {
                beforeStep();
            }
            return index >= 3 ? MatchFixture::fighter()(index, player, game) : 0u;
        });
    }

    void start() { match.start(mode, {level}); }

    // The checksum after every step the first round's world takes, for the
    // given seconds of play (the frozen end phase takes none).
    std::vector<std::uint64_t> checksums(float seconds)
    {
        std::vector<std::uint64_t> sums;
        const Round* first = &match.round();
        const int steps = static_cast<int>(seconds * 90.0f);
        for (int i = 0; i < steps; ++i) {
            match.step();
            if (&match.round() != first) {
                break;
            }
            if (match.round().getStep() > sums.size()) {
                sums.push_back(match.round().checksum());
            }
        }
        return sums;
    }

    MatchFixture match;
    Script::ScriptContext context;
    Script::ScriptManager manager;
    std::unique_ptr<Testing::ShippedBots> bots;
    std::unique_ptr<PersonProfile> restless;
    std::string level;
    DeathMatch mode;
    std::function<void()> beforeStep;
};

// The world's checksum after every step of the playback.
std::vector<std::uint64_t> playBack(MatchFixture& match, const Replay& replay)
{
    ReplayGame playback(match.getService(), match.getResources(), replay);
    std::vector<std::uint64_t> sums;
    std::uint32_t last = 0;
    while (playback.step(MatchFixture::STEP)) {
        const Round& round = *playback.getGame().getRound();
        if (round.getStep() != last) {
            sums.push_back(round.checksum());
            last = round.getStep();
        }
    }
    EXPECT_EQ(playback.getOutcome(), ReplayGame::END_MESSAGE);
    return sums;
}

std::string personsText(MatchFixture& match)
{
    std::string text;
    for (std::size_t i = 0; i < match.fighters(); ++i) {
        text += Json::Writer(false).writeToString(match.person(i).toJson());
    }
    return text;
}

} // namespace

// Seeded, a match with scripts in it plays out the same, step for step; and
// the checksum sees the difference another seed makes. This is the test
// that fails when anything of a step reads the wall clock, the C library's
// rand() or the order of a hash map (tried: a rand() slipped into
// World::update breaks it).
TEST(DeterminismTest, ASeededMatchOfBotsRepeatsItsChecksumsAtEveryStep)
{
    std::vector<std::uint64_t> first;
    {
        BotMatch bots(5);
        bots.start();
        first = bots.checksums(25.0f);
    }
    std::vector<std::uint64_t> again;
    {
        BotMatch bots(5);
        bots.start();
        again = bots.checksums(25.0f);
    }
    ASSERT_GT(first.size(), 900u);
    ASSERT_EQ(first.size(), again.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(first[i], again[i]) << "step " << i;
    }
    BotMatch other(6);
    other.start();
    EXPECT_NE(other.checksums(5.0f), std::vector<std::uint64_t>(first.begin(), first.begin() + 450));
}

// However the frames come (the clock of the machine jumps, stalls, runs
// fast), the scripts see the time of the steps, and press alike.
TEST(DeterminismTest, ScriptsSeeTheStepsNotTheWallClock)
{
    std::vector<std::uint8_t> steady;
    std::vector<std::uint8_t> jumpy;
    for (std::vector<std::uint8_t>* presses : {&steady, &jumpy}) {
        BotMatch bots(9);
        int jumps = 0;
        if (presses == &jumpy) {
            bots.beforeStep = [&bots, &jumps] { bots.match.clock += (++jumps % 7) * 37; };
        }
        bots.start();
        bots.match.runFor(6.0f);
        const std::unique_ptr<Replay> recording = bots.match.getGame().takeRecording();
        ASSERT_NE(recording, nullptr);
        *presses = recording->presses;
    }
    EXPECT_EQ(steady, jumpy);
}

// A recording played back gives the same world in every step: the first
// round of a match, and one further on (which must not depend on what the
// rounds before left behind).
TEST(ReplayTest, PlayingARecordingBackGivesTheSameWorldAtEveryStep)
{
    for (int roundIndex : {0, 1}) {
        BotMatch bots(3);
        bots.start();
        for (int skipped = 0; skipped < roundIndex; ++skipped) {
            ASSERT_TRUE(bots.match.runUntilDecided(120.0f));
            bots.match.press(Key::F1);
        }
        ASSERT_EQ(bots.match.round().getRoundNumber(), roundIndex);
        const std::vector<std::uint64_t> live = bots.checksums(12.0f);
        ASSERT_GT(live.size(), 300u) << "round " << roundIndex;
        const std::unique_ptr<Replay> recording = bots.match.getGame().takeRecording();
        ASSERT_NE(recording, nullptr);
        EXPECT_EQ(recording->roundNumber, roundIndex);
        const std::vector<std::uint64_t> played = playBack(bots.match, Replay::decode(recording->encode()));
        ASSERT_EQ(played.size(), live.size()) << "round " << roundIndex;
        for (std::size_t i = 0; i < live.size(); ++i) {
            ASSERT_EQ(played[i], live[i]) << "round " << roundIndex << ", step " << i;
        }
    }
}

// The persons' statistics are the menu's: a playback has persons of its own,
// saves nothing and leaves every count as it was.
TEST(ReplayTest, PlaybackLeavesThePersonsAlone)
{
    BotMatch bots(4);
    bots.start();
    bots.match.runUntilDecided(120.0f);
    const std::unique_ptr<Replay> recording = bots.match.getGame().takeRecording();
    const std::string before = personsText(bots.match);
    const int saves = bots.match.getSaves();
    std::int64_t shots = 0;
    for (std::size_t i = 0; i < bots.match.fighters(); ++i) {
        shots += bots.match.person(i).shots;
    }
    ASSERT_GT(shots, 0) << "a round of no shots would show nothing";

    playBack(bots.match, *recording);

    EXPECT_EQ(personsText(bots.match), before);
    EXPECT_EQ(bots.match.getSaves(), saves);
}

// Watching a replay over a running match pauses it: the round is not ended,
// and the random engine is the match's again afterwards.
TEST(ReplayTest, AMatchUnderAPlaybackIsPausedNotEnded)
{
    BotMatch bots(4);
    bots.start();
    bots.match.runFor(2.0f);
    const std::unique_ptr<Replay> recording = bots.match.getGame().takeRecording();
    const std::minstd_rand0 engine = Math::randomEngine;
    {
        ReplayGame playback(bots.match.getService(), bots.match.getResources(), *recording);
        bots.match.getGame().beforeClose(&playback);
        playback.step(MatchFixture::STEP);
        playback.beforeClose(&bots.match.getGame());
    }
    EXPECT_FALSE(bots.match.round().isEnded());
    EXPECT_TRUE(Math::randomEngine == engine);
}

TEST(ReplayTest, AReplayOfOtherDataOrThatDivergesIsRefusedWithAMessage)
{
    BotMatch bots(4);
    bots.start();
    bots.match.runFor(3.0f);
    const std::unique_ptr<Replay> recording = bots.match.getGame().takeRecording();
    ASSERT_EQ(recording->checksums.size(), 3u);

    struct Case
    {
        const char* what;
        std::function<void(Replay&)> change;
        const char* reason;
    };
    // A replay names its level: one that leads elsewhere is not read, even
    // with the fingerprint of what it leads to.
    const auto elsewhere = [](const std::string& path) {
        return [path](Replay& r) {
            r.level = path;
            r.dataHash = Replay::dataHashOf(path);
        };
    };
    const Case refused[] = {
        {"another level file", [](Replay& r) { r.dataHash ^= 1; }, "(level levels/arena.json)"},
        {"a game mode this game lacks", [](Replay& r) { r.mode = "Capture the flag"; }, "no game mode"},
        {"a weapon this game lacks", [](Replay& r) { r.settings.weapons.push_back("Pea shooter"); },
         "no weapon"},
        {"a level outside the levels", elsewhere("levels/../data/persons.json"), "is not one of levels/"},
        {"a file that is no level", elsewhere("/etc/hostname"), "is not one of levels/"},
    };
    for (const Case& test : refused) {
        Replay changed = *recording;
        test.change(changed);
        try {
            ReplayGame playback(bots.match.getService(), bots.match.getResources(), changed);
            ADD_FAILURE() << test.what << " was played";
        } catch (const DataException& error) {
            EXPECT_EQ(error.getMessage().rfind(ReplayGame::MISMATCH_MESSAGE, 0), 0u)
                << test.what << ": " << error.getMessage();
            EXPECT_NE(error.getMessage().find(test.reason), std::string::npos)
                << test.what << ": " << error.getMessage();
        }
    }

    // A world that goes another way than recorded stops at the next second.
    for (std::size_t second : {0u, 2u}) {
        Replay diverging = *recording;
        diverging.checksums[second] ^= 1;
        ReplayGame playback(bots.match.getService(), bots.match.getResources(), diverging);
        while (playback.step(MatchFixture::STEP)) {
        }
        EXPECT_EQ(playback.getOutcome(), ReplayGame::MISMATCH_MESSAGE);
        EXPECT_EQ(playback.getStep(), (second + 1) * Round::CHECKSUM_STEPS);
    }
}

TEST(ReplayTest, KeysPauseSpeedUpAndStepOne)
{
    BotMatch bots(4);
    bots.start();
    bots.match.runFor(2.0f);
    const std::unique_ptr<Replay> recording = bots.match.getGame().takeRecording();
    ReplayGame playback(bots.match.getService(), bots.match.getResources(), *recording);
    const auto key = [&playback](std::int32_t code) { playback.keyEvent(KeyPressEvent(code, false, 0)); };

    playback.update(MatchFixture::STEP);
    EXPECT_EQ(playback.getStep(), 1u);
    key(ReplayGame::FAST_KEY);
    playback.update(MatchFixture::STEP);
    EXPECT_EQ(playback.getStep(), 1u + ReplayGame::FAST_STEPS);
    key(ReplayGame::PAUSE_KEY);
    playback.update(MatchFixture::STEP);
    playback.update(MatchFixture::STEP);
    EXPECT_EQ(playback.getStep(), 1u + ReplayGame::FAST_STEPS);
    key(ReplayGame::STEP_KEY);
    playback.update(MatchFixture::STEP);
    playback.update(MatchFixture::STEP);
    EXPECT_EQ(playback.getStep(), 2u + ReplayGame::FAST_STEPS);
    EXPECT_TRUE(playback.isPaused());
    key(ReplayGame::PAUSE_KEY);
    key(ReplayGame::FAST_KEY);
    playback.update(MatchFixture::STEP);
    EXPECT_EQ(playback.getStep(), 3u + ReplayGame::FAST_STEPS);
    EXPECT_FALSE(playback.isClosed());
    key(Key::ESCAPE);
    EXPECT_TRUE(playback.isClosed());
}

// R in the frozen end phase hands over the round just played; before, it is
// a fighter's key like any other (K5 shoots with it), and it never stands
// for "any key" that starts the next round.
TEST(ReplayTest, WatchAgainHandsOverTheRoundJustPlayed)
{
    BotMatch bots(4);
    std::vector<std::uint32_t> watched;
    bots.match.getGame().setWatchAgain(
        [&watched](const Replay& replay) { watched.push_back(replay.getSteps()); });
    bots.start();
    bots.match.runFor(1.0f);
    bots.match.press(Game::WATCH_AGAIN_KEY);
    EXPECT_TRUE(watched.empty());
    ASSERT_TRUE(bots.match.runUntilDecided(120.0f));
    bots.match.runFor(0.5f);
    bots.match.press(Game::WATCH_AGAIN_KEY);
    EXPECT_TRUE(watched.empty()) << "R is a fighter's key while the world still moves";
    bots.match.runFor(3.0f);
    bots.match.press(Game::WATCH_AGAIN_KEY);
    ASSERT_EQ(watched.size(), 1u);
    EXPECT_EQ(watched[0], bots.match.round().getStep());
    const std::vector<std::string> told = bots.match.messagesOf(3);
    EXPECT_EQ(std::count(told.begin(), told.end(), Game::WATCH_AGAIN_HINT), 1);
    EXPECT_EQ(bots.match.getRounds().size(), 1u);
}

// Every round is stored as it ends; only the newest replays_keep stay.
TEST(ReplayTest, EachRoundIsStoredAndOnlyTheNewestAreKept)
{
    BotMatch bots(4);
    const std::string folder = "data/replays";
    bots.match.getGame().setReplayFolder(folder);
    bots.match.getGame().replaysKeep() = 2;
    bots.start();
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(bots.match.runUntilDecided(120.0f));
        bots.match.press(Key::F1);
    }
    const std::vector<std::string> kept = ReplayFolder::list(folder);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(File::listDirectory(folder, "").size(), 2u) << "a temporary was left";
    EXPECT_EQ(Replay::load(folder + "/" + kept[0]).roundNumber, 1);
    EXPECT_EQ(Replay::load(folder + "/" + kept[1]).roundNumber, 2);

    bots.match.getGame().replaysKeep() = 0;
    ASSERT_TRUE(bots.match.runUntilDecided(120.0f));
    bots.match.press(Key::F1);
    EXPECT_TRUE(ReplayFolder::list(folder).empty());
}

// The recorded presses of one round, played in two processes of their own:
// both give the checksums of the round as it was played, step for step.
TEST(ReplayTest, TwoProcessesPlayTheSameFileAlike)
{
    BotMatch bots(8);
    bots.start();
    const std::vector<std::uint64_t> live = bots.checksums(10.0f);
    const std::unique_ptr<Replay> recording = bots.match.getGame().takeRecording();
    const Testing::TempDir out;
    recording->save(out.file("round.replay"));

    const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::string> outputs;
    for (const char* name : {"first.txt", "second.txt"}) {
        const std::string command = "KORVO_REPLAY_FILE='" + out.file("round.replay") +
                                    "' KORVO_CHECKSUM_FILE='" + out.file(name) + "' '" + program +
                                    "' --gtest_also_run_disabled_tests "
                                    "--gtest_filter=ReplayProcess.DISABLED_PrintsTheChecksumOfEveryStep "
                                    ">/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream file(out.file(name));
        std::stringstream text;
        text << file.rdbuf();
        outputs.push_back(text.str());
    }
    std::stringstream expected;
    for (const std::uint64_t sum : live) {
        expected << sum << "\n";
    }
    EXPECT_EQ(outputs[0], expected.str());
    EXPECT_EQ(outputs[1], expected.str());
}

// Run by the test above, in a process of its own: plays the file on the same
// level in a game directory of its own and writes the checksum of every step.
TEST(ReplayProcess, DISABLED_PrintsTheChecksumOfEveryStep)
{
    const char* replayFile = std::getenv("KORVO_REPLAY_FILE");
    const char* checksumFile = std::getenv("KORVO_CHECKSUM_FILE");
    ASSERT_NE(replayFile, nullptr);
    ASSERT_NE(checksumFile, nullptr);
    const Replay replay = Replay::load(replayFile);
    MatchFixture match(1, 12345);
    match.writeFile("levels/arena.json", Testing::shippedLevelForTests("arena"));
    std::ofstream out(checksumFile);
    for (const std::uint64_t sum : playBack(match, replay)) {
        out << sum << "\n";
    }
}

// Fifteen bots (each a person with a Lua state of his own) for a minute of
// play, or their round if it is decided sooner: the recording of a full
// screen of players stays small.
TEST(ReplayTest, AMinuteOfFifteenBotsTakesAFewKilobytes)
{
    constexpr std::size_t BOTS = 15;
    MatchFixture match(BOTS, 21);
    Script::ScriptContext context{match.getConsole(), match.getService().sound, match.settings};
    Script::ScriptManager manager(context);
    manager.addLoader(std::make_unique<Script::LuaScriptLoader>(manager.getContext(),
                                                                [] { return Script::Lua::TimePoint{}; }));
    std::vector<std::unique_ptr<PersonProfile>> profiles;
    for (std::size_t i = 0; i < BOTS; ++i) {
        const char* bot = i % 2 == 0 ? "Vilma" : "Teodor";
        profiles.push_back(std::make_unique<PersonProfile>(
            match.person(i).name, Testing::shippedGameFolder() + "profiles/" + bot + "/"));
        profiles.back()->loadScripts(manager);
        match.person(i).profile = profiles.back().get();
    }
    DeathMatch mode;
    match.start(mode, {match.writeFile("levels/towers.json", Testing::shippedLevelForTests("towers"))});
    match.runUntil([&match] { return match.round().isRoundOver(); }, 60.0f);
    const std::unique_ptr<Replay> recording = match.getGame().takeRecording();
    ASSERT_GT(recording->getSteps(), 900u);
    const double minutes = recording->getSteps() / (90.0 * 60.0);
    const double perMinute = static_cast<double>(recording->encode().size()) / minutes;
    std::cout << "15 bots: " << recording->getSteps() << " steps, " << recording->encode().size()
              << " bytes, " << static_cast<int>(perMinute) << " bytes a minute\n";
    EXPECT_LT(perMinute, 16.0 * 1024.0);
}
