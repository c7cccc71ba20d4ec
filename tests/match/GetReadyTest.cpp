#include "lua/LuaScriptLoader.h"
#include "match/Game.h"
#include "match/MatchTuning.h"
#include "match/Round.h"
#include "match/modes/DeathMatch.h"
#include "people/Person.h"
#include "people/PersonProfile.h"
#include "platform/Key.h"
#include "script/PersonScript.h"
#include "script/RoundScriptContext.h"
#include "script/ScriptContext.h"
#include "script/ScriptLoader.h"
#include "script/ScriptManager.h"
#include "support/MatchFixture.h"
#include "support/ShippedGame.h"
#include "world/Player.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::MatchFixture;
using RoundContext = Korvo::Script::RoundScriptContext;

namespace {

const std::vector<std::string> HALL = {
    "####################", "#..................#", "#..................#",
    "#..................#", "#..................#", "####################",
};

constexpr std::size_t FIGHTERS = 15;
// Milliseconds of the game's clock each round start takes, as a bot's map does.
constexpr std::int64_t START_COST = 5;

// What the scripts were asked, and when.
struct Calls
{
    std::int64_t* clock = nullptr;
    // The frame being drawn while the game runs its steps.
    int frame = 0;
    // For every round start: the frame it ran in and the fighter.
    std::vector<std::pair<int, std::string>> starts;
    std::vector<std::string> ends;
    int updatesBeforeAllStarted = 0;
    // The time the first update of the round was given.
    int firstUpdateTime = -1;
};

class RecordingScript : public Script::PersonScript
{
public:
    RecordingScript(Calls& record, std::string person) : calls(record), name(std::move(person)) {}

    void roundStart(Player&, RoundContext&) override
    {
        calls.starts.emplace_back(calls.frame, name);
        *calls.clock += START_COST;
    }
    void roundUpdate(unsigned int time, Player&, RoundContext&) override
    {
        if (calls.starts.size() < FIGHTERS) {
            ++calls.updatesBeforeAllStarted;
        }
        if (calls.firstUpdateTime < 0) {
            calls.firstUpdateTime = static_cast<int>(time);
        }
    }
    void roundEnd(unsigned int, Player&, RoundContext&) override { calls.ends.push_back(name); }

private:
    Calls& calls;
    std::string name;
};

class RecordingLoader : public Script::ScriptLoader
{
public:
    explicit RecordingLoader(Calls& record) : calls(record) {}
    std::unique_ptr<Script::Script> loadLevelScript() override { return nullptr; }
    std::unique_ptr<Script::PersonScript> loadPersonScript(Script::PersonScriptContext& context) override
    {
        return std::make_unique<RecordingScript>(calls, context.name);
    }

private:
    Calls& calls;
};

// Fifteen fighters with a recording script each, in a game that starts its
// rounds in slices.
struct SlicedMatch
{
    SlicedMatch() : context{match.getConsole(), match.getService().sound, match.settings}, manager(context)
    {
        calls.clock = &match.clock;
        manager.addLoader(std::make_unique<RecordingLoader>(calls));
        for (std::size_t i = 0; i < FIGHTERS; ++i) {
            profiles.push_back(std::make_unique<PersonProfile>(match.person(i).name, "profiles/none/"));
            profiles.back()->loadScripts(manager);
            match.person(i).profile = profiles.back().get();
        }
        match.getGame().setRoundStartInSlices(true);
        match.start(mode, {match.addLevel("hall", HALL)});
    }

    // A frame as the main loop makes it: drawn, then two steps.
    void frame()
    {
        ++calls.frame;
        match.render();
        match.step(2);
    }

    MatchFixture match{FIGHTERS};
    Script::ScriptContext context;
    Script::ScriptManager manager;
    std::vector<std::unique_ptr<PersonProfile>> profiles;
    Calls calls;
    DeathMatch mode;
};

} // namespace

// The round starts of fifteen scripts run over several frames, a slice of
// the game's time in each (one start beyond it at most), beginning with the
// first frame that shows the new level; the world takes no step before every
// start ran, and the round's time counts from its first step.
TEST(GetReadyTest, ARoundStartsItsScriptsInSlicesOfFramesBeforeTheWorldSteps)
{
    SlicedMatch sliced;
    sliced.match.step(3);
    EXPECT_TRUE(sliced.calls.starts.empty()) << "no frame was drawn yet";

    const std::int64_t perFrame = (MatchTuning::GET_READY_SLICE + START_COST - 1) / START_COST;
    int frames = 0;
    while (sliced.match.round().isGettingReady() && frames < 100) {
        EXPECT_EQ(sliced.match.round().getPlayTime(), 0.0f);
        sliced.frame();
        ++frames;
    }
    ASSERT_EQ(sliced.calls.starts.size(), FIGHTERS);
    std::vector<int> startsInFrame(static_cast<std::size_t>(frames) + 1, 0);
    for (std::size_t i = 0; i < FIGHTERS; ++i) {
        EXPECT_EQ(sliced.calls.starts[i].second, sliced.match.person(i).name);
        ++startsInFrame.at(static_cast<std::size_t>(sliced.calls.starts[i].first));
    }
    EXPECT_EQ(startsInFrame[0], 0);
    for (int frame = 1; frame <= frames; ++frame) {
        EXPECT_GE(startsInFrame[static_cast<std::size_t>(frame)], 1) << "frame " << frame;
        EXPECT_LE(startsInFrame[static_cast<std::size_t>(frame)], perFrame) << "frame " << frame;
    }
    EXPECT_EQ(sliced.calls.updatesBeforeAllStarted, 0);
    EXPECT_GE(sliced.calls.firstUpdateTime, 0);
    EXPECT_LT(sliced.calls.firstUpdateTime, 12);
}

// Left while it gets ready (a skipped round, the players back to the menu),
// a round ends the scripts that had their start and no others.
TEST(GetReadyTest, ARoundLeftWhileGettingReadyEndsOnlyTheScriptsThatStarted)
{
    for (bool skip : {true, false}) {
        SlicedMatch sliced;
        sliced.match.settings.setMaxRounds(3);
        sliced.frame();
        sliced.frame();
        ASSERT_TRUE(sliced.match.round().isGettingReady());
        const std::size_t started = sliced.calls.starts.size();
        if (skip) {
            sliced.match.press(Key::F1, Key::MOD_SHIFT);
        } else {
            sliced.match.press(Key::ESCAPE, Key::MOD_SHIFT);
            sliced.match.getGame().beforeClose(nullptr);
        }
        ASSERT_EQ(sliced.calls.ends.size(), started) << (skip ? "skipped" : "left");
        for (std::size_t i = 0; i < started; ++i) {
            EXPECT_EQ(sliced.calls.ends[i], sliced.calls.starts[i].second);
        }
    }
}

namespace {

// What a seeded match of six bots has come to after a number of world steps.
struct Outcome
{
    std::vector<float> x, y, life;
    std::vector<std::int32_t> shots, kills;
    bool operator==(const Outcome& other) const
    {
        return x == other.x && y == other.y && life == other.life && shots == other.shots &&
               kills == other.kills;
    }
};

Outcome playBots(bool slices, int worldSteps)
{
    constexpr std::size_t BOTS = 6;
    // Before the match: its players read the game's clock to the end.
    std::int64_t ticking = 0;
    MatchFixture match(BOTS, 5);
    Script::ScriptContext context{match.getConsole(), match.getService().sound, match.settings};
    Script::ScriptManager manager(context);
    manager.addLoader(std::make_unique<Script::LuaScriptLoader>(manager.getContext()));
    Testing::ShippedBots bots(manager);
    for (std::size_t i = 0; i < BOTS; ++i) {
        match.person(i).profile = i % 2 == 0 ? &bots.vilma() : &bots.teodor();
    }
    if (slices) {
        // Time passes as the game reads it, so that the starts spread over frames.
        match.getGame().setClock([&ticking] { return ticking += 3; });
        match.getGame().setRoundStartInSlices(true);
    }
    DeathMatch mode;
    match.start(mode, {match.writeFile("levels/arena.json", Testing::shippedLevelForTests("arena"))});
    int readySteps = 0;
    while (match.round().isGettingReady()) {
        match.render();
        match.step();
        ++readySteps;
    }
    // The step that ran the last start also ran the first world step.
    match.step(worldSteps - (readySteps > 0 ? 1 : 0));
    EXPECT_EQ(readySteps > 1, slices);
    Outcome outcome;
    for (std::size_t i = 0; i < BOTS; ++i) {
        outcome.x.push_back(match.player(i).getCentre().x);
        outcome.y.push_back(match.player(i).getCentre().y);
        outcome.life.push_back(match.player(i).getLife());
        outcome.shots.push_back(match.person(i).shots);
        outcome.kills.push_back(match.person(i).kills);
    }
    EXPECT_EQ(match.log().find("Script error"), std::string::npos) << match.log();
    return outcome;
}

} // namespace

// Getting ready over several frames changes nothing of what the bots do.
TEST(GetReadyTest, ASeededMatchOfBotsPlaysTheSameWhetherItsRoundStartsInSlicesOrAtOnce)
{
    const Outcome atOnce = playBots(false, 900);
    const Outcome inSlices = playBots(true, 900);
    int shots = 0;
    for (std::int32_t fired : atOnce.shots) {
        shots += fired;
    }
    EXPECT_GT(shots, 0);
    EXPECT_TRUE(atOnce == inSlices);
}
