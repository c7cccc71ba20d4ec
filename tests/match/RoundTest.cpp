/*
 * Plays matches step by step through MatchFixture and checks how a round is decided, ended and
 * followed by the next. The tests start a mode on a small level drawn as text, bring about a
 * situation by killing fighters, pressing keys or advancing steps, and read the outcome from the
 * round, the game, the settings or the log. decideRound stops on the step that decided the round,
 * so later step counts run from there. WatchedDeathMatch writes the life of its round states into
 * a RoundStates that has to outlive the match. In the shaft levels fighters cannot meet, which
 * leaves the decision to time and water.
 */
#include "match/Round.h"
#include "match/MatchTuning.h"
#include "match/modes/DeathMatch.h"
#include "match/modes/RoundState.h"
#include "platform/Key.h"
#include "support/MatchFixture.h"
#include "world/BonusType.h"
#include "world/GameSettings.h"
#include "world/InfoMessageQueue.h"
#include "world/Level.h"
#include "world/Player.h"
#include "world/Sprite.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::MatchFixture;

namespace {

const std::vector<std::string> ARENA = {
    "################", "#..............#", "#..............#",
    "#..............#", "#..............#", "################",
};

// Turns seconds into step counts. The expected figures hold only while it agrees with
// MatchFixture::STEP, the length of one step in seconds.
constexpr int STEPS_PER_SECOND = 90;

// The seconds left of the first message of the round for a player.
float firstMessageLeft(MatchFixture& match, std::size_t index)
{
    // The queue is shared by all fighters, so messages are picked by the fighter's address, and
    // the first in queue order counts.
    for (const InfoMessageQueue::Message& message :
         match.round().getWorld().getMessageQueue().getMessages()) {
        if (message.player == &match.player(index)) {
            return message.remaining;
        }
    }
    // Negative stands for no message at all.
    return -1.0f;
}

// What became of the states a WatchedDeathMatch prepared.
struct RoundStates
{
    // Made minus gone is the number of states alive at the moment.
    int made = 0;
    int gone = 0;
    // Fighters still reporting to a state's listener when it went.
    int stillListening = 0;
    // The state the mode was last asked to judge a round by.
    const RoundState* judged = nullptr;
};

// A deathmatch whose round states count themselves in and out, and look,
// as they go, whether a fighter still points at their listener.
class WatchedDeathMatch : public DeathMatch
{
public:
    // Keeps a reference, so the RoundStates has to outlive the mode and the states it prepares.
    explicit WatchedDeathMatch(RoundStates& watched) : states(watched) {}

    // Ownership of the state passes to the caller. The players are only referred to and have to
    // outlive it.
    std::unique_ptr<RoundState> initializeRound(std::vector<Player>& players, World& world) const override
    {
        return std::make_unique<Watched>(players, world, states);
    }

    bool checkRoundOver(const RoundState& round, World& world,
                        const std::vector<Player*>& alivePlayers) const override
    {
        // A const method may write through the reference member. The judgement itself stays with
        // DeathMatch.
        states.judged = &round;
        return DeathMatch::checkRoundOver(round, world, alivePlayers);
    }

private:
    class Watched final : public RoundState
    {
    public:
        Watched(const std::vector<Player>& roundPlayers, World& world, RoundStates& watched)
            : players(roundPlayers), states(watched), listener(world.getMessageQueue(), world.getSettings())
        {
            ++states.made;
        }

        ~Watched() override
        {
            ++states.gone;
            // The listener member is destroyed only after this body, so its address still
            // identifies it here. A fighter who still points at it would hold a dangling pointer a
            // moment later.
            for (const Player& player : players) {
                states.stillListening += player.getEventListener() == &listener ? 1 : 0;
            }
        }

        PlayerEventListener& getListener() override { return listener; }
        const PlayerEventListener& getListener() const override { return listener; }

    private:
        // Refers to the match's own fighters, not a copy, because the destructor has to see which
        // listener they have at that moment.
        const std::vector<Player>& players;
        RoundStates& states;
        PlayerEventListener listener;
    };

    RoundStates& states;
};

// A match of two in which the second fighter has just died: the round is decided.
void decideRound(MatchFixture& match)
{
    // One of two fighters is left alive, and the step that follows lets the mode judge the round.
    match.kill(1);
    match.step();
    // On failure this returns from the helper only, not from the calling test.
    ASSERT_TRUE(match.round().isRoundOver());
}

} // namespace

TEST(RoundTest, ADecidedRoundPlaysOnForASecondThenFreezesForFive)
{
    MatchFixture match(2);
    DeathMatch mode;
    match.start(mode, {match.addLevel("arena", ARENA)});
    decideRound(match);
    // One second of play and five of standstill, still complete on the deciding step.
    EXPECT_FLOAT_EQ(match.round().getOverTimer(), 6.0f);
    const float told = firstMessageLeft(match, 0);

    // 85 steps are five short of a second. The world still runs, so the message loses 85 steps of
    // its time.
    match.step(STEPS_PER_SECOND - 5);
    const float live = firstMessageLeft(match, 0);
    EXPECT_NEAR(told - live, (STEPS_PER_SECOND - 5) * MatchFixture::STEP, 1e-3f);

    // Step 95 lies beyond the one-second mark at step 90. From here on the message keeps its
    // remaining time, which shows that the world stands still.
    match.step(10);
    const float frozen = firstMessageLeft(match, 0);
    // This brings the count to 455 steps of the 540 that six seconds take.
    match.step(4 * STEPS_PER_SECOND);
    EXPECT_FLOAT_EQ(firstMessageLeft(match, 0), frozen);
    EXPECT_FALSE(match.round().isOver());
    EXPECT_EQ(match.getGame().getRoundCounter(), 1);

    // Six seconds after the decision the next round begins.
    match.step(STEPS_PER_SECOND - 10);
    // 535 steps have passed since the decision, five fewer than 6 * 90 = 540.
    EXPECT_EQ(match.getGame().getRoundCounter(), 1);
    // Step 545 is past the end. Looking five steps before and after the limit keeps rounding in
    // the summed step times out of the result.
    match.step(10);
    EXPECT_EQ(match.getGame().getRoundCounter(), 2);
    EXPECT_FALSE(match.round().isRoundOver());
}

TEST(RoundTest, TheLastRoundStaysFrozenUntilEscape)
{
    MatchFixture match(2);
    // Round numbers count from 0 and the round counter from 1, so the last of three rounds has
    // number 2 and counter 3.
    match.settings.setMaxRounds(3);
    DeathMatch mode;
    match.start(mode, {match.addLevel("arena", ARENA)});
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(match.round().getRoundNumber(), round);
        EXPECT_EQ(match.round().isLast(), round == 2);
        decideRound(match);
        // Seven seconds outlast the six of the end phase: rounds 0 and 1 give way to the next,
        // while round 2 is still there after the loop.
        match.step(7 * STEPS_PER_SECOND);
    }
    EXPECT_TRUE(match.round().isOver());
    EXPECT_EQ(match.getGame().getRoundCounter(), 3);
    // Neither waiting nor a key goes on; Escape leaves.
    match.step(20 * STEPS_PER_SECOND);
    match.press('a');
    match.press(Key::F1);
    EXPECT_EQ(match.getGame().getRoundCounter(), 3);
    EXPECT_FALSE(match.getGame().isClosed());
    match.press(Key::ESCAPE);
    EXPECT_TRUE(match.getGame().isClosed());
}

TEST(RoundTest, KeysGoOnToTheNextRoundOrLeaveTheMatch)
{
    struct Case
    {
        const char* name;
        // Seconds after the decision; negative: the round is still on.
        float after;
        std::int32_t key;
        std::uint16_t modifiers;
        // Expected as a round counter of 2 instead of 1.
        bool nextRound;
        bool closed;
    };
    // Counted from the decision, whatever the length of the end phase.
    constexpr float ANY_KEY = MatchTuning::ANY_KEY_DELAY;
    // The late keys have to come before the end phase runs out. Otherwise the next round would
    // begin by itself and the key would prove nothing.
    static_assert(ANY_KEY + 0.5f < MatchTuning::END_PHASE - 0.2f, "the cases fit in the end phase");
    const Case cases[] = {
        {"any key early", ANY_KEY - 0.5f, 'a', 0, false, false},
        {"any key once the delay has passed", ANY_KEY + 0.5f, 'a', 0, true, false},
        {"any key late in the end phase", MatchTuning::END_PHASE - 0.2f, 'a', 0, true, false},
        {"space once the delay has passed", ANY_KEY + 0.5f, Key::SPACE, 0, true, false},
        {"F2 is no key to go on", ANY_KEY + 0.5f, Key::F2, 0, false, false},
        {"F4 is no key to go on", ANY_KEY + 0.5f, Key::F4, 0, false, false},
        {"Tab is no key to go on", ANY_KEY + 0.5f, Key::TAB, 0, false, false},
        {"Escape is no key to go on", ANY_KEY + 0.5f, Key::ESCAPE, 0, false, false},
        {"the console key is no key to go on", ANY_KEY + 0.5f, Key::BACKQUOTE, 0, false, false},
        {"F1 once decided", 0.5f, Key::F1, 0, true, false},
        {"F1 during the round", -1.0f, Key::F1, 0, false, false},
        {"shift F1 during the round", -1.0f, Key::F1, Key::MOD_RSHIFT, true, false},
        {"any key during the round", -1.0f, 'a', 0, false, false},
        {"Escape during the round", -1.0f, Key::ESCAPE, 0, false, false},
        {"shift Escape during the round", -1.0f, Key::ESCAPE, Key::MOD_LSHIFT, false, true},
    };
    MatchFixture match(2);
    DeathMatch mode;
    const std::string arena = match.addLevel("arena", ARENA);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case may move the counter on or close the game, so the next one needs a new match. The
        // level is added once and used by all.
        match.newMatch();
        match.start(mode, {arena});
        if (c.after >= 0.0f) {
            decideRound(match);
            // The cast drops any fraction of a step: 0.5 seconds become 45 steps.
            match.step(static_cast<int>(c.after * STEPS_PER_SECOND));
        }
        match.press(c.key, c.modifiers);
        EXPECT_EQ(match.getGame().getRoundCounter(), c.nextRound ? 2 : 1);
        EXPECT_EQ(match.getGame().isClosed(), c.closed);
    }
}

TEST(RoundTest, TabShowsTheScoreTableWhileTheRoundIsOn)
{
    MatchFixture match(2);
    DeathMatch mode;
    match.start(mode, {match.addLevel("arena", ARENA)});
    match.press(Key::TAB);
    EXPECT_TRUE(match.getGame().isDisplayScoreTab());
    match.press(Key::TAB);
    EXPECT_FALSE(match.getGame().isDisplayScoreTab());
    match.press(Key::TAB);
    // The table is open when the round is decided. Tab then no longer closes it, but the next
    // round, brought on by F1, starts without it.
    decideRound(match);
    match.press(Key::TAB);
    EXPECT_TRUE(match.getGame().isDisplayScoreTab());
    match.press(Key::F1);
    EXPECT_FALSE(match.getGame().isDisplayScoreTab());
}

TEST(RoundTest, SplitScreenViewsDependOnTheNumberOfPlayers)
{
    using View = std::vector<std::int32_t>;
    constexpr std::int32_t W = MatchFixture::SCREEN_WIDTH;
    constexpr std::int32_t H = MatchFixture::SCREEN_HEIGHT;
    // Half the window less 2 pixels on either side, so neighbours are 4 pixels apart. In a window
    // 800 wide w is 396: the left view runs from 2 to 398 and the right one starts at 402.
    constexpr std::int32_t w = W / 2 - 4;
    constexpr std::int32_t h = H / 2 - 4;
    struct Case
    {
        std::size_t fighters;
        // Expected x, y, width and height in fighter order. y counts from the bottom edge, so the
        // upper half starts at H / 2 + 2. The third of three starts at W / 4 + 2, which puts its
        // centre at W / 4 + 2 + w / 2 = W / 2.
        std::vector<View> views;
    };
    // Two share the window in full-width halves, the first on top; more
    // take quarters in reading order, a third the middle of the bottom row.
    const Case cases[] = {
        {1, {{0, 0, W, H}}},
        {2, {{2, H / 2 + 2, W - 4, h}, {2, 2, W - 4, h}}},
        {3, {{2, H / 2 + 2, w, h}, {W / 2 + 2, H / 2 + 2, w, h}, {W / 4 + 2, 2, w, h}}},
        {4, {{2, H / 2 + 2, w, h}, {W / 2 + 2, H / 2 + 2, w, h}, {2, 2, w, h}, {W / 2 + 2, 2, w, h}}},
    };
    DeathMatch mode;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fighters);
        // Built anew for each case, so it starts in full screen and the previous fixture is
        // already gone.
        MatchFixture match(c.fighters);
        match.start(mode, {match.addLevel("arena", ARENA)});
        // Reads the cameras afresh on each call, because F2 changes the views of a running round.
        const auto views = [&match, &c] {
            std::vector<View> result;
            for (std::size_t i = 0; i < c.fighters; ++i) {
                const PlayerView& view = match.round().getCamera(i).getView();
                result.push_back({view.x, view.y, view.width, view.height});
            }
            return result;
        };
        EXPECT_EQ(views(), std::vector<View>(c.fighters, View{0, 0, W, H}));
        match.press(Key::F2);
        EXPECT_EQ(match.settings.getScreenMode(), ScreenMode::SplitScreen);
        EXPECT_EQ(views(), c.views);
        match.press(Key::F2);
        EXPECT_EQ(match.settings.getScreenMode(), ScreenMode::FullScreen);
        EXPECT_EQ(views(), std::vector<View>(c.fighters, View{0, 0, W, H}));
    }
}

TEST(RoundTest, OnlyTheSplitScreenCamerasFollowTheirFighters)
{
    // Three share quarters: two would see the whole width of this small level.
    MatchFixture match(3);
    DeathMatch mode;
    match.start(mode, {match.addLevel("arena", ARENA)});
    // In full screen the camera has to keep this position while the fighter walks for two seconds.
    const Vector wholeLevel = match.round().getCamera(0).getPosition();
    match.hold(0, Player::CONTROL_RIGHT);
    match.runFor(2.0f);
    EXPECT_EQ(match.round().getCamera(0).getPosition(), wholeLevel);

    match.press(Key::F2);
    // Taken after the switch, since the change of mode may itself move the camera. The fighter has
    // walked right before, which gives the camera room to follow him left.
    const Vector start = match.round().getCamera(0).getPosition();
    match.hold(0, Player::CONTROL_LEFT);
    match.runFor(2.0f);
    EXPECT_LT(match.round().getCamera(0).getPosition().x, start.x);
    // The round's camera holds another one, and both have to report the same place after
    // following.
    EXPECT_EQ(match.round().getCamera(0).getCamera().getPosition(), match.round().getCamera(0).getPosition());
}

TEST(RoundTest, FiveFightersNeverSplitTheScreen)
{
    MatchFixture match(5);
    DeathMatch mode;
    // Pressed once before the match and once during it. If only one of the presses were ignored,
    // the setting would read split screen.
    match.press(Key::F2);
    match.start(mode, {match.addLevel("arena", ARENA)});
    match.press(Key::F2);
    EXPECT_EQ(match.settings.getScreenMode(), ScreenMode::FullScreen);

    // Asked for split screen all the same, the round plays in full screen.
    match.settings.setScreenMode(ScreenMode::SplitScreen);
    // The log is searched from here on, so a message from the first start cannot satisfy the
    // check.
    const std::size_t mark = match.log().size();
    match.start(mode, {match.addLevel("arena", ARENA)});
    EXPECT_EQ(match.settings.getScreenMode(), ScreenMode::FullScreen);
    EXPECT_NE(match.log().find("...Split screen is for at most 4 players: full screen instead", mark),
              std::string::npos);
    // Index 4 is the fifth fighter, for whom four quarters would have no place.
    EXPECT_EQ(match.round().getCamera(4).getView().width, MatchFixture::SCREEN_WIDTH);
}

TEST(RoundTest, F4SwitchesTheRankingAndF10SavesAScreenshot)
{
    MatchFixture match(2);
    DeathMatch mode;
    match.start(mode, {match.addLevel("arena", ARENA)});
    ASSERT_TRUE(match.settings.isShowRanking());
    match.press(Key::F4);
    EXPECT_FALSE(match.settings.isShowRanking());
    match.press(Key::F4);
    EXPECT_TRUE(match.settings.isShowRanking());

    match.press(Key::F10);
    match.press(Key::F10);
    // The two lines follow each other directly: the second press moves on to number 2 because
    // number 1 is taken.
    EXPECT_NE(match.log().find("Screenshot saved to screenshot_1.tga\nScreenshot saved to screenshot_2.tga"),
              std::string::npos);
    EXPECT_TRUE(std::filesystem::exists("screenshot_2.tga"));
    // One read of the screen for each file saved.
    EXPECT_EQ(match.renderer().calls("readScreenData").size(), 2u);

    // With every name taken the round goes on without one.
    for (int n = 3; n <= 1000; ++n) {
        // An empty file is enough to take a name. The temporary stream creates it and closes it at
        // once; numbers 1 and 2 exist from the presses above.
        std::ofstream("screenshot_" + std::to_string(n) + ".tga");
    }
    match.press(Key::F10);
    EXPECT_NE(match.log().find("Screenshot not saved: Maximum number of 1000 screenshots reached"),
              std::string::npos);
    // An exception here would fail the test, so the failed save must leave the match able to run.
    match.step();
}

TEST(RoundTest, InSuddenDeathTheWaterRisesARowEveryThreeSeconds)
{
    // The fighters start on the platform, high above the water.
    const std::vector<std::string> pool = {
        "##########", "#........#", "#........#", "#..####..#",
        "#........#", "#........#", "#bbbbbbbb#", "##########",
    };
    MatchFixture match(3);
    DeathMatch mode;
    match.start(mode, {match.addLevel("pool", pool)});
    const Level& level = match.round().getWorld().getLevel();
    const std::int32_t start = level.getWaterLevel();
    // Four seconds are longer than the three between two rises, so water that rose without sudden
    // death would show.
    match.runFor(4.0f);
    EXPECT_FALSE(match.round().isSuddenDeath());
    EXPECT_EQ(level.getWaterLevel(), start);

    // Two of three are left, which brings sudden death without deciding the round.
    match.kill(2);
    match.step();
    EXPECT_TRUE(match.round().isSuddenDeath());
    // The steps after which a new row is water.
    std::vector<int> rises;
    std::int32_t row = level.getWaterLevel();
    // Ten seconds are 900 steps. Rises are due near steps 270, 540 and 810, and a fourth only near
    // 1080, so three are expected.
    for (int step = 1; step <= 10 * STEPS_PER_SECOND; ++step) {
        match.step();
        // A decided round freezes after a second and then gives way to the next, which would make
        // the step counts meaningless.
        ASSERT_FALSE(match.round().isRoundOver());
        if (level.getWaterLevel() != row) {
            // A jump of two rows would otherwise pass as a single rise.
            EXPECT_EQ(level.getWaterLevel(), row + 1);
            row = level.getWaterLevel();
            rises.push_back(step);
        }
    }
    ASSERT_EQ(rises.size(), 3u);
    int last = 0;
    for (int rise : rises) {
        // Measured from the previous rise, the first one from the start of the count, with one
        // step of slack.
        EXPECT_NEAR(rise - last, 3 * STEPS_PER_SECOND, 1);
        last = rise;
    }
}

TEST(RoundTest, WithGhostsTheDeadWhoseBodyIsGoneWalkOnFaintly)
{
    for (bool ghosts : {false, true}) {
        SCOPED_TRACE(ghosts);
        MatchFixture match(3);
        match.settings.setGhostEnabled(ghosts);
        DeathMatch mode;
        match.start(mode, {match.addLevel("arena", ARENA)});
        match.runFor(0.5f);
        // One death among three leaves the round running, so the dead fighter can still be watched
        // in it.
        match.kill(0);
        match.step();
        // A body that still lies is no ghost.
        EXPECT_FALSE(match.player(0).hasFlag(Player::GHOST));
        // Clearing the flag by hand stands for the body being gone, without waiting for it.
        match.player(0).clearFlag(Player::LYING);
        // An alpha other than 1 tells scaling from setting: the ghost's sprite has to come out at
        // a tenth of the body's alpha, not at a flat 0.1.
        match.player(0).setAlpha(0.5f);
        const float bodyAlpha = match.player(0).getSprite()->getAlpha();
        match.step();
        EXPECT_EQ(match.player(0).hasFlag(Player::GHOST), ghosts);
        EXPECT_FLOAT_EQ(match.player(0).getSprite()->getAlpha(), ghosts ? 0.1f * bodyAlpha : bodyAlpha);
        if (ghosts) {
            // The gun has no share in the body's alpha of 0.5, so 0.1 itself is expected.
            EXPECT_FLOAT_EQ(match.player(0).getGunSprite()->getAlpha(), 0.1f);
        }
        EXPECT_FALSE(match.player(1).hasFlag(Player::GHOST));
    }
}

TEST(RoundTest, TheYouAreHereMarkerRunsOutInTheFirstSecond)
{
    MatchFixture match(2);
    DeathMatch mode;
    match.start(mode, {match.addLevel("arena", ARENA)});
    EXPECT_FLOAT_EQ(match.round().getYouAreHereTimer(), 3.0f);
    // 45 steps are half a second and take 1.5 off the timer: it runs down at three units a second.
    match.step(45);
    EXPECT_NEAR(match.round().getYouAreHereTimer(), 1.5f, 1e-3f);
    // After 95 steps the sum would be 3 - 95 / 30, about -0.17, but the timer stops at 0.
    match.step(50);
    EXPECT_FLOAT_EQ(match.round().getYouAreHereTimer(), 0.0f);
}

TEST(RoundTest, EndingARoundOnceLetsThePlayersGoOfItsWorld)
{
    MatchFixture match(2);
    DeathMatch mode;
    match.start(mode, {match.addLevel("arena", ARENA)});
    match.runFor(2.0f);
    // Without a sprite to lose, the null checks below would prove nothing.
    ASSERT_NE(match.player(0).getSprite(), nullptr);
    match.round().end();
    EXPECT_TRUE(match.round().isEnded());
    const std::int32_t played = match.person(0).totalGameTime;
    EXPECT_EQ(played, 2);
    // A second end must not add the played time again.
    match.round().end();
    EXPECT_EQ(match.person(0).totalGameTime, played);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(match.player(i).getWorld(), nullptr);
        EXPECT_EQ(match.player(i).getSprite(), nullptr);
        EXPECT_EQ(match.player(i).getGunSprite(), nullptr);
    }
}

TEST(RoundTest, WhatTheModePreparedForARoundGoesWithTheRound)
{
    // Outlives the match in the block below, because the last state still writes its counts while
    // the match is destroyed.
    RoundStates states;
    WatchedDeathMatch mode(states);
    {
        MatchFixture match(2);
        const std::string arena = match.addLevel("arena", ARENA);
        // Expects both fighters to report to the same listener; nullptr means to nobody.
        const auto listenedTo = [&](const PlayerEventListener* listener) {
            for (std::size_t i = 0; i < 2; ++i) {
                EXPECT_EQ(match.player(i).getEventListener(), listener) << "fighter " << i + 1;
            }
        };
        match.start(mode, {arena});
        EXPECT_EQ(states.made, 1);
        listenedTo(&match.roundState().getListener());
        match.step();
        EXPECT_EQ(states.judged, &match.roundState());

        // The next round: the last one's state is gone, nobody left pointing at it.
        match.press(Key::F1, Key::MOD_LSHIFT);
        EXPECT_EQ(states.made, 2);
        EXPECT_EQ(states.gone, 1);
        listenedTo(&match.roundState().getListener());
        match.step();
        EXPECT_EQ(states.judged, &match.roundState());

        // Leaving the match ends the round: the fighters stop reporting to it
        // although it stays on, should the match be resumed.
        match.getGame().beforeClose(nullptr);
        listenedTo(nullptr);
        EXPECT_EQ(states.gone, 1);

        // The next match lets it go before its first round.
        match.newMatch();
        match.start(mode, {arena});
        EXPECT_EQ(states.made, 3);
        EXPECT_EQ(states.gone, 2);
        listenedTo(&match.roundState().getListener());
    }
    // A game dropped mid-round takes its round's state with it.
    EXPECT_EQ(states.gone, 3);
    // Summed over all three states: both fighters had let go of each one before it was destroyed.
    EXPECT_EQ(states.stillListening, 0);
}

namespace {

// A shaft for each of three fighters, walled off from one another: nobody can
// reach or hurt anybody, and no pick-up fits beside them.
const std::vector<std::string> SHAFTS = {
    "#######", "#.#.#.#", "#.#.#.#", "#.#.#.#", "#######",
};

// The longest a round may last: sudden death at the latest after the
// round's time, the water a row at a time up to the top, then the grace of
// the flooded level; a second more for the steps in between.
float longestRound(const GameSettings& settings, std::int32_t levelHeight)
{
    // The round's own time is the upper bound, since a calm can only bring sudden death earlier. A
    // round time of 60 seconds and 5 rows give 60 + 5 intervals + the grace + 1.
    return static_cast<float>(settings.getSuddenDeathTime()) +
           MatchTuning::WATER_RAISE_INTERVAL * static_cast<float>(levelHeight) + MatchTuning::FLOODED_GRACE +
           1.0f;
}

bool told(MatchFixture& match, std::size_t index, const std::string& text)
{
    const std::vector<std::string> messages = match.messagesOf(index);
    // The text has to equal a whole message, not just occur in one.
    return std::find(messages.begin(), messages.end(), text) != messages.end();
}

} // namespace

TEST(RoundTest, FightersWhoNeverMeetGetSuddenDeathInBoundedTime)
{
    struct Case
    {
        const char* name;
        std::int32_t roundSeconds;
        std::int32_t calmSeconds;
        // When the first fighter is hurt a little, in seconds of the round.
        std::vector<float> hurts;
        // The earlier of the round's time and the last hurt plus the calm, counted from 0 if
        // nobody is hurt. A hurt at 10 gives 10 + 25 = 35, well before 180. With the last hurt at
        // 40 the calm would end at 65, so the round's 60 come first.
        float suddenDeathAt;
    };
    const Case cases[] = {
        {"nobody is ever hurt", 150, 60, {}, 60.0f},
        {"a hurt starts the calm anew", 180, 25, {10.0f}, 35.0f},
        {"the round's time comes first", 60, 25, {20.0f, 40.0f}, 60.0f},
    };
    MatchFixture match(3);
    DeathMatch mode;
    const std::string shafts = match.addLevel("shafts", SHAFTS);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        match.newMatch();
        match.settings.setSuddenDeathTimes(c.roundSeconds, c.calmSeconds);
        match.start(mode, {shafts});
        int steps = 0;
        std::size_t hurt = 0;
        // The limit of 18000 steps ends the loop if sudden death never comes, and the checks below
        // then fail instead of the test hanging.
        while (!match.round().isSuddenDeath() && steps < 200 * STEPS_PER_SECOND) {
            // hurt is the index of the next hit due. The comparison is for equality, so the times
            // have to be in ascending order; a time of 10 is met once 900 steps are done.
            if (hurt < c.hurts.size() && steps == static_cast<int>(c.hurts[hurt] * STEPS_PER_SECOND)) {
                ASSERT_TRUE(match.player(0).isAlive());
                match.player(0).hit(5.0f);
                ++hurt;
            }
            match.step();
            ++steps;
        }
        EXPECT_NEAR(static_cast<float>(steps) / STEPS_PER_SECOND, c.suddenDeathAt, 0.05f);
        ASSERT_TRUE(match.round().isSuddenDeath());
        EXPECT_FALSE(match.round().isRoundOver());
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_TRUE(told(match, i, "Sudden death - the water rises!")) << "fighter " << i + 1;
        }
        // The rising water decides it.
        const float left = longestRound(match.settings, static_cast<std::int32_t>(SHAFTS.size())) -
                           static_cast<float>(steps) / STEPS_PER_SECOND;
        // The time already played is taken off, so left counts from the start of sudden death.
        EXPECT_TRUE(match.runUntilDecided(left));
        // A tighter bound than left: in the first case left still grants more than 150 - 60 = 90
        // seconds, while the water gets 30.
        EXPECT_LT(match.round().getPlayTime(), c.suddenDeathAt + 30.0f);
    }
}

TEST(RoundTest, AFloodedRoundThatNobodyCanLoseIsCalledOff)
{
    MatchFixture match(3);
    match.settings.setSuddenDeathTimes(20, 10);
    DeathMatch mode;
    match.start(mode, {match.addLevel("shafts", SHAFTS)});
    for (std::size_t i = 0; i < 3; ++i) {
        // 1000 seconds outlast the round, so the water kills nobody and the round has to end some
        // other way.
        match.player(i).setBonus(BonusType::INVULNERABILITY, 1000.0f);
    }
    const Level& level = match.round().getWorld().getLevel();
    // Height - 1 is the top row, so the level is flooded completely.
    ASSERT_TRUE(match.runUntil([&level] { return level.getWaterLevel() == level.getHeight() - 1; }, 60.0f));
    const float flooded = match.round().getPlayTime();

    // No death decides this round; the grace runs from the moment the top row became water.
    ASSERT_TRUE(match.runUntilDecided(longestRound(match.settings, level.getHeight())));
    EXPECT_NEAR(match.round().getPlayTime(), flooded + MatchTuning::FLOODED_GRACE, 0.05f);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(match.player(i).isAlive());
        EXPECT_TRUE(told(match, i, "Time is up - no winner"));
        // Being alive at the end is not enough for a win.
        EXPECT_EQ(match.person(i).wins, 0);
    }
}
