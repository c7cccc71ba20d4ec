/*
 * Plays whole matches on tiny levels through a MatchFixture, which stands in for the main loop by
 * stepping, pressing keys and closing the game screen. The tests follow a match from its start
 * through level selection and the end of its rounds to leaving and resuming it. What happened is
 * read from the log, the save count and the figures kept on each person. Level order shows only in
 * the log, so those tests depend on its exact wording.
 */
#include "match/Game.h"
#include "match/Round.h"
#include "match/modes/DeathMatch.h"
#include "match/modes/TeamDeathMatch.h"
#include "people/Person.h"
#include "platform/Key.h"
#include "support/MatchFixture.h"
#include "world/GameSettings.h"
#include "world/Player.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::MatchFixture;

namespace {

const std::vector<std::string> ARENA = {
    "##########",
    "#........#",
    "#........#",
    "##########",
};

// The levels the log says were loaded, with their mirror flags, in order.
std::vector<std::pair<std::string, bool>> loadedLevels(const std::string& log)
{
    std::vector<std::pair<std::string, bool>> levels;
    // A log text "===Loading level X===" followed by "...Parameters: mirror: true" on the next
    // line gives the pair X and true. The name ends where the second marker begins, so the two
    // lines must stay next to each other.
    const std::string loading = "===Loading level ";
    const std::string mirror = "===\n...Parameters: mirror: ";
    for (std::size_t at = log.find(loading); at != std::string::npos; at = log.find(loading, at + 1)) {
        const std::size_t name = at + loading.size();
        const std::size_t end = log.find(mirror, name);
        // Four characters are enough to tell true from false.
        levels.emplace_back(log.substr(name, end - name), log.compare(end + mirror.size(), 4, "true") == 0);
    }
    return levels;
}

// Decides the current round and goes on to the next with F1.
void nextRound(MatchFixture& match)
{
    // With two fighters one death decides the round. The step lets the game take it in before F1
    // asks for the next round.
    match.kill(0);
    match.step();
    match.press(Key::F1);
}

} // namespace

TEST(GameTest, StartingAMatchMakesAFighterPerPerson)
{
    MatchFixture match(3);
    match.settings.setMaxRounds(4);
    match.settings.setScreenZoom(20);
    DeathMatch mode;
    match.start(mode, {match.addLevel("arena", ARENA)});
    const std::string log = match.log();
    // One unbroken piece of text, so it also fixes the order in which the fighters are made.
    EXPECT_NE(
        log.find("\n=== Starting new game ===\n...Rounds: 4\n...Generating player for person: fighter 1\n"
                 "...Generating player for person: fighter 2\n...Generating player for person: fighter 3\n"),
        std::string::npos);
    // Asserted, not expected, as the loop below indexes three players.
    ASSERT_EQ(match.getGame().getPlayers().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // Addresses are compared: the player must refer to the very person of the match, not to a
        // copy.
        EXPECT_EQ(&match.player(i).getPerson(), &match.person(i));
        EXPECT_EQ(match.player(i).getWorld(), &match.round().getWorld());
        EXPECT_EQ(match.person(i).games, 1);
    }
    EXPECT_EQ(&match.getGame().getMode(), &mode);
    // The counter has already counted the round being played, while the round's own number starts
    // from zero.
    EXPECT_EQ(match.getGame().getRoundCounter(), 1);
    EXPECT_EQ(match.round().getRoundNumber(), 0);
    EXPECT_EQ(match.settings.getScreenZoom(), 20);
}

TEST(GameTest, ShuffleModePlaysTheShuffledLevelsInTurn)
{
    MatchFixture match(2);
    match.settings.setLevelSelectionMode(LevelSelectionMode::Shuffle);
    DeathMatch mode;
    const std::vector<std::string> levels = {match.addLevel("a", ARENA), match.addLevel("b", ARENA),
                                             match.addLevel("c", ARENA), match.addLevel("d", ARENA)};
    match.start(mode, levels);
    // Starting the match loads the first level and the loop adds eleven, which makes twelve, or
    // three passes over four levels.
    for (int round = 1; round < 12; ++round) {
        nextRound(match);
    }
    const auto loaded = loadedLevels(match.log());
    ASSERT_EQ(loaded.size(), 12u);
    // A set drops duplicates, so it can equal the four levels only if the first four rounds were
    // all different.
    const std::set<std::string> first = {loaded[0].first, loaded[1].first, loaded[2].first, loaded[3].first};
    EXPECT_EQ(first, std::set<std::string>(levels.begin(), levels.end()));
    int mirrored = 0;
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        // The shuffled order is kept for later passes: round 4 must play the level of round 0,
        // round 5 that of round 1.
        EXPECT_EQ(loaded[i].first, loaded[i % 4].first) << "round " << i;
        mirrored += loaded[i].second ? 1 : 0;
    }
    // Each round is mirrored with a chance of one half.
    EXPECT_GT(mirrored, 0);
    // Twelve fair draws would all come out alike only twice in 4096.
    EXPECT_LT(mirrored, 12);
}

TEST(GameTest, RandomModeDrawsEveryRoundAfresh)
{
    // No selection mode is set, so the test rests on the one the fixture's settings begin with.
    MatchFixture match(2);
    DeathMatch mode;
    const std::vector<std::string> levels = {match.addLevel("a", ARENA), match.addLevel("b", ARENA),
                                             match.addLevel("c", ARENA)};
    match.start(mode, levels);
    for (int round = 1; round < 30; ++round) {
        nextRound(match);
    }
    const auto loaded = loadedLevels(match.log());
    ASSERT_EQ(loaded.size(), 30u);
    std::set<std::string> seen;
    int repeated = 0;
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        seen.insert(loaded[i].first);
        // Counts rounds on the same level as the one before; the first has none before it. Three
        // levels played in turn would never repeat like this, while free draws should do so in
        // about a third of the 29 pairs.
        repeated += i > 0 && loaded[i].first == loaded[i - 1].first ? 1 : 0;
    }
    EXPECT_EQ(seen, std::set<std::string>(levels.begin(), levels.end()));
    EXPECT_GT(repeated, 0);
}

TEST(GameTest, EveryEndedRoundIsSavedOnce)
{
    MatchFixture match(2);
    DeathMatch mode;
    match.start(mode, {match.addLevel("arena", ARENA)});
    EXPECT_EQ(match.getSaves(), 0);
    // Two rounds are ended here and the third stays open, hence two saves.
    nextRound(match);
    nextRound(match);
    EXPECT_EQ(match.getSaves(), 2);
    // A round ends when a new one begins or the game screen goes.
    match.runFor(2.0f);
    // Closing the screen ends the open round and saves it. The second call below finds it ended
    // and must not save again.
    match.getGame().beforeClose(nullptr);
    EXPECT_EQ(match.getSaves(), 3);
    EXPECT_TRUE(match.round().isEnded());
    match.getGame().beforeClose(nullptr);
    EXPECT_EQ(match.getSaves(), 3);
    EXPECT_EQ(match.person(0).games, 3);
    // The first two rounds were decided after a single step, so the two seconds come from the
    // third.
    EXPECT_EQ(match.person(0).totalGameTime, 2);
}

TEST(GameTest, AResumedMatchGoesOnWithoutEndingTheLeftRoundAgain)
{
    MatchFixture match(2);
    match.settings.setMaxRounds(3);
    DeathMatch mode;
    const std::string arena = match.addLevel("arena", ARENA);
    match.start(mode, {arena});
    nextRound(match);
    match.runFor(3.0f);
    // Shift Escape: back to the menu, which keeps the round counter.
    match.press(Key::ESCAPE, Key::MOD_LSHIFT);
    ASSERT_TRUE(match.getGame().isClosed());
    match.getGame().beforeClose(nullptr);
    EXPECT_EQ(match.getSaves(), 2);
    const std::int32_t played = match.person(0).totalGameTime;
    EXPECT_EQ(played, 3);

    // Time goes on after the screen was left; neither it nor the new start may add to the left
    // round's time or save it again.
    match.runFor(5.0f);
    match.start(mode, {arena});
    EXPECT_EQ(match.getSaves(), 2);
    EXPECT_EQ(match.person(0).totalGameTime, played);
    // Counted from zero, so number 2 is the third and last of three rounds: the match went on
    // where it stopped.
    EXPECT_EQ(match.round().getRoundNumber(), 2);
    EXPECT_TRUE(match.round().isLast());
    EXPECT_FALSE(match.round().isEnded());

    // A limit lowered below the rounds played ends the match all the same.
    match.settings.setMaxRounds(2);
    // Number 2 now lies past the last number a limit of two allows, which is 1, so a test for
    // equality would miss it.
    EXPECT_TRUE(match.round().isLast());
}

TEST(GameTest, ALevelThatCannotBeLoadedGivesWayToAnother)
{
    MatchFixture match(2);
    // Shuffle goes through the whole list, so each bad level is sure to come up; free draws might
    // pass one by.
    match.settings.setLevelSelectionMode(LevelSelectionMode::Shuffle);
    DeathMatch mode;
    // Three ways to fail: a file that is not there, JSON cut short, and well-formed JSON with a
    // block number that must be refused.
    const std::vector<std::string> levels = {
        "levels/missing.json", match.writeFile("levels/broken.json", "{\"width\": 4, \"height\": "),
        match.writeFile("levels/unknown.json",
                        "{\"width\": 2, \"height\": 1, \"blocks\": [1, 60000], \"elevators\": []}"),
        match.addLevel("good", ARENA)};
    match.start(mode, levels);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NE(match.getGame().getRound(), nullptr);
        // Rises by one for each round played, however many bad levels were passed over on the way.
        EXPECT_EQ(match.getGame().getRoundCounter(), round + 1);
        EXPECT_FALSE(match.getGame().isClosed());
        match.runFor(0.5f);
        nextRound(match);
    }
    const std::string log = match.log();
    for (const char* bad : {"levels/missing.json", "levels/broken.json", "levels/unknown.json"}) {
        EXPECT_NE(log.find(std::string("...Level ") + bad + " cannot be played: "), std::string::npos) << bad;
    }
}

TEST(GameTest, AMatchWithoutAPlayableLevelGoesBackToTheMenu)
{
    MatchFixture match(2);
    DeathMatch mode;
    struct Case
    {
        const char* name;
        std::vector<std::string> levels;
        const char* message;
    };
    // An empty list and a list used up without success are told apart by their messages.
    const Case cases[] = {
        {"no level", {}, "No level to play"},
        {"only bad levels",
         {"levels/missing.json", match.writeFile("levels/broken.json", "[1, 2")},
         "None of the levels of this match can be played"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases and the good match at the end share one game, so a start must also work after
        // one that failed.
        match.start(mode, c.levels);
        EXPECT_TRUE(match.getGame().isClosed());
        EXPECT_EQ(match.getGame().getLeaveMessage(), c.message);
        EXPECT_NE(match.log().find(std::string(c.message) + ": back to the menu"), std::string::npos);
        // With no round, the steps, keys, drawing and closing below must all do without one.
        EXPECT_EQ(match.getGame().getRound(), nullptr);
        // The screen stays harmless until the main loop takes it away.
        match.step(10);
        match.press('a');
        match.press(Key::F1, Key::MOD_LSHIFT);
        match.render();
        match.getGame().beforeClose(nullptr);
    }
    // The next match that can be played is played.
    match.start(mode, {match.addLevel("arena", ARENA)});
    // A successful start must also clear the message left by the failed one.
    EXPECT_EQ(match.getGame().getLeaveMessage(), "");
    ASSERT_NE(match.getGame().getRound(), nullptr);
}
