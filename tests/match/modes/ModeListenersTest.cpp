/*
 * Checks how the predator and team listeners turn shots, kills and suicides into lost life,
 * personal statistics and messages. Most tests call the listener's event methods directly with
 * recorded shots, so no projectile has to fly; one goes through the player's own hit handling
 * instead. The six fighters share one world, and teamRules() gives them a new listener, full life
 * and cleared records before a case is played. The outcome is then read from the players, their
 * persons and the message queue. Fighter names count from one, so player(0) appears as "fighter 1"
 * in the messages.
 */
#include "match/modes/PredatorPlayerEventListener.h"
#include "match/modes/Team.h"
#include "match/modes/TeamDeathMatchPlayerEventListener.h"
#include "people/Person.h"
#include "support/FighterWorld.h"
#include "world/GameSettings.h"
#include "world/InfoMessageQueue.h"
#include "world/Player.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::FighterWorld;
using Korvo::Testing::RecordingShot;

namespace {

// The fighters stand three cells apart at x = 1, 4, 7, 10, 13 and 16, so the row must stay wider
// than 16 cells when the arena is edited.
const std::vector<std::string> ARENA = {
    "....................",
    "....................",
    "####################",
};

// Six fighters on the floor in three teams: 0 and 3 Alpha, 1 and 4 Bravo,
// 2 and 5 Charlie.
class ModeListenersTest : public ::testing::Test
{
protected:
    ModeListenersTest() : fighters(ARENA, 6)
    {
        for (std::size_t i = 0; i < 6; ++i) {
            fighters.start(i, 1.0f + 3.0f * static_cast<float>(i), 1.0f);
            // The map points at the shared Team::TEAMS entries, so members of one side hold the
            // same pointer. It is filled here because teamRules() hands it to each listener it
            // builds.
            teams[&player(i)] = &Team::TEAMS[i % 3];
        }
    }

    Player& player(std::size_t index) { return fighters.player(index); }
    Person& person(std::size_t index) { return fighters.person(index); }

    // A team listener becomes every fighter's, with fresh records.
    TeamDeathMatchPlayerEventListener& teamRules(bool friendlyFire, bool globalAssistances = false)
    {
        // Replacing the listener ends the previous one, so a reference returned by an earlier call
        // must not be used afterwards. The players still hold the old pointer until the loop below
        // gives them the new one.
        fighters.listener = std::make_unique<TeamDeathMatchPlayerEventListener>(
            fighters.getWorld().getMessageQueue(), fighters.settings, friendlyFire, teams, globalAssistances);
        for (std::size_t i = 0; i < 6; ++i) {
            player(i).setEventListener(fighters.listener.get());
            // Life stops at 100: a fighter left unhurt by one case still shows 70 after a hit of
            // 30 in the next. The refill is what lets the cases of a loop run in any order.
            player(i).addLife(100.0f, false);
            person(i).reset();
        }
        // Drops what earlier cases have queued, so that messagesOf() returns just the texts of the
        // case being played.
        fighters.getWorld().getMessageQueue().clear();
        return static_cast<TeamDeathMatchPlayerEventListener&>(*fighters.listener);
    }

    // Picks the queued messages addressed to this one fighter, in queue order. An empty result
    // means that he was told nothing, which several tests rely on.
    std::vector<std::string> messagesOf(std::size_t index)
    {
        std::vector<std::string> texts;
        for (const InfoMessageQueue::Message& message : fighters.getWorld().getMessageQueue().getMessages()) {
            if (message.player == &player(index)) {
                texts.push_back(message.text);
            }
        }
        return texts;
    }

    FighterWorld fighters;
    TeamDeathMatchPlayerEventListener::PlayerTeams teams;
};

} // namespace

TEST_F(ModeListenersTest, ThePredatorTakesThirtyPercentAndHisAttackersAreCreditedWithIt)
{
    // This listener is not installed on the players; the test calls it directly. Player 0 is the
    // predator.
    PredatorPlayerEventListener rules(fighters.getWorld().getMessageQueue(), fighters.settings, &player(0));
    RecordingShot atPredator(player(1));
    RecordingShot fromPredator(player(0));

    // Of 100 points the predator loses 100 * 0.3 = 30. The attacker's total damage and his
    // assistance record both hold these 30, not the 100 of the shot.
    EXPECT_TRUE(rules.onDamageByShot(player(0), player(1), 100.0f, atPredator, true));
    EXPECT_FLOAT_EQ(player(0).getLife(), 70.0f);
    EXPECT_EQ(person(1).totalDamage, 30);
    EXPECT_EQ(rules.getAssistances(player(0)).at(&player(1)).damage, 30);

    // In the other direction nothing is reduced: the predator's 40 points take the victim from 100
    // to 60.
    EXPECT_TRUE(rules.onDamageByShot(player(1), player(0), 40.0f, fromPredator, true));
    EXPECT_FLOAT_EQ(player(1).getLife(), 60.0f);
    EXPECT_EQ(person(0).totalDamage, 40);
}

TEST_F(ModeListenersTest, FriendlyFireDecidesWhetherTeamMatesHurtEachOther)
{
    struct Case
    {
        const char* name;
        bool friendlyFire;
        std::size_t shooter;
        bool applied;
        float life;
        std::int32_t damageDealt;
    };
    // The victim is player 0 of Alpha. Shooter 3 is his team mate, shooter 1 an enemy from Bravo,
    // and shooter 0 is himself. A fighter's own shot hurts him even without friendly fire, but it
    // earns him no damage statistic.
    const Case cases[] = {
        {"team mate, no friendly fire", false, 3, false, 100.0f, 0},
        {"team mate, friendly fire", true, 3, true, 70.0f, 30},
        {"enemy", false, 1, true, 70.0f, 30},
        {"oneself, no friendly fire", false, 0, true, 70.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TeamDeathMatchPlayerEventListener& rules = teamRules(c.friendlyFire);
        RecordingShot shot(player(c.shooter));
        EXPECT_EQ(rules.onDamageByShot(player(0), player(c.shooter), 30.0f, shot, true), c.applied);
        EXPECT_FLOAT_EQ(player(0).getLife(), c.life);
        EXPECT_EQ(person(c.shooter).totalDamage, c.damageDealt);
        // An assistance record exists exactly where damage was credited, so neither a refused shot
        // nor a shot at oneself leaves an entry behind.
        EXPECT_EQ(rules.getAssistances(player(0)).size(), c.damageDealt > 0 ? 1u : 0u);
    }
}

TEST_F(ModeListenersTest, ATeamMatesShotPushesButDoesNoHarm)
{
    // The returned reference is not needed here: hitByShot() reaches the rules through the
    // listener that teamRules() has set on the player.
    teamRules(false);
    player(0).setBonus(BonusType::NONE, 0.0f);
    RecordingShot rocket(player(3));
    // A copy taken before the hit. The collider may already carry some outside speed, so the test
    // looks for a change in x rather than for a fixed value.
    const Vector push = player(0).getCollider().getExternalForcesSpeed();
    // The listener refuses the damage, and hitByShot() passes this on as false. The push along x
    // happens all the same, while life, hit effects and the shooter's hit count stay untouched.
    EXPECT_FALSE(player(0).hitByShot(100.0f, rocket, true, player(0).getCentre(), Vector(1.0f, 0.0f, 0.0f)));
    EXPECT_NE(player(0).getCollider().getExternalForcesSpeed().x, push.x);
    EXPECT_FLOAT_EQ(player(0).getLife(), 100.0f);
    EXPECT_TRUE(rocket.hitEffects.empty());
    EXPECT_EQ(person(3).hits, 0);
}

TEST_F(ModeListenersTest, KillingATeamMateIsAPenaltyAndHisEnemiesKeepTheirAssistances)
{
    fighters.settings.setScreenMode(ScreenMode::SplitScreen);
    for (bool suicide : {false, true}) {
        SCOPED_TRACE(suicide ? "the shot killed its shooter too" : "a plain team kill");
        TeamDeathMatchPlayerEventListener& rules = teamRules(true);
        RecordingShot helper(player(1));
        RecordingShot other(player(2));
        RecordingShot mate(player(3));
        // The two enemies take 50 + 45 = 95 of 100 points, so the victim still has life left and
        // neither amount is cut short. The kill is then reported by hand, without a deadly shot.
        rules.onDamageByShot(player(0), player(1), 50.0f, helper, true);
        rules.onDamageByShot(player(0), player(2), 45.0f, other, true);
        rules.onKillByPlayer(player(0), player(3), mate, suicide);

        // The killer, player 3, belongs to the victim's team: he gets a penalty instead of a kill,
        // and his round kills stay at zero. The helpers from Bravo and Charlie are credited as
        // they would be for an enemy's kill.
        EXPECT_EQ(person(3).penalties, 1);
        EXPECT_EQ(person(3).kills, 0);
        EXPECT_EQ(player(3).getRoundKills(), 0);
        EXPECT_EQ(person(0).deaths, 1);
        EXPECT_EQ(person(1).assistances, 1);
        EXPECT_EQ(person(1).assistedDamage, 50);
        EXPECT_EQ(person(2).assistances, 1);
        // If the shooter died of the same shot, the message goes to the victim and names no
        // helpers. Otherwise it goes to the killer and lists them.
        if (suicide) {
            EXPECT_TRUE(messagesOf(3).empty());
            EXPECT_EQ(messagesOf(0), std::vector<std::string>{"killed by suicide of [fighter 4]"});
        } else {
            EXPECT_EQ(messagesOf(3), std::vector<std::string>{
                                         "killed teammate [fighter 1], assisted by: fighter 2, fighter 3"});
            EXPECT_TRUE(messagesOf(0).empty());
        }
    }
}

TEST_F(ModeListenersTest, AKillIsSharedWithTheKillersTeamOrWithEveryOtherTeam)
{
    struct Case
    {
        const char* name;
        bool globalAssistances;
        bool suicide;
        const char* killerMessage;
        // Assistances of fighters 3 (Charlie), 4 (Alpha, the victim's own) and 5 (Bravo).
        std::vector<std::int32_t> assistances;
    };
    // The killer is player 1 of Bravo and the victim player 0 of Alpha. Without global assistances
    // just fighter 5, the killer's team mate, is credited; with them Charlie's fighter 3 is too.
    // Fighter 4 shares the victim's team and gets nothing in either case.
    const Case cases[] = {
        {"own team only", false, false, "killed [fighter 1], assisted by: fighter 5", {0, 0, 1}},
        {"global assistances",
         true,
         false,
         "killed [fighter 1], assisted by: fighter 3, fighter 5",
         {1, 0, 1}},
        {"the shot killed the killer too", true, true, nullptr, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TeamDeathMatchPlayerEventListener& rules = teamRules(true, c.globalAssistances);
        // Three hits of 45 make 135 points, more than one life, hence the refill after each of
        // them.
        for (std::size_t assistant : {2u, 3u, 4u}) {
            RecordingShot shot(player(assistant));
            rules.onDamageByShot(player(0), player(assistant), 45.0f, shot, true);
            // Each is credited in full, not with what the others left.
            player(0).addLife(100.0f, false);
        }
        RecordingShot killing(player(1));
        // When the killer dies too, his kill becomes a penalty, nobody is credited with an
        // assistance, and he receives no message, even with global assistances on.
        rules.onKillByPlayer(player(0), player(1), killing, c.suicide);

        EXPECT_EQ(messagesOf(1), c.killerMessage != nullptr ? std::vector<std::string>{c.killerMessage}
                                                            : std::vector<std::string>{});
        EXPECT_EQ(person(1).kills, c.suicide ? 0 : 1);
        EXPECT_EQ(person(1).penalties, c.suicide ? 1 : 0);
        EXPECT_EQ(
            (std::vector<std::int32_t>{person(2).assistances, person(3).assistances, person(4).assistances}),
            c.assistances);
    }
}

TEST_F(ModeListenersTest, ASuicideCreditsOnlyTheOtherTeams)
{
    TeamDeathMatchPlayerEventListener& rules = teamRules(true);
    RecordingShot enemy(player(1));
    RecordingShot mate(player(3));
    rules.onDamageByShot(player(0), player(1), 50.0f, enemy, true);
    rules.onDamageByShot(player(0), player(3), 45.0f, mate, true);
    std::vector<Player*> killed = {&player(0)};
    // The list of the killed holds just the fighter himself. Both attackers appear in his message,
    // but the statistics credit only fighter 2, the enemy; fighter 4 is a team mate.
    rules.onSuicide(player(0), killed);

    EXPECT_EQ(person(0).penalties, 1);
    EXPECT_EQ(person(0).deaths, 1);
    EXPECT_EQ(person(1).assistances, 1);
    EXPECT_EQ(person(3).assistances, 0);
    EXPECT_EQ(messagesOf(0),
              std::vector<std::string>{"Committed suicide, assisted by: fighter 2, fighter 4"});
}
