/*
 * Checks what a fighter's state becomes when a round starts, runs and ends: life, ammunition,
 * weapon, bonus, skin, sprites, indicators and the totals of the person behind him. start begins
 * the round and counts a game, endRound hands over the times, and nextRound replaces the world,
 * after which start is needed before he has sprites again. settle runs about 2.1 s, longer than
 * the 2 s of invulnerability given by start, so later hits and bonuses meet a fighter without one.
 * The clock is in milliseconds and can be moved forward without any steps.
 */
#include "base/math/Math.h"
#include "people/Person.h"
#include "support/FighterWorld.h"
#include "world/Elevator.h"
#include "world/ElevatorList.h"
#include "world/GameSettings.h"
#include "world/Player.h"
#include "world/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::FighterWorld;

namespace {

const std::vector<std::string> FLAT = {
    "........",
    "........",
    "........",
    "########",
};

} // namespace

TEST(PlayerRoundTest, ARoundStartsFreshWhateverTheLastOneLeft)
{
    FighterWorld fighters(FLAT);
    Player& player = fighters.player();
    fighters.start(0, 3.0f, 1.0f, 12, Weapon(&fighters.bow));
    fighters.settle();
    // Comes after settle on purpose: during the invulnerability at the start of a round it would
    // not be a fair way to leave him wounded.
    player.hit(60.0f);
    player.airHit(50.0f);
    player.setRoundKills(3);
    fighters.hold(0, Player::CONTROL_DOWN);
    fighters.step();
    player.useTemporarySkin(player.getSkin());
    ASSERT_TRUE(player.hasFlag(Player::DUCKING));

    const std::size_t sprites = fighters.getWorld().getSpriteList().size();
    fighters.start(0, 5.0f, 2.0f, 7);
    // The world is the same one, so the sprites of the first start remain and exactly two are
    // added, a body and a gun.
    EXPECT_EQ(fighters.getWorld().getSpriteList().size(), sprites + 2);
    // Compares the whole set of flags, so ducking and anything else left from before must be gone,
    // not just the gun present.
    EXPECT_EQ(player.getFlags(), Player::HAS_GUN);
    EXPECT_EQ(player.getLife(), 100.0f);
    EXPECT_EQ(player.getAir(), 200.0f);
    EXPECT_EQ(player.getAmmo(), 7);
    EXPECT_EQ(player.getRoundKills(), 0);
    EXPECT_EQ(player.getTempSkinDuration(), 0.0f);
    EXPECT_EQ(player.getWeapon(), Weapon(&fighters.pistol));
    EXPECT_EQ(player.getTimeToReload(), 0.0f);
    EXPECT_EQ(player.getBonus(), BonusType::INVULNERABILITY);
    EXPECT_EQ(player.getBonusRemainingTime(), 2.0f);
    EXPECT_EQ(player.getBonusDuration(), 2.0f);
    EXPECT_EQ(player.getHeadWater(), Water::NONE);
    // start places him 0.0001 above the height asked for. The top of the box at 3.0001 shows the
    // full standing height of 1.0 again after the duck.
    EXPECT_EQ(player.getCollider().getPosition(), Vector(5.0f, 2.0001f, 0.0f));
    EXPECT_FLOAT_EQ(player.getCollisionRect().rightTop.y, 3.0001f);
    EXPECT_EQ(fighters.person().games, 2);

    EXPECT_FALSE(player.getLifeIndicator().isVisible());
    EXPECT_FALSE(player.getAirIndicator().isVisible());
    EXPECT_FALSE(player.getReloadIndicator().isVisible());
    EXPECT_EQ(player.getNameIndicator().getDuration(), 4.0f);
    EXPECT_EQ(player.getBulletsIndicator().getDuration(), 4.0f);
    EXPECT_EQ(player.getBonusIndicator().getDuration(), 2.0f);

    const Sprite& body = *player.getSprite();
    EXPECT_EQ(body.getAnimation(), Player::noAnim);
    // Compares addresses: the sprite has to use the player's own texture list itself, not an equal
    // copy.
    EXPECT_EQ(body.getTextures(), &player.getSkin());
    EXPECT_EQ(body.getZ(), 0.5f);
    const Sprite& gun = *player.getGunSprite();
    EXPECT_EQ(gun.getAnimation(), Testing::CountingWeapon::GUN_ANIMATION);
    EXPECT_EQ(gun.getZ(), 0.5f);
    EXPECT_EQ(gun.getPosition(), player.getCollider().getPosition());

    // A chargeable weapon starts the round empty.
    fighters.start(0, 5.0f, 2.0f, 7, Weapon(&fighters.bow));
    EXPECT_EQ(player.getTimeToReload(), 1.0f);
}

// The platform a fighter rode at the end of a round goes with the round's
// world, and so do his sprites; in the next round he jumps from the floor.
TEST(PlayerRoundTest, NothingOfTheLastRoundsWorldIsKept)
{
    FighterWorld fighters({"........", "........", "........", "........", "........", "########"});
    Player& player = fighters.player();
    Elevator lift(false);
    lift.addControlPoint(Vector(4.0f, 2.0f, 0.0f), 0.0f);
    lift.addControlPoint(Vector(4.0f, 4.0f, 0.0f), 0.0f);
    fighters.getWorld().getElevatorList().add(lift);
    fighters.start(0, 4.0f, 2.0f);
    fighters.step(20);
    ASSERT_TRUE(player.getCollider().isOnElevator());

    fighters.nextRound();
    // Checked before the next start, since the player outlives the world and must already have let
    // go of the platform and both sprites by now.
    EXPECT_EQ(player.getCollider().getElevator(), nullptr);
    EXPECT_FALSE(player.getSpriteHandle().isValid());
    EXPECT_FALSE(player.getGunSpriteHandle().isValid());

    // Up held from the first step, as a rider jumping when the round ended
    // would: the jump is asked of the floor only.
    fighters.start(0, 1.0f, 1.0f);
    fighters.hold(0, Player::CONTROL_UP);
    fighters.step(10);
    EXPECT_FALSE(player.getCollider().isOnElevator());
    // Ten steps of a jump from the floor rise about 0.8, to y 1.8, so 1.5 is passed even if the
    // first step or two go into landing.
    EXPECT_GT(player.getCollider().getPosition().y, 1.5f);
}

TEST(PlayerRoundTest, TheFacingAtRoundStartIsRandom)
{
    FighterWorld fighters(FLAT);
    int right = 0;
    for (int i = 0; i < 60; ++i) {
        fighters.start(0, 3.0f, 1.0f);
        right += fighters.player().getOrientation() == Orientation::Right ? 1 : 0;
    }
    // With equal chances 60 starts give about 30 to the right, with a standard deviation near 4.
    // The limits are five deviations away, so a fair choice practically never fails here.
    EXPECT_GT(right, 10);
    EXPECT_LT(right, 50);
}

TEST(PlayerRoundTest, TheRoundsTimesGoToThePersonOnce)
{
    FighterWorld fighters(FLAT, 2);
    // Never started: nothing to count.
    fighters.player(1).endRound();
    EXPECT_EQ(fighters.person(1).totalGameTime, 0);

    fighters.start(0, 1.0f, 1.0f);
    fighters.start(1, 5.0f, 1.0f);
    fighters.settle();
    // Moves only the clock. Round times are read from it, so ten seconds pass without running 900
    // steps.
    fighters.clock += 10000;
    // Dies 12.1 s into the round: 12 s alive.
    fighters.player(1).hit(500.0f);
    // The time alive is credited at the moment of death, before endRound, and in whole seconds:
    // 12.1 becomes 12.
    EXPECT_EQ(fighters.person(1).timeAlive, 12);
    fighters.clock += 8000;

    for (std::size_t i = 0; i < 2; ++i) {
        fighters.player(i).endRound();
        // The second call must add nothing. Otherwise the totals below would be 40 instead of 20,
        // and the dead fighter's 12 must not grow either.
        fighters.player(i).endRound();
    }
    EXPECT_EQ(fighters.person(0).totalGameTime, 20);
    EXPECT_EQ(fighters.person(0).timeAlive, 20);
    EXPECT_EQ(fighters.person(1).totalGameTime, 20);
    EXPECT_EQ(fighters.person(1).timeAlive, 12);
    // The game was counted by start, and ending the round does not count it again.
    EXPECT_EQ(fighters.person(0).games, 1);
}

TEST(PlayerRoundTest, ATimedBonusAddsUpAndRunsOut)
{
    FighterWorld fighters(FLAT);
    fighters.start(0, 3.0f, 1.0f);
    fighters.settle();
    Player& player = fighters.player();
    ASSERT_EQ(player.getBonus(), BonusType::NONE);
    EXPECT_FALSE(player.getBonusIndicator().isVisible());

    player.setBonus(BonusType::FAST_RELOAD, 3.0f);
    player.setBonus(BonusType::FAST_RELOAD, 1.5f);
    // The same kind adds up, 3 + 1.5 = 4.5, in both the remaining time and the duration. Later
    // only the remaining time falls, and the duration keeps the total.
    EXPECT_EQ(player.getBonusRemainingTime(), 4.5f);
    EXPECT_EQ(player.getBonusDuration(), 4.5f);
    EXPECT_FLOAT_EQ(player.getReloadInterval(), 0.25f);
    EXPECT_TRUE(player.getBonusIndicator().isVisible());

    fighters.runFor(2.0f);
    EXPECT_NEAR(player.getBonusRemainingTime(), 2.5f, 0.02f);
    EXPECT_EQ(player.getBonusDuration(), 4.5f);

    // Another kind replaces it with its own time.
    player.setBonus(BonusType::SNORKEL, 1.0f);
    EXPECT_EQ(player.getBonus(), BonusType::SNORKEL);
    // The 2.5 s left of the old bonus are lost, not added, and the reload interval goes back from
    // 0.25 to 0.5.
    EXPECT_EQ(player.getBonusRemainingTime(), 1.0f);
    EXPECT_FLOAT_EQ(player.getReloadInterval(), 0.5f);
    fighters.runFor(1.05f);
    EXPECT_EQ(player.getBonus(), BonusType::NONE);
    EXPECT_EQ(player.getBonusDuration(), 0.0f);
    // The indicator gets a little longer to disappear than the bonus itself.
    fighters.runFor(0.6f);
    EXPECT_FALSE(player.getBonusIndicator().isVisible());
}

TEST(PlayerRoundTest, StatusShowsTheIndicatorsAndATemporarySkinWearsOff)
{
    FighterWorld fighters(FLAT);
    fighters.start(0, 3.0f, 1.0f);
    fighters.settle();
    Player& player = fighters.player();
    fighters.hold(0, Player::CONTROL_STATUS);
    fighters.step();
    fighters.hold(0, 0);
    for (const Indicator* shown : {&player.getLifeIndicator(), &player.getAirIndicator(),
                                   &player.getNameIndicator(), &player.getBulletsIndicator()}) {
        EXPECT_TRUE(shown->isVisible());
    }
    EXPECT_FALSE(player.getReloadIndicator().isVisible());
    fighters.runFor(5.1f);
    EXPECT_FALSE(player.getNameIndicator().isVisible());

    // The sprite points to this list and does not copy it, as the address check below shows, so
    // the list must live for as long as the skin is worn.
    const TextureList smear(26, Texture{77, 77});
    player.useTemporarySkin(smear);
    EXPECT_GE(player.getTempSkinDuration(), 10.0f);
    EXPECT_LT(player.getTempSkinDuration(), 15.0f);
    EXPECT_EQ(player.getSprite()->getTextures(), &smear);
    // The duration varies between 10 and 15 s, so the test reads the actual value and checks 0.1 s
    // before and 0.1 s after that moment.
    const float wearsOff = player.getTempSkinDuration();
    fighters.runFor(wearsOff - 0.1f);
    EXPECT_EQ(player.getSprite()->getTextures(), &smear);
    fighters.runFor(0.2f);
    EXPECT_EQ(player.getTempSkinDuration(), 0.0f);
    EXPECT_EQ(player.getSprite()->getTextures(), &player.getSkin());
}
