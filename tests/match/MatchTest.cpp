/*
 * Lets rounds run to their end through MatchFixture and checks that the messages, the persons'
 * counts and the state of the players agree. A test sets ammunition and weapons first, starts the
 * match with a mode and levels, and only then hands out pilots. The fixture steps the game and
 * keeps a record of each round, from which the helpers below read the messages. Wins, shots and
 * deaths are totals of the person, so the expected numbers hold only for a match counted from its
 * beginning.
 */
#include "match/Game.h"
#include "match/Round.h"
#include "match/modes/DeathMatch.h"
#include "match/modes/Predator.h"
#include "match/modes/TeamDeathMatch.h"
#include "people/Person.h"
#include "support/MatchFixture.h"
#include "world/Player.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::MatchFixture;

namespace {

// Seven rows of 20 characters, closed all round. The block in the fourth row stands off centre,
// with five free places on its left and seven on its right.
const std::vector<std::string> ARENA = {
    "####################", "#..................#", "#..................#", "#.....######.......#",
    "#..................#", "#..................#", "####################",
};

// The whole text has to match, so callers put the name and the colon in front; part of a message
// does not count.
bool told(const MatchFixture::RoundRecord& record, const std::string& message)
{
    for (const std::string& text : record.messages) {
        if (text == message) {
            return true;
        }
    }
    return false;
}

// Whoever read a result that names him a winner got exactly one win; nobody else got one.
void expectWinsAsAnnounced(MatchFixture& match, const std::vector<std::string>& winnerTexts)
{
    // Needs at least one recorded round, and takes the last. As wins are totals compared with 1 or
    // 0, this fits only the first round of a match.
    const MatchFixture::RoundRecord& record = match.getRounds().back();
    int winners = 0;
    for (std::size_t i = 0; i < match.fighters(); ++i) {
        bool announced = false;
        for (const std::string& text : winnerTexts) {
            announced = announced || told(record, match.person(i).name + ": " + text);
        }
        // Having read the text is not enough: a fallen fighter who was told that Team Alpha won is
        // expected to have no win.
        const bool credited = announced && match.player(i).isAlive();
        winners += credited ? 1 : 0;
        EXPECT_EQ(match.person(i).wins, credited ? 1 : 0) << match.person(i).name;
    }
    // Person 0 stands for all here. The comparison works both ways: without a credited winner he
    // must have read this line, and with one he must not.
    const bool nobody = told(record, match.person(0).name + ": End of round - no winner");
    EXPECT_EQ(winners == 0, nobody);
}

} // namespace

TEST(MatchTest, EveryModeIsFoughtOutByScriptedFighters)
{
    struct Case
    {
        const char* name;
        std::size_t fighters;
        // A factory, because the table is built before the loop and each case gets a mode of its
        // own just before its match.
        std::function<std::unique_ptr<GameMode>()> mode;
        // Whom fighter self shoots at; empty: everybody.
        std::function<bool(std::size_t self, std::size_t other, const GameMode& mode, MatchFixture& match)>
            target;
        std::vector<std::string> winnerTexts;
    };
    const Case cases[] = {
        {"deathmatch", 3, [] { return std::make_unique<DeathMatch>(); }, {}, {"You have won!"}},
        {"predator",
         3,
         [] { return std::make_unique<Predator>(); },
         [](std::size_t self, std::size_t other, const GameMode&, MatchFixture& match) {
             // Looked up at each question, from the state of the round being played. Two marines
             // never aim at each other, as one of the pair must be the predator.
             const Player* predator = match.roundState<PredatorRound>().getPredator();
             return &match.player(self) == predator || &match.player(other) == predator;
         },
         {"Marines won!", "Predator won!"}},
        {"two teams",
         4,
         [] { return std::make_unique<TeamDeathMatch>(2, false); },
         [](std::size_t self, std::size_t other, const GameMode&, MatchFixture&) {
             // Goes by the index alone: 0 and 2 fight 1 and 3.
             return self % 2 != other % 2;
         },
         {"Team Alpha won!", "Team Bravo won!"}},
        {"four teams for two",
         2,
         [] { return std::make_unique<TeamDeathMatch>(4, true); },
         {},
         {"Team Alpha won!", "Team Bravo won!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchFixture match(c.fighters);
        // With both ends equal the amount is fixed at 500, which leaves plenty for two minutes of
        // shooting.
        match.settings.setAmmoRange({500, 500});
        match.useOnlyWeapon("laser");
        const std::unique_ptr<GameMode> mode = c.mode();
        match.start(*mode, {match.addLevel("arena", ARENA)});
        if (c.target) {
            const GameMode& chosen = *mode;
            // The fixture asks with two indices only; the lambda adds the mode and the match by
            // reference, so it may be called only within this turn of the loop.
            match.setPilot(MatchFixture::fighter([&c, &chosen, &match](std::size_t self, std::size_t other) {
                return c.target(self, other, chosen, match);
            }));
        } else {
            match.setPilot(MatchFixture::fighter());
        }
        // An assertion that ends the test, since the check after it reads the record of a decided
        // round.
        ASSERT_TRUE(match.runUntilDecided(120.0f));
        expectWinsAsAnnounced(match, c.winnerTexts);
        std::int32_t shots = 0;
        std::int32_t deaths = 0;
        for (std::size_t i = 0; i < c.fighters; ++i) {
            shots += match.person(i).shots;
            deaths += match.person(i).deaths;
            EXPECT_EQ(match.person(i).deaths, match.player(i).isAlive() ? 0 : 1);
        }
        // Without shots and deaths the comparisons above could pass on a round in which nothing
        // happened.
        EXPECT_GT(shots, 0);
        EXPECT_GT(deaths, 0);
    }
}

TEST(MatchTest, RoundAfterRoundTheFightersMoveIntoTheNewWorld)
{
    MatchFixture match(3);
    match.settings.setAmmoRange({500, 500});
    // Five rounds carry the numbers 0 to 4, so the last turn of the loop below plays the one that
    // isLast() reports.
    match.settings.setMaxRounds(5);
    match.useOnlyWeapon("plasma");
    DeathMatch mode;
    match.start(mode, {match.addLevel("arena", ARENA), match.addLevel("other", ARENA)});
    match.setPilot(MatchFixture::fighter());
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(match.round().getRoundNumber(), round);
        for (std::size_t i = 0; i < 3; ++i) {
            // Compares addresses: a player left behind in the world of the round before would fail
            // here.
            EXPECT_EQ(match.player(i).getWorld(), &match.round().getWorld());
        }
        ASSERT_TRUE(match.runUntilDecided(120.0f));
        // The end phase, drawn as it runs.
        for (int frame = 0; frame < 7 * 90 && match.getGame().getRoundCounter() == round + 1; ++frame) {
            match.step();
            match.render();
        }
    }
    EXPECT_TRUE(match.round().isLast());
    EXPECT_TRUE(match.round().isOver());
    // Four changes between five rounds make four saves. The fifth is expected only when the game
    // is closed below.
    EXPECT_EQ(match.getSaves(), 4);
    ASSERT_EQ(match.getRounds().size(), 5u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(match.person(i).games, 5);
    }
    for (const MatchFixture::RoundRecord& record : match.getRounds()) {
        EXPECT_GE(record.decidedAfter, 0);
    }
    // No game takes over, so this closes the match for good, and the players must have left their
    // world.
    match.getGame().beforeClose(nullptr);
    EXPECT_EQ(match.getSaves(), 5);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(match.player(i).getWorld(), nullptr);
    }
}

TEST(MatchTest, WithoutWeaponsNobodyShootsAndTheRoundGoesOn)
{
    MatchFixture match(2);
    match.useOnlyWeapon("");
    DeathMatch mode;
    match.start(mode, {match.addLevel("arena", ARENA)});
    match.setPilot(MatchFixture::fighter());
    // Runs for a fixed time, because no decision is expected that could be waited for.
    match.runFor(10.0f);
    EXPECT_FALSE(match.round().isRoundOver());
    for (std::size_t i = 0; i < 2; ++i) {
        // A count of no shots could also come from a pilot who holds his fire, so the missing gun
        // is checked by itself.
        EXPECT_FALSE(match.player(i).hasFlag(Player::HAS_GUN));
        EXPECT_EQ(match.person(i).shots, 0);
    }
}

TEST(MatchTest, ALoneFighterWinsEveryRoundOfEveryMode)
{
    MatchFixture match(1);
    std::vector<std::unique_ptr<GameMode>> modes = GameMode::createOffered();
    const std::string arena = match.addLevel("arena", ARENA);
    for (const std::unique_ptr<GameMode>& mode : modes) {
        SCOPED_TRACE(mode->getName());
        // The fixture is shared by all modes; the counts have to start afresh, or the second mode
        // would find six wins instead of three.
        match.newMatch();
        match.start(*mode, {arena});
        // Each round is his in its first step; six seconds later the next begins.
        match.runFor(13.5f);
        // Decided at about 0, 6 and 12 seconds, three rounds are won by 13.5 seconds, and the
        // fourth is still well ahead.
        EXPECT_EQ(match.getGame().getRoundCounter(), 3);
        EXPECT_EQ(match.person(0).wins, 3);
    }
}
