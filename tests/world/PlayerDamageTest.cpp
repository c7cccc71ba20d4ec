/*
 * Drives fighters through small worlds and checks what damage does to life, air, bonuses, flags
 * and scores. A shot acts through hitByShot, which can push the victim, ask its
 * PlayerEventListener and trigger the shot's hit or kill effect, which RecordingShot notes. The
 * environment acts through hit, or through airHit once the air is used up. Both hitByShot and hit
 * return true for the hit that kills. A fighter is invulnerable for the first 2 s of a round, so
 * tests that need real damage call settle or let that time pass first.
 */
#include "people/Person.h"
#include "support/FighterWorld.h"
#include "world/InfoMessageQueue.h"
#include "world/Player.h"
#include "world/PlayerEventListener.h"
#include "world/Sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::FighterWorld;
using Korvo::Testing::RecordingShot;
using Korvo::Testing::STEP;

namespace {

// Row 0 is the floor, one unit high, which is why the fighters start at y = 1.
const std::vector<std::string> FLAT = {
    "..........",
    "..........",
    "..........",
    "##########",
};

// Refuses every damage, as a team mode without friendly fire does for team mates.
class RefusingListener : public PlayerEventListener
{
public:
    using PlayerEventListener::PlayerEventListener;
    // Taking the life is the listener's job: the normal one lowers it inside this call. Answering
    // false without doing so leaves the victim unhurt.
    bool onDamageByShot(Player&, Player&, float, Shot&, bool) override
    {
        ++asked;
        return false;
    }
    int asked = 0;
};

std::vector<std::string> messagesOf(World& world, const Player& player)
{
    std::vector<std::string> texts;
    for (const InfoMessageQueue::Message& message : world.getMessageQueue().getMessages()) {
        if (message.player == &player) {
            texts.push_back(message.text);
        }
    }
    return texts;
}

// A hit from the left at the height of the victim's centre.
bool shootAt(Player& victim, RecordingShot& shot, float amount, bool direct)
{
    // The impact lies 0.4 to the left of the centre and the flight goes towards +x, so a direct
    // hit pushes to the right. The result is true when this hit kills and false for a mere wound.
    const Vector centre = victim.getCentre();
    return victim.hitByShot(amount, shot, direct, centre - Vector(0.4f, 0.0f, 0.0f),
                            Vector(1.0f, 0.0f, 0.0f));
}

} // namespace

TEST(PlayerDamageTest, InvulnerableAtRoundStartYetPushedByTheShot)
{
    FighterWorld fighters(FLAT, 2);
    fighters.start(0, 2.0f, 1.0f);
    fighters.start(1, 7.0f, 1.0f);
    fighters.step();
    Player& victim = fighters.player(0);
    RecordingShot shot(fighters.player(1));

    ASSERT_EQ(victim.getBonus(), BonusType::INVULNERABILITY);
    // 100 points would kill, yet life stays full. The push of 0.05 per point, here 5, is applied
    // all the same.
    EXPECT_FALSE(shootAt(victim, shot, 100.0f, true));
    EXPECT_EQ(victim.getLife(), 100.0f);
    EXPECT_FLOAT_EQ(victim.getCollider().getExternalForcesSpeed().x, 100.0f * 0.05f);
    EXPECT_TRUE(shot.hitEffects.empty());
    EXPECT_EQ(fighters.person(1).hits, 0);
    const float x = victim.getCollider().getPosition().x;
    fighters.step();
    EXPECT_GT(victim.getCollider().getPosition().x, x + 0.1f);

    // Invulnerability lasts 2 s; then the same shot hurts.
    fighters.runFor(2.0f);
    EXPECT_EQ(victim.getBonus(), BonusType::NONE);
    EXPECT_FALSE(shootAt(victim, shot, 30.0f, true));
    EXPECT_FLOAT_EQ(victim.getLife(), 70.0f);
    ASSERT_EQ(shot.hitEffects.size(), 1u);
    EXPECT_EQ(shot.hitEffects[0].victim, &victim);
    EXPECT_EQ(fighters.person(1).hits, 1);
    EXPECT_EQ(victim.getTimeSinceHit(), 0.0f);
    EXPECT_TRUE(victim.getLifeIndicator().isVisible());
}

TEST(PlayerDamageTest, AnAreaHitPushesAwayFromTheExplosion)
{
    FighterWorld fighters(FLAT, 2);
    fighters.start(0, 2.0f, 1.0f);
    fighters.start(1, 7.0f, 1.0f);
    // There is no settling here: the victim is still invulnerable, so its life stays out of the
    // picture and the push can be measured alone.
    Player& victim = fighters.player(0);
    RecordingShot shot(fighters.player(1));
    const Vector centre = victim.getCentre();
    // Below and to the right: the push goes up and to the left, 0.05 per point of damage.
    victim.hitByShot(50.0f, shot, false, centre + Vector(3.0f, -4.0f, 0.0f), Vector(1.0f, 0.0f, 0.0f));
    // The impact lies (3, -4) from the centre, a distance of 5, so the direction away from it is
    // (-0.6, 0.8), multiplied by 50 * 0.05 = 2.5. The flight direction (1, 0, 0) plays no part in
    // an area hit.
    const Vector push = victim.getCollider().getExternalForcesSpeed();
    EXPECT_NEAR(push.x, -0.6f * 2.5f, 1e-5f);
    EXPECT_NEAR(push.y, 0.8f * 2.5f, 1e-5f);
    // From exactly the centre there is no direction, and no NaN either.
    victim.hitByShot(50.0f, shot, false, victim.getCentre(), Vector(1.0f, 0.0f, 0.0f));
    // Dividing by the zero distance would give NaN, which equals nothing, so this comparison rules
    // it out along with any added push.
    EXPECT_EQ(victim.getCollider().getExternalForcesSpeed(), push);
}

TEST(PlayerDamageTest, RefusedDamageStillPushesButChangesNothingElse)
{
    FighterWorld fighters(FLAT, 2);
    fighters.start(0, 2.0f, 1.0f);
    fighters.start(1, 7.0f, 1.0f);
    fighters.settle();
    Player& victim = fighters.player(0);
    RefusingListener refusing(fighters.getWorld().getMessageQueue(), fighters.settings);
    victim.setEventListener(&refusing);
    RecordingShot shot(fighters.player(1));
    // No step runs after this reading, so an unchanged value means that the refused hit did not
    // restart the count.
    const float sinceHit = victim.getTimeSinceHit();

    EXPECT_FALSE(shootAt(victim, shot, 500.0f, true));
    EXPECT_EQ(refusing.asked, 1);
    EXPECT_EQ(victim.getLife(), 100.0f);
    EXPECT_TRUE(victim.isAlive());
    EXPECT_EQ(victim.getTimeSinceHit(), sinceHit);
    EXPECT_TRUE(shot.hitEffects.empty());
    EXPECT_EQ(fighters.person(1).hits, 0);
    EXPECT_GT(victim.getCollider().getExternalForcesSpeed().x, 0.0f);
}

TEST(PlayerDamageTest, AKillingShotTurnsTheBodyAndEndsTheFighter)
{
    FighterWorld fighters(FLAT, 2);
    fighters.start(0, 2.0f, 1.0f);
    fighters.start(1, 7.0f, 1.0f);
    fighters.settle();
    Player& victim = fighters.player(0);
    Player& shooter = fighters.player(1);
    RecordingShot shot(shooter);
    // Leaves the shooter 30 life, so there is room for the vampire bonus to show: 30 plus the
    // damage dealt passes 100 and is cut off there.
    shooter.addLife(-70.0f, false);
    shooter.setBonus(BonusType::VAMPIRE_SHOTS, 20.0f);
    fighters.clock += 4500;
    // The held keys ask the victim to move and duck, so that death has flags to clear in the check
    // below.
    fighters.hold(0, Player::CONTROL_RIGHT | Player::CONTROL_DOWN);
    fighters.step();
    const std::int32_t aliveBefore = fighters.person(0).timeAlive;

    // From the right of the centre: the body falls facing right.
    const Vector centre = victim.getCentre();
    EXPECT_TRUE(victim.hitByShot(150.0f, shot, true, centre + Vector(0.3f, 0.0f, 0.0f), Vector(-1, 0, 0)));
    EXPECT_FALSE(victim.isAlive());
    EXPECT_EQ(victim.getLife(), 0.0f);
    EXPECT_EQ(victim.getOrientation(), Orientation::Right);
    EXPECT_EQ(victim.getFlags() & (Player::DEAD | Player::LYING | Player::DUCKING | Player::MOVING_RIGHT |
                                   Player::JUMPING | Player::PICKING),
              Player::DEAD | Player::LYING);
    ASSERT_EQ(shot.killEffects.size(), 1u);
    EXPECT_TRUE(shot.killEffects[0].directHit);
    EXPECT_TRUE(shot.hitEffects.empty());
    EXPECT_EQ(victim.getSprite()->getLooping(), AnimationLooping::OnceAndStop);
    EXPECT_FALSE(victim.getGunSprite()->isDraw());
    // Round start to death in whole seconds: 2.1 s of settling, then 4.5 s more.
    EXPECT_EQ(fighters.person(0).timeAlive - aliveBefore, 6);
    // The vampire takes what the shot dealt, up to full life.
    EXPECT_EQ(fighters.person(1).hits, 1);
    EXPECT_EQ(shooter.getLife(), 100.0f);

    // Lying with the weapon in hand: next step it is dropped and the bonus ends.
    victim.setBonus(BonusType::SNORKEL, 10.0f);
    fighters.step();
    EXPECT_FALSE(victim.hasFlag(Player::HAS_GUN));
    EXPECT_EQ(victim.getBonus(), BonusType::NONE);
    EXPECT_EQ(victim.getSprite()->getAnimation(), Player::kvLAnim);
}

TEST(PlayerDamageTest, ABodyTakesShotsOnlyWhileItLies)
{
    FighterWorld fighters(FLAT, 2);
    fighters.start(0, 2.0f, 1.0f);
    fighters.start(1, 7.0f, 1.0f);
    fighters.settle();
    Player& victim = fighters.player(0);
    RecordingShot shot(fighters.player(1));
    ASSERT_TRUE(shootAt(victim, shot, 100.0f, true));
    const std::int32_t hits = fighters.person(1).hits;

    // A lying body still gets the hit effect, but the answer is false because nobody dies a second
    // time, and the shooter's hits stay as they were.
    EXPECT_FALSE(shootAt(victim, shot, 100.0f, false));
    ASSERT_EQ(shot.hitEffects.size(), 1u);
    EXPECT_FALSE(shot.hitEffects[0].directHit);
    EXPECT_EQ(fighters.person(1).hits, hits);

    // Blown apart: nothing left to hit, though the push still acts.
    victim.clearFlag(Player::LYING);
    // Without LYING neither list of effects grows: each keeps its one entry, from the killing hit
    // and from the later hit on the body.
    EXPECT_FALSE(shootAt(victim, shot, 100.0f, true));
    EXPECT_EQ(shot.hitEffects.size(), 1u);
    EXPECT_EQ(shot.killEffects.size(), 1u);
    fighters.step();
    // A dead fighter with LYING set shows kvLAnim, as in the test before; without the flag the
    // step picks kvNAnim.
    EXPECT_EQ(victim.getSprite()->getAnimation(), Player::kvNAnim);
}

TEST(PlayerDamageTest, EnvironmentDamageKillsAsADeathByTheEnvironment)
{
    FighterWorld fighters(FLAT);
    fighters.start(0, 2.0f, 1.0f);
    Player& player = fighters.player();
    // Invulnerable: no damage, and the listener is not asked.
    EXPECT_FALSE(player.hit(40.0f));
    EXPECT_EQ(player.getLife(), 100.0f);

    fighters.settle();
    EXPECT_FALSE(player.hit(40.0f));
    EXPECT_FLOAT_EQ(player.getLife(), 60.0f);
    EXPECT_EQ(player.getTimeSinceHit(), 0.0f);
    EXPECT_TRUE(player.hit(63.0f));
    EXPECT_FALSE(player.isAlive());
    EXPECT_EQ(fighters.person().penalties, 1);
    EXPECT_EQ(fighters.person().deaths, 1);
    EXPECT_EQ(messagesOf(fighters.getWorld(), player), std::vector<std::string>{"You are dead"});

    // Nothing more happens to the dead.
    EXPECT_FALSE(player.hit(10.0f));
    EXPECT_EQ(fighters.person().deaths, 1);
}

TEST(PlayerDamageTest, LifeRegeneratesOnlyWithKillsAfterSixQuietSeconds)
{
    struct Case
    {
        const char* name;
        float damage;
        std::int32_t kills;
        float quiet; // seconds waited after the damage before measuring
        float gained;
    };
    // The rate is 0.8 life per second for each kill of the round, so 2 kills bring 1.6 in the
    // measured second. The early case measures from 4 s to 5 s, still inside the quiet time. After
    // 99 damage 1 point is left, from which nothing grows back. Five kills would bring 4, but just
    // 0.5 is missing.
    const Case cases[] = {
        {"after six seconds", 50.0f, 2, 6.0f, 2 * 0.8f},
        {"too early", 50.0f, 2, 4.0f, 0.0f},
        {"no kills", 50.0f, 0, 6.0f, 0.0f},
        {"at one point of life", 99.0f, 3, 6.0f, 0.0f},
        {"up to full life only", 0.5f, 5, 6.0f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FighterWorld fighters(FLAT);
        fighters.start(0, 2.0f, 1.0f);
        fighters.settle();
        Player& player = fighters.player();
        player.setRoundKills(c.kills);
        ASSERT_FALSE(player.hit(c.damage));
        fighters.runFor(c.quiet);
        const float before = player.getLife();
        // Nothing may have grown back during the wait, so that the whole gain falls into the
        // second that follows.
        ASSERT_FLOAT_EQ(before, 100.0f - c.damage);
        fighters.runFor(1.0f);
        EXPECT_NEAR(player.getLife() - before, c.gained, 0.02f);
        EXPECT_LE(player.getLife(), 100.0f);
    }
}

TEST(PlayerDamageTest, AirComesBackOutOfTheWaterAndItsIndicatorGoesAtFull)
{
    FighterWorld fighters(FLAT);
    fighters.start(0, 2.0f, 1.0f);
    fighters.settle();
    Player& player = fighters.player();
    EXPECT_FALSE(player.airHit(150.0f));
    // Full air is 200, so 150 leaves 50. One second at 120 gives 170; 0.3 s more would give 206
    // and stops at 200.
    EXPECT_EQ(player.getAir(), 50.0f);
    EXPECT_TRUE(player.getAirIndicator().isVisible());

    // 120 per second: 150 back in 1.25 s.
    fighters.runFor(1.0f);
    EXPECT_NEAR(player.getAir(), 170.0f, 1.0f);
    EXPECT_TRUE(player.getAirIndicator().isVisible());
    fighters.runFor(0.3f);
    EXPECT_EQ(player.getAir(), 200.0f);
    fighters.runFor(0.5f);
    EXPECT_FALSE(player.getAirIndicator().isVisible());

    // Air down to nothing costs no life; what goes beyond is taken from life
    // as damage by the environment.
    EXPECT_FALSE(player.airHit(200.0f));
    EXPECT_EQ(player.getAir(), 0.0f);
    EXPECT_EQ(player.getLife(), 100.0f);
    // The air is already at 0, so all 30 points go to life. No step may come between these calls,
    // or the air would start to refill.
    EXPECT_FALSE(player.airHit(30.0f));
    EXPECT_EQ(player.getAir(), 0.0f);
    EXPECT_FLOAT_EQ(player.getLife(), 70.0f);
}

TEST(PlayerDamageTest, UnderWaterAirRunsOutByTheKindOfWaterUnlessSnorkelling)
{
    struct Case
    {
        char water;
        bool snorkel;
        float airAfterOneSecond;
    };
    // The loss per second is 60 in b, 120 in r and 180 in g, taken from a full 200. With a snorkel
    // the air stays at 200.
    const Case cases[] = {
        {'b', false, 140.0f}, {'r', false, 80.0f}, {'g', false, 20.0f},
        {'g', true, 200.0f},  {'r', true, 200.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.water) + (c.snorkel ? " with snorkel" : ""));
        // The first operand has to be a std::string, since a bare literal plus a char would be
        // pointer arithmetic. Two rows of water are needed to cover both head and feet.
        const std::string pool = std::string("..") + c.water + c.water + "..";
        FighterWorld fighters({"......", pool, pool, "######"});
        fighters.start(0, 2.0f, 1.0f);
        fighters.settle();
        Player& player = fighters.player();
        ASSERT_NE(player.getHeadWater(), Water::NONE);
        EXPECT_EQ(player.getFeetWater(), player.getHeadWater());
        // Under water since the start: refill and measure from now.
        player.airHit(-200.0f);
        // The negative air hit fills up and stops at 200, so the measurement does not depend on
        // how much air settling has used.
        if (c.snorkel) {
            player.setBonus(BonusType::SNORKEL, 20.0f);
        }
        fighters.runFor(1.0f);
        EXPECT_NEAR(player.getAir(), c.airAfterOneSecond, 1.0f);
        EXPECT_TRUE(player.isAlive());
    }
}

TEST(PlayerDamageTest, DrowningIsADeathByTheEnvironment)
{
    FighterWorld fighters({"......", "..gg..", "..gg..", "######"});
    fighters.start(0, 2.0f, 1.0f);
    Player& player = fighters.player();
    // Green water takes 180 air a second, then 180 life a second.
    fighters.runFor(2.5f);
    // At 180 per second 200 air last about 1.1 s, well within the 2.5 s. After that 100 life last
    // about 0.56 s, so one more second is enough even though the round began with invulnerability.
    EXPECT_EQ(player.getAir(), 0.0f);
    fighters.runFor(1.0f);
    EXPECT_FALSE(player.isAlive());
    EXPECT_EQ(fighters.person().penalties, 1);
    EXPECT_EQ(fighters.person().deaths, 1);
    EXPECT_EQ(messagesOf(fighters.getWorld(), player), std::vector<std::string>{"You are dead"});
}

TEST(PlayerDamageTest, AddLifeStaysBetweenNothingAndFull)
{
    FighterWorld fighters(FLAT);
    fighters.start(0, 2.0f, 1.0f);
    Player& player = fighters.player();
    // The second argument asks for the life indicator, which still stays hidden here because life
    // was already full. Unlike hit, addLife also takes life from a fighter who is still
    // invulnerable, so no settling is needed.
    player.addLife(20.0f, true);
    EXPECT_EQ(player.getLife(), 100.0f);
    EXPECT_FALSE(player.getLifeIndicator().isVisible());
    player.addLife(-30.0f, false);
    EXPECT_EQ(player.getLife(), 70.0f);
    EXPECT_FALSE(player.getLifeIndicator().isVisible());
    player.addLife(-300.0f, true);
    EXPECT_EQ(player.getLife(), 0.0f);
    EXPECT_TRUE(player.getLifeIndicator().isVisible());
}
