/*
 * Plays rounds of the deathmatch, team and predator modes and checks who wins, who is told and
 * when sudden death comes. Most judgement tests are tables: play starts a match, kills the listed
 * fighters, advances a single step and compares the round's flags, messages and wins. Matches
 * hands out a fixture for the number of fighters a case needs and keeps no more than one alive.
 * Other tests look at what a mode prepares for a round, such as the predator it draws and the
 * listener its fighters report to, and at the number of teams it deals.
 */
#include "match/Round.h"
#include "match/modes/DeathMatch.h"
#include "match/modes/Predator.h"
#include "match/modes/TeamDeathMatch.h"
#include "people/Person.h"
#include "platform/Key.h"
#include "support/MatchFixture.h"
#include "world/GameSettings.h"
#include "world/Player.h"
#include "world/PlayerEventListener.h"
#include "world/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::MatchFixture;

namespace {

const std::vector<std::string> ARENA = {
    "##################", "#................#", "#................#",
    "#................#", "##################",
};

// One case of a round's judgement: who dies before the step, and what the
// step then shows.
struct Case
{
    const char* name;
    std::size_t fighters;
    // Indices from 0, whereas the messages number fighters from 1: if index 0 dies in a match of
    // two, fighter 2 is the winner.
    std::vector<std::size_t> killed;
    // Expected to bring sudden death from the first step, even with nobody dead.
    bool quickLiquid;
    bool over;
    bool suddenDeath;
    // Every message of the step, as "name: text".
    std::vector<std::string> messages;
    // Wins per fighter afterwards.
    std::vector<std::int32_t> wins;
};

// One fixture for the cases in a row with the same number of fighters (only
// one fixture may live at a time: each is the working directory and loads
// the shared kinds).
class Matches
{
public:
    // The reference holds until a call with another number of fighters, which destroys the fixture
    // behind it.
    MatchFixture& of(std::size_t fighters)
    {
        if (match == nullptr || match->fighters() != fighters) {
            // Has to come before the new fixture is built: the assignment alone would construct
            // the second one while the first still lives.
            match.reset();
            match = std::make_unique<MatchFixture>(fighters);
        }
        // A reused fixture must not carry wins over: after a case that ends in {0, 1} the next one
        // expects {0, 0}.
        match->newMatch();
        return *match;
    }

private:
    std::unique_ptr<MatchFixture> match;
};

// Plays the case: a new match of the mode, the deaths, one step.
void play(const Case& c, GameMode& mode, MatchFixture& match)
{
    match.settings.setQuickLiquid(c.quickLiquid);
    match.start(mode, {match.addLevel("arena", ARENA)});
    // All deaths come before the one step, so the mode judges them together. That is how two
    // fighters die at once and nobody wins.
    for (std::size_t index : c.killed) {
        match.kill(index);
    }
    match.step();
    EXPECT_EQ(match.round().isRoundOver(), c.over);
    EXPECT_EQ(match.round().isSuddenDeath(), c.suddenDeath);
    // A copy, since messages are taken out of it below; the last round listed is the one just
    // played.
    std::vector<std::string> messages = match.getRounds().back().messages;
    // Deaths by the environment tell the dead so; the judgement is the rest.
    messages.erase(
        std::remove_if(messages.begin(), messages.end(),
                       [](const std::string& m) { return m.find("You are dead") != std::string::npos; }),
        messages.end());
    EXPECT_EQ(messages, c.messages);
    std::vector<std::int32_t> wins;
    for (std::size_t i = 0; i < c.fighters; ++i) {
        wins.push_back(match.person(i).wins);
    }
    // Comparing whole vectors also catches a win given to the wrong fighter.
    EXPECT_EQ(wins, c.wins);
}

} // namespace

TEST(GameModeRulesTest, DeathmatchIsWonByTheLastOneStanding)
{
    // Two living fighters are the normal start of a match of two, but in a match of three they are
    // what is left after a death and bring sudden death.
    const Case cases[] = {
        {"two fight on", 2, {}, false, false, false, {}, {0, 0}},
        {"the survivor of two wins", 2, {0}, false, true, false, {"fighter 2: You have won!"}, {0, 1}},
        {"both die in the same step",
         2,
         {0, 1},
         false,
         true,
         false,
         {"fighter 1: End of round - no winner", "fighter 2: End of round - no winner"},
         {0, 0}},
        {"three fight on", 3, {}, false, false, false, {}, {0, 0, 0}},
        {"two of three left: sudden death", 3, {1}, false, false, true, {}, {0, 0, 0}},
        {"quick liquid from the start", 2, {}, true, false, true, {}, {0, 0}},
        {"a lone fighter wins at once", 1, {}, false, true, false, {"fighter 1: You have won!"}, {1}},
    };
    Matches matches;
    DeathMatch mode;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play(c, mode, matches.of(c.fighters));
    }
}

TEST(GameModeRulesTest, TeamsWinTogetherButOnlyTheLivingCountAWin)
{
    // Five fighters in two teams: 0, 2, 4 Alpha; 1, 3 Bravo.
    const Case cases[] = {
        {"both teams stand", 5, {}, false, false, false, {}, {0, 0, 0, 0, 0}},
        {"Bravo down to one: sudden death", 5, {1}, false, false, true, {}, {0, 0, 0, 0, 0}},
        {"Alpha wins, its dead member is told but gets no win",
         5,
         {1, 3, 2},
         false,
         true,
         true,
         {"fighter 1: Team Alpha won!", "fighter 3: Team Alpha won!", "fighter 5: Team Alpha won!"},
         {1, 0, 0, 0, 1}},
        {"everybody dead",
         5,
         {0, 1, 2, 3, 4},
         false,
         true,
         true,
         {"fighter 1: End of round - no winner", "fighter 2: End of round - no winner",
          "fighter 3: End of round - no winner", "fighter 4: End of round - no winner",
          "fighter 5: End of round - no winner"},
         {0, 0, 0, 0, 0}},
        {"quick liquid", 5, {}, true, false, true, {}, {0, 0, 0, 0, 0}},
    };
    MatchFixture match(5);
    // Fighters are dealt by index modulo the number of teams, so killing 1 and 3 wipes out Bravo.
    TeamDeathMatch mode(2, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One fixture serves all cases, as each has five fighters. The new match that Matches
        // would start is therefore started here.
        match.newMatch();
        play(c, mode, match);
    }
}

TEST(GameModeRulesTest, EmptyTeamsNeitherWinNorBringSuddenDeath)
{
    // Four teams, three fighters: Delta has nobody.
    const Case cases[] = {
        {"three teams of one stand", 3, {}, false, false, true, {}, {0, 0, 0}},
        {"the last team with fighters wins",
         3,
         {0, 1},
         false,
         true,
         true,
         {"fighter 3: Team Charlie won!"},
         {0, 0, 1}},
        {"a lone fighter's team wins at once", 1, {}, false, true, true, {"fighter 1: Team Alpha won!"}, {1}},
    };
    Matches matches;
    // Three fighters fill the teams with 1, 1, 1 and 0. Once 0 and 1 are dead, Charlie is the only
    // team standing, and the empty Delta must not count as an opponent.
    TeamDeathMatch mode(4, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play(c, mode, matches.of(c.fighters));
    }
    // Four fighters: alone in each of four teams, or in two pairs.
    TeamDeathMatch twoTeams(2, false);
    // Four teams of one are in sudden death from the first step, whereas two teams of two are not.
    play({"four teams of one", 4, {}, false, false, true, {}, {0, 0, 0, 0}}, mode, matches.of(4));
    play({"two pairs", 4, {}, false, false, false, {}, {0, 0, 0, 0}}, twoTeams, matches.of(4));
}

TEST(GameModeRulesTest, PredatorRoundsEndWithThePredatorOrTheLastMarine)
{
    // The predator is drawn at random, so a case names roles instead of fighter indices.
    struct RoleCase
    {
        const char* name;
        bool killPredator;
        // Marines killed, counted in player order.
        std::size_t marinesKilled;
        bool over;
        // Null if nobody may read a result yet.
        const char* message;
        // The predator's wins, and the wins of each living marine.
        std::int32_t predatorWins;
        std::int32_t livingMarineWins;
    };
    const RoleCase cases[] = {
        {"everybody stands", false, 0, false, nullptr, 0, 0},
        {"the predator dies with two marines", true, 2, true, "Marines won!", 0, 1},
        {"the predator dies alone", true, 0, true, "Marines won!", 0, 1},
        {"the predator outlives every marine", false, 4, true, "Predator won!", 1, 0},
        {"one marine still fights", false, 3, false, nullptr, 0, 0},
        {"nobody is left", true, 4, true, "End of round - no winner", 0, 0},
    };
    MatchFixture match(5);
    Predator mode;
    for (const RoleCase& c : cases) {
        SCOPED_TRACE(c.name);
        match.newMatch();
        match.start(mode, {match.addLevel("arena", ARENA)});
        // Asked for only after the start, because the draw belongs to the round.
        const Player* predator = match.roundState<PredatorRound>().getPredator();
        ASSERT_NE(predator, nullptr);
        std::size_t marinesKilled = 0;
        for (std::size_t i = 0; i < 5; ++i) {
            const bool isPredator = &match.player(i) == predator;
            // Only the chosen branch is evaluated, so marinesKilled counts marines and skips the
            // predator. With the predator at index 2 and two marines to kill, 0 and 1 die, 2
            // follows killPredator, and 3 and 4 live.
            if (isPredator ? c.killPredator : marinesKilled++ < c.marinesKilled) {
                match.kill(i);
            }
        }
        match.step();
        EXPECT_EQ(match.round().isRoundOver(), c.over);
        for (std::size_t i = 0; i < 5; ++i) {
            const Player& player = match.player(i);
            const std::vector<std::string> told = match.messagesOf(i);
            const bool isPredator = &player == predator;
            const bool toldResult =
                c.message != nullptr && std::find(told.begin(), told.end(), c.message) != told.end();
            // Only the winners read the result, but everybody reads a round without a winner.
            const bool winner =
                isPredator ? c.predatorWins > 0 : (player.isAlive() && c.livingMarineWins > 0);
            const bool noWinner =
                c.message != nullptr && std::string(c.message) == "End of round - no winner";
            // A dead marine is not told of his side's win, unlike a dead member of a winning team.
            EXPECT_EQ(toldResult, winner || noWinner) << "fighter " << i + 1;
            EXPECT_EQ(match.person(i).wins,
                      isPredator ? c.predatorWins : (player.isAlive() ? c.livingMarineWins : 0))
                << "fighter " << i + 1;
        }
    }
}

TEST(GameModeRulesTest, ThePredatorIsDrawnAtRandomNearlyInvisibleAndTheMarinesGetMoreAmmunition)
{
    std::vector<int> chosen(3, 0);
    MatchFixture match(3);
    // A range of a single value fixes the ammunition, so the shares can be checked exactly: 15 for
    // the predator and 25 for a marine.
    match.settings.setAmmoRange({15, 15});
    Predator mode;
    match.start(mode, {match.addLevel("arena", ARENA)});
    for (int round = 0; round < 30; ++round) {
        for (std::size_t i = 0; i < 3; ++i) {
            Player& player = match.player(i);
            const bool isPredator = &player == match.roundState<PredatorRound>().getPredator();
            // One fighter is counted per round, so the three counts add up to 30.
            chosen[i] += isPredator ? 1 : 0;
            EXPECT_FLOAT_EQ(player.getAlpha(), isPredator ? 0.1f : 1.0f);
            ASSERT_NE(player.getSprite(), nullptr);
            EXPECT_FLOAT_EQ(player.getSprite()->getAlpha(), isPredator ? 0.1f : 1.0f);
            // The gun stays opaque even for the predator; only the body fades.
            EXPECT_FLOAT_EQ(player.getGunSprite()->getAlpha(), 1.0f);
            EXPECT_EQ(player.getAmmo(), isPredator ? 15 : 25);
            EXPECT_EQ(player.getBulletsIndicator().isVisible(), true);
        }
        // The next round draws again, and the last predator is drawn opaque.
        match.press(Key::F1, Key::MOD_LSHIFT);
    }
    // An even draw gives about 10 each. Asking for more than 3 leaves wide room for chance, yet
    // catches a fighter who is hardly ever drawn.
    for (int count : chosen) {
        EXPECT_GT(count, 3);
    }
}

TEST(GameModeRulesTest, EveryRoundGetsAFreshListenerOfItsMode)
{
    // The fighters shoot at each other until one is hurt: the round's
    // listener then holds records, and the next round's must start without.
    MatchFixture match(3);
    // Plenty of shots, so that nobody runs out before the first hit.
    match.settings.setAmmoRange({500, 500});
    match.useOnlyWeapon("laser");
    match.setPilot(MatchFixture::fighter());
    std::vector<std::unique_ptr<GameMode>> modes = GameMode::createOffered();
    const std::string arena = match.addLevel("arena", ARENA);
    for (const std::unique_ptr<GameMode>& mode : modes) {
        SCOPED_TRACE(mode->getName());
        match.newMatch();
        match.start(*mode, {arena});
        // Belongs to the first round's state, so neither it nor someoneHurt may be used once the
        // next round has begun.
        const PlayerEventListener& first = match.roundState().getListener();
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(match.player(i).getEventListener(), &first);
        }
        const auto someoneHurt = [&] {
            for (std::size_t i = 0; i < 3; ++i) {
                if (!first.getAssistances(match.player(i)).empty()) {
                    return true;
                }
            }
            return false;
        };
        // Without a hit in the first round, the empty records of the second would prove nothing.
        ASSERT_TRUE(match.runUntil(someoneHurt, 60.0f));
        match.press(Key::F1, Key::MOD_LSHIFT);
        // A new listener may land at the address of the old one, so its freshness shows in the
        // empty records and not in a different address.
        const PlayerEventListener& second = match.roundState().getListener();
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(match.player(i).getEventListener(), &second);
            EXPECT_TRUE(second.getAssistances(match.player(i)).empty()) << "fighter " << i + 1;
        }
        // The cast gives null for any other type of listener; a plain deathmatch is expected to
        // give null here and for teams.
        const bool predator = dynamic_cast<const PredatorPlayerEventListener*>(&second) != nullptr;
        const bool teams = dynamic_cast<const TeamDeathMatchPlayerEventListener*>(&second) != nullptr;
        // Has to hold in both directions: a predator listener in the predator mode, and none in
        // the others.
        EXPECT_EQ(predator, dynamic_cast<const Predator*>(mode.get()) != nullptr);
        EXPECT_EQ(teams, dynamic_cast<const TeamDeathMatch*>(mode.get()) != nullptr);
    }
}

TEST(GameModeRulesTest, OnlyTeamModesDealThePlayersIntoTeams)
{
    std::vector<std::int32_t> counts;
    // The returned vector lives until the loop ends, so the modes need not be stored.
    for (const std::unique_ptr<GameMode>& mode : GameMode::createOffered()) {
        counts.push_back(mode->getTeamsCount());
    }
    // Two modes without teams come first, then two each with 2, 3 and 4 teams. The order of the
    // offer is checked as well.
    EXPECT_EQ(counts, (std::vector<std::int32_t>{0, 0, 2, 2, 3, 3, 4, 4}));
    // More teams than colours, or none, are kept to what can be dealt.
    EXPECT_EQ(TeamDeathMatch(7, false).getTeamsCount(), 4);
    EXPECT_EQ(TeamDeathMatch(0, false).getTeamsCount(), 1);
}
