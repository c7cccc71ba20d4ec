/*
 * Checks how kills, assists, damage and deaths are scored and which messages the fighters get.
 * onDamageByShot takes the life and adds the damage to a record kept for the victim;
 * onKillByPlayer reads that record to name the assistants, so damage has to be reported before the
 * kill. Some tests call the listener directly, others first call hitByShot for each victim and
 * then processShot once on the shooter, with the lists of those hit and killed. Fighter numbers in
 * messages start at 1, so player(0) is "fighter 1".
 */
#include "world/PlayerEventListener.h"
#include "people/Person.h"
#include "support/FighterWorld.h"
#include "world/GameSettings.h"
#include "world/InfoMessageQueue.h"
#include "world/Player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::FighterWorld;
using Korvo::Testing::RecordingShot;

namespace {

const std::vector<std::string> ARENA = {
    "............",
    "............",
    "............",
    "############",
};

// Four fighters on the floor, past their round-start invulnerability.
class PlayerEventListenerTest : public ::testing::Test
{
protected:
    PlayerEventListenerTest() : fighters(ARENA, 4)
    {
        // Places them at x = 1, 4, 7 and 10 on the twelve columns. Settling follows once all four
        // have started, because hitByShot takes no life from a fighter who is still invulnerable.
        for (std::size_t i = 0; i < 4; ++i) {
            fighters.start(i, 1.0f + 3.0f * static_cast<float>(i), 1.0f);
        }
        fighters.settle();
    }

    Player& player(std::size_t index) { return fighters.player(index); }
    Person& person(std::size_t index) { return fighters.person(index); }
    PlayerEventListener& listener() { return *fighters.listener; }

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

    // GoogleTest builds a new fixture for each test, so the world, its records and its messages do
    // not carry over from one test to the next.
    FighterWorld fighters;
};

} // namespace

TEST_F(PlayerEventListenerTest, AnAssistantMustHaveDoneMoreThanFortyDamage)
{
    struct Case
    {
        float damage;
        std::int32_t assistances;
        const char* message;
    };
    // Damage is cut to whole points before it is compared with 40: 40.9 counts as 40 and is not
    // enough, 41 is.
    const Case cases[] = {
        {40.0f, 0, "killed [fighter 1]"},
        {41.0f, 1, "killed [fighter 1], assisted by: fighter 3"},
        // Credit is the damage done, counted in whole points.
        {40.9f, 0, "killed [fighter 1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        // A fresh round's records each time.
        PlayerEventListener scoring(fighters.getWorld().getMessageQueue(), fighters.settings);
        // The queue, the persons and the players outlive this pass of the loop, so messages,
        // scores, life and round kills are put back by hand. Otherwise the second case would find
        // two messages.
        fighters.getWorld().getMessageQueue().clear();
        for (std::size_t i = 0; i < 3; ++i) {
            person(i).reset();
        }
        player(0).addLife(100.0f, false);
        player(1).setRoundKills(0);
        RecordingShot byKiller(player(1));
        RecordingShot byHelper(player(2));

        EXPECT_TRUE(scoring.onDamageByShot(player(0), player(2), c.damage, byHelper, true));
        // Life falls by the exact amount, to 59.1 in the last case, while the credit checked below
        // is 40.
        EXPECT_NEAR(player(0).getLife(), 100.0f - c.damage, 1e-4f);
        // The victim still has about 60 life: the listener scores the kill it is told of and does
        // not require life to be gone.
        scoring.onKillByPlayer(player(0), player(1), byKiller, false);

        EXPECT_EQ(person(2).assistances, c.assistances);
        EXPECT_EQ(person(2).assistedDamage, c.assistances == 0 ? 0 : 41);
        EXPECT_EQ(person(2).totalDamage, static_cast<std::int32_t>(c.damage));
        EXPECT_EQ(person(1).kills, 1);
        EXPECT_EQ(player(1).getRoundKills(), 1);
        EXPECT_EQ(person(0).deaths, 1);
        EXPECT_EQ(messagesOf(1), std::vector<std::string>{c.message});
        EXPECT_TRUE(messagesOf(0).empty());
    }
}

TEST_F(PlayerEventListenerTest, TheKillerIsNeverHisOwnAssistant)
{
    RecordingShot byKiller(player(1));
    RecordingShot byOther(player(3));
    // The hits of 45 and 5 add up to one record of 50. Both this and fighter 4's 42 pass the
    // limit, so it is the rule about the killer alone that keeps fighter 2 out of the assistants.
    listener().onDamageByShot(player(0), player(1), 45.0f, byKiller, true);
    listener().onDamageByShot(player(0), player(3), 42.0f, byOther, true);
    listener().onDamageByShot(player(0), player(1), 5.0f, byKiller, true);

    const PlayerEventListener::Assistances& records = listener().getAssistances(player(0));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records.at(&player(1)).damage, 50);
    EXPECT_EQ(records.at(&player(1)).hits, 2);
    EXPECT_EQ(records.at(&player(3)).damage, 42);

    listener().onKillByPlayer(player(0), player(1), byKiller, false);
    EXPECT_EQ(messagesOf(1), std::vector<std::string>{"killed [fighter 1], assisted by: fighter 4"});
    EXPECT_EQ(person(1).assistances, 0);
    EXPECT_EQ(person(3).assistances, 1);
    EXPECT_EQ(person(3).assistedDamage, 42);
}

TEST_F(PlayerEventListenerTest, WhoeverEndedTheShotSharesTheCreditForItsAreaDamage)
{
    // Fighter 2's shot hit fighter 3 directly and was shot down by fighter 4's;
    // its explosion hurt fighter 1.
    RecordingShot shot(player(1));
    shot.shotHit = ShotHit{true, &player(2), &player(3)};
    listener().onDamageByShot(player(0), player(1), 45.0f, shot, false);
    // The one hit directly is not his own assistant.
    listener().onDamageByShot(player(2), player(1), 45.0f, shot, true);

    // The shooter, fighter 3 and fighter 4 are credited with the full 45 each; it is not divided.
    // The records can therefore add up to more than was dealt, here 135 for 45 points of damage.
    const PlayerEventListener::Assistances& onFirst = listener().getAssistances(player(0));
    EXPECT_EQ(onFirst.size(), 3u);
    EXPECT_EQ(onFirst.at(&player(2)).damage, 45);
    EXPECT_EQ(onFirst.at(&player(3)).damage, 45);
    const PlayerEventListener::Assistances& onThird = listener().getAssistances(player(2));
    EXPECT_EQ(onThird.count(&player(2)), 0u);
    EXPECT_EQ(onThird.size(), 2u);
    // Only the shooter dealt it.
    EXPECT_EQ(person(1).totalDamage, 90);
    EXPECT_EQ(person(2).totalDamage, 0);

    listener().onKillByPlayer(player(0), player(1), shot, false);
    EXPECT_EQ(messagesOf(1),
              std::vector<std::string>{"killed [fighter 1], assisted by: fighter 3, fighter 4"});
}

TEST_F(PlayerEventListenerTest, DamageIsCreditedUpToTheLifeLeftAndNeverToOneself)
{
    RecordingShot shot(player(1));
    player(0).addLife(-80.0f, false);
    listener().onDamageByShot(player(0), player(1), 30.7f, shot, true);
    // With 20 life left, the hit of 30.7 is credited as 20, in the total as well as in the record.
    EXPECT_EQ(person(1).totalDamage, 20);
    EXPECT_EQ(listener().getAssistances(player(0)).at(&player(1)).damage, 20);
    EXPECT_EQ(player(0).getLife(), 0.0f);

    // Damage to oneself costs life, from 100 to 70, and is answered with true, but it leaves no
    // record and adds nothing to the total.
    EXPECT_TRUE(listener().onDamageByShot(player(1), player(1), 30.0f, shot, false));
    EXPECT_EQ(player(1).getLife(), 70.0f);
    EXPECT_EQ(person(1).totalDamage, 20);
    EXPECT_TRUE(listener().getAssistances(player(1)).empty());
}

TEST_F(PlayerEventListenerTest, ARocketThatKillsItsShooterAndTwoOthersIsOneSuicide)
{
    fighters.settings.setScreenMode(ScreenMode::SplitScreen);
    RecordingShot rocket(player(0));
    RecordingShot earlier(player(3));
    // Fighter 4 had hurt the shooter enough to count.
    listener().onDamageByShot(player(0), player(3), 60.0f, earlier, true);

    std::vector<Player*> hit = {&player(0), &player(1), &player(2)};
    std::vector<Player*> killed;
    // All hits come before processShot, because the shooter's single message also names the others
    // killed and needs the complete list for that.
    for (Player* victim : hit) {
        if (victim->hitByShot(100.0f, rocket, false, victim->getCentre(), Vector(1.0f, 0.0f, 0.0f))) {
            killed.push_back(victim);
        }
    }
    ASSERT_EQ(killed.size(), 3u);
    player(0).processShot(rocket, hit, killed);

    EXPECT_EQ(messagesOf(0),
              std::vector<std::string>{
                  "Committed suicide, assisted by: fighter 4, killed also: fighter 2, fighter 3"});
    EXPECT_EQ(messagesOf(1), std::vector<std::string>{"killed by suicide of [fighter 1]"});
    EXPECT_EQ(messagesOf(2), std::vector<std::string>{"killed by suicide of [fighter 1]"});
    // Three deaths bring three penalties, the shooter's own included, and the two other victims do
    // not count as kills.
    EXPECT_EQ(person(0).penalties, 3);
    EXPECT_EQ(person(0).deaths, 1);
    EXPECT_EQ(person(0).kills, 0);
    EXPECT_EQ(player(0).getRoundKills(), 0);
    EXPECT_EQ(person(1).deaths, 1);
    EXPECT_EQ(person(2).deaths, 1);
    EXPECT_EQ(person(3).assistances, 1);
    EXPECT_EQ(person(3).assistedDamage, 60);
    EXPECT_EQ(rocket.killEffects.size(), 3u);
}

TEST_F(PlayerEventListenerTest, InFullScreenOnlyTheKillerIsTold)
{
    ASSERT_EQ(fighters.settings.getScreenMode(), ScreenMode::FullScreen);
    RecordingShot shot(player(1));
    std::vector<Player*> hit = {&player(0), &player(2)};
    std::vector<Player*> killed;
    for (Player* victim : hit) {
        // The hit on fighter 1 is direct and the one on fighter 3 is not, which is why hits ends
        // at 1 while kills reaches 2.
        if (victim->hitByShot(100.0f, shot, victim == &player(0), victim->getCentre(), Vector(1, 0, 0))) {
            killed.push_back(victim);
        }
    }
    player(1).processShot(shot, hit, killed);

    EXPECT_TRUE(messagesOf(0).empty());
    // Unlike the suicide, which gathers its victims in one message, this shot gives a message for
    // each victim, in the order of the killed list.
    EXPECT_EQ(messagesOf(1), (std::vector<std::string>{"killed [fighter 1]", "killed [fighter 3]"}));
    EXPECT_EQ(person(1).kills, 2);
    EXPECT_EQ(player(1).getRoundKills(), 2);
    EXPECT_EQ(person(1).hits, 1);
    EXPECT_EQ(person(0).deaths, 1);
    EXPECT_EQ(person(2).deaths, 1);
    EXPECT_EQ(person(1).penalties, 0);

    // Split screen tells the victim as well.
    fighters.settings.setScreenMode(ScreenMode::SplitScreen);
    RecordingShot another(player(3));
    std::vector<Player*> last = {&player(1)};
    ASSERT_TRUE(player(1).hitByShot(150.0f, another, true, player(1).getCentre(), Vector(1, 0, 0)));
    player(3).processShot(another, last, last);
    // The two messages about this fighter's own kills are still in the queue, so the new one is
    // the last.
    EXPECT_EQ(messagesOf(1).back(), "killed by [fighter 4]");
    EXPECT_EQ(messagesOf(3), std::vector<std::string>{"killed [fighter 2]"});
}

TEST_F(PlayerEventListenerTest, AShotThatOnlyWoundsChangesNoScore)
{
    RecordingShot shot(player(1));
    std::vector<Player*> hit = {&player(0)};
    std::vector<Player*> killed;
    EXPECT_FALSE(player(0).hitByShot(30.0f, shot, true, player(0).getCentre(), Vector(1, 0, 0)));
    // With an empty killed list this sends no message. The hit and the damage were counted during
    // hitByShot and are not counted again here.
    player(1).processShot(shot, hit, killed);
    EXPECT_TRUE(fighters.getWorld().getMessageQueue().getMessages().empty());
    EXPECT_EQ(person(1).kills, 0);
    EXPECT_EQ(person(0).deaths, 0);
    EXPECT_EQ(person(1).hits, 1);
    EXPECT_EQ(person(1).totalDamage, 30);
}

TEST_F(PlayerEventListenerTest, DeathsByTheEnvironmentAndWinsAreTheirOwnEvents)
{
    ASSERT_TRUE(player(2).hit(150.0f));
    EXPECT_EQ(person(2).penalties, 1);
    EXPECT_EQ(person(2).deaths, 1);
    listener().onRoundWin(player(0));
    EXPECT_EQ(person(0).wins, 1);
    // The victim is told although the mode is full screen, where the victim of another fighter's
    // shot is not.
    EXPECT_EQ(messagesOf(2), std::vector<std::string>{"You are dead"});
    EXPECT_EQ(messagesOf(0), std::vector<std::string>{"You won the round"});
}

TEST_F(PlayerEventListenerTest, NamesThatLookLikePlaceholdersAreShownAsTheyAre)
{
    // Names are inserted into a message text, and their braces must not be read as placeholders
    // afterwards, or "{0}" would be replaced once more. They are set after the fighters have
    // started, so the message takes the name as it is when the kill is reported.
    person(0).name = "{1,x}";
    person(1).name = "{0}";
    fighters.settings.setScreenMode(ScreenMode::SplitScreen);
    RecordingShot helper(player(2));
    RecordingShot shot(player(1));
    listener().onDamageByShot(player(0), player(2), 50.0f, helper, true);
    listener().onKillByPlayer(player(0), player(1), shot, false);
    EXPECT_EQ(messagesOf(1), std::vector<std::string>{"killed [{1,x}], assisted by: fighter 3"});
    EXPECT_EQ(messagesOf(0), std::vector<std::string>{"killed by [{0}]"});
}
