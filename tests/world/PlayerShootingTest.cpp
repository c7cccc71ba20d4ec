/*
 * Runs fighters on a small flat level and checks when the shoot key leads to shots, and what a
 * shot does to ammunition, reload time, indicators and the person's shot count. A test starts a
 * fighter in a FighterWorld, usually lets it settle, sets the held keys with hold and lets time
 * pass with step or runFor. The pistol and the bow note each firing in their fired lists, which
 * the tests read afterwards. Keys stay down until the next hold for that fighter, so a release is
 * written out as hold(0, 0).
 */
#include "people/Person.h"
#include "support/FighterWorld.h"
#include "world/Player.h"
#include "world/Sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::CountingWeapon;
using Korvo::Testing::FighterWorld;

namespace {

const std::vector<std::string> FLAT = {
    "........",
    "........",
    "........",
    "########",
};

} // namespace

TEST(PlayerShootingTest, AmmunitionBonusesAndTheReloadIntervalDecideTheShots)
{
    // One row per run: what the fighter starts with, then the firings and the ammunition expected
    // at the end. With fast reload, nine shots in 2.2 s fit an interval of 0.25 s, at 0, 0.25 and
    // so on up to 2 s, which leaves 20 - 9 = 11 bullets.
    struct Case
    {
        const char* name;
        std::int32_t ammo;
        const BonusType* bonus;
        std::size_t shots;
        std::int32_t ammoLeft;
    };
    // Shoot held for 2.2 s with a weapon of 0.5 s: at 0, 0.5, 1, 1.5 and 2 s.
    const Case cases[] = {
        {"plenty", 10, &BonusType::NONE, 5, 5},
        {"three bullets", 3, &BonusType::NONE, 3, 0},
        {"no bullets", 0, &BonusType::NONE, 0, 0},
        {"no bullets, infinite ammo", 0, &BonusType::INFINITE_AMMO, 5, 0},
        {"infinite ammo keeps the count", 4, &BonusType::INFINITE_AMMO, 5, 4},
        {"fast reload", 20, &BonusType::FAST_RELOAD, 9, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FighterWorld fighters(FLAT);
        fighters.start(0, 3.0f, 1.0f, c.ammo);
        fighters.settle();
        Player& player = fighters.player();
        player.setBonus(*c.bonus, 30.0f);
        fighters.hold(0, Player::CONTROL_SHOOT);
        fighters.runFor(2.2f);
        EXPECT_EQ(fighters.pistol.fired.size(), c.shots);
        EXPECT_EQ(player.getAmmo(), c.ammoLeft);
        // The person's statistic follows the firings, not the bullets spent: with infinite ammo it
        // rises by 5 while the count stays at 0 or 4.
        EXPECT_EQ(fighters.person().shots, static_cast<std::int32_t>(c.shots));
        for (const CountingWeapon::Shooting& shot : fighters.pistol.fired) {
            EXPECT_EQ(shot.player, &player);
            EXPECT_EQ(shot.orientation, player.getOrientation());
        }
    }
}

TEST(PlayerShootingTest, FiringRestartsTheGunAndShowsTheIndicators)
{
    FighterWorld fighters(FLAT);
    fighters.start(0, 3.0f, 1.0f, 5);
    fighters.settle();
    Player& player = fighters.player();
    Sprite& gun = *player.getGunSprite();
    // The gun must have left frame 0 before the shot, or finding it at 0 afterwards would not show
    // a restart.
    ASSERT_NE(gun.getFrame(), 0u);
    ASSERT_FALSE(player.getReloadIndicator().isVisible());

    fighters.hold(0, Player::CONTROL_SHOOT);
    player.update(fighters.getWorld(), Korvo::Testing::STEP);
    EXPECT_EQ(fighters.pistol.fired.size(), 1u);
    EXPECT_EQ(gun.getFrame(), 0u);
    EXPECT_TRUE(player.getReloadIndicator().isVisible());
    EXPECT_TRUE(player.getBulletsIndicator().isVisible());
    // The update that fires sets the full 0.5 s and already takes its own step off it.
    EXPECT_NEAR(player.getTimeToReload(), 0.5f - Korvo::Testing::STEP, 1e-5f);
}

// The bonus doubles the firings, not the cost: two entries and two counted shots, but the
// ammunition goes from 10 to 9. The first shot goes the way the fighter faces, the second the
// other way.
TEST(PlayerShootingTest, SplitFireShootsBothWaysAndCountsTwice)
{
    FighterWorld fighters(FLAT);
    fighters.start(0, 3.0f, 1.0f, 10);
    fighters.settle();
    Player& player = fighters.player();
    player.setBonus(BonusType::SPLIT_FIRE, 20.0f);
    fighters.hold(0, Player::CONTROL_SHOOT);
    fighters.step();
    ASSERT_EQ(fighters.pistol.fired.size(), 2u);
    EXPECT_EQ(fighters.pistol.fired[0].orientation, player.getOrientation());
    EXPECT_NE(fighters.pistol.fired[1].orientation, player.getOrientation());
    EXPECT_EQ(player.getAmmo(), 9);
    EXPECT_EQ(fighters.person().shots, 2);
}

// getTimeToReload runs down as a chargeable weapon fills: 1 is an empty charge, 0.5 half and 0
// full. The held key only builds up the charge; the shot comes in the step after the release, and
// only from half charge upwards.
TEST(PlayerShootingTest, AChargeableWeaponFiresOnReleaseFromHalfCharge)
{
    FighterWorld fighters(FLAT);
    fighters.start(0, 3.0f, 1.0f, 10, Weapon(&fighters.bow));
    Player& player = fighters.player();
    // A round starts with an empty charge, which fills by itself up to half.
    EXPECT_FLOAT_EQ(player.getTimeToReload(), 1.0f);
    fighters.settle();
    EXPECT_NEAR(player.getTimeToReload(), 0.5f, 0.02f);

    // Released at about 0.6: fires, with the charge it had.
    fighters.hold(0, Player::CONTROL_SHOOT);
    fighters.runFor(0.1f);
    EXPECT_TRUE(fighters.bow.fired.empty());
    fighters.hold(0, 0);
    fighters.step();
    ASSERT_EQ(fighters.bow.fired.size(), 1u);
    EXPECT_NEAR(fighters.bow.fired[0].timeToReload, 0.4f, 0.03f);
    EXPECT_NEAR(player.getTimeToReload(), 1.0f, 0.02f);

    // Held for 0.3 from empty: too little, nothing on release.
    fighters.hold(0, Player::CONTROL_SHOOT);
    // 1.0 - 0.3 leaves 0.7, which is still above the 0.5 needed.
    fighters.runFor(0.3f);
    fighters.hold(0, 0);
    fighters.step();
    EXPECT_EQ(fighters.bow.fired.size(), 1u);

    // Without the key it charges on only to half and waits there.
    fighters.runFor(1.0f);
    EXPECT_NEAR(player.getTimeToReload(), 0.5f, 0.02f);
    fighters.hold(0, Player::CONTROL_SHOOT);
    // 0.7 s is more than the 0.5 s left to a full charge, so the value must stop at 0 and not run
    // on to -0.2; hence the exact comparison.
    fighters.runFor(0.7f);
    EXPECT_EQ(player.getTimeToReload(), 0.0f);
    fighters.hold(0, 0);
    fighters.step();
    ASSERT_EQ(fighters.bow.fired.size(), 2u);
    EXPECT_EQ(fighters.bow.fired[1].timeToReload, 0.0f);
    EXPECT_EQ(player.getAmmo(), 8);
}

TEST(PlayerShootingTest, TheDeadDoNotShootAndGhostsMoveWithoutShooting)
{
    FighterWorld fighters(FLAT, 2);
    fighters.start(0, 1.0f, 1.0f);
    fighters.start(1, 5.0f, 1.0f);
    fighters.settle();
    Player& dead = fighters.player(0);
    Player& ghost = fighters.player(1);
    ASSERT_TRUE(dead.hit(200.0f));
    ASSERT_TRUE(ghost.hit(200.0f));
    // The second fighter is turned into a ghost by hand, so the two differ in these flags while
    // they get the same keys.
    ghost.setFlag(Player::GHOST);
    ghost.clearFlag(Player::LYING);

    const float deadX = dead.getCollider().getPosition().x;
    const float ghostX = ghost.getCollider().getPosition().x;
    fighters.hold(0, Player::CONTROL_SHOOT | Player::CONTROL_RIGHT);
    fighters.hold(1, Player::CONTROL_SHOOT | Player::CONTROL_RIGHT);
    fighters.runFor(1.0f);
    EXPECT_TRUE(fighters.pistol.fired.empty());
    EXPECT_EQ(dead.getCollider().getPosition().x, deadX);
    EXPECT_GT(ghost.getCollider().getPosition().x, ghostX + 0.5f);
}

TEST(PlayerShootingTest, PickingDropsTheWeaponEvenWithNothingToPickUp)
{
    FighterWorld fighters(FLAT);
    fighters.start(0, 3.0f, 1.0f, 7);
    fighters.settle();
    Player& player = fighters.player();
    fighters.hold(0, Player::CONTROL_SHOOT);
    fighters.step();
    ASSERT_TRUE(player.getReloadIndicator().isVisible());

    fighters.hold(0, Player::CONTROL_PICK);
    fighters.step();
    EXPECT_FALSE(player.hasFlag(Player::HAS_GUN));
    EXPECT_FALSE(player.getGunSprite()->isDraw());
    // Released, or the dropped weapon would be picked up again once it may be.
    fighters.hold(0, 0);
    // 0.6 s outlasts the 0.5 s reload of the shot above, so the indicators have had time to go
    // out.
    fighters.runFor(0.6f);
    EXPECT_FALSE(player.getReloadIndicator().isVisible());
    EXPECT_FALSE(player.getBulletsIndicator().isVisible());

    fighters.hold(0, Player::CONTROL_SHOOT);
    fighters.runFor(1.0f);
    EXPECT_EQ(fighters.pistol.fired.size(), 1u);
}

TEST(PlayerShootingTest, APickedWeaponIsUsableOnceThePickUpAnimationEnds)
{
    FighterWorld fighters(FLAT);
    fighters.start(0, 3.0f, 1.0f, 7);
    fighters.settle();
    Player& player = fighters.player();
    fighters.hold(0, Player::CONTROL_PICK);
    fighters.step();
    fighters.hold(0, 0);

    player.pickWeapon(Weapon(&fighters.bow), 4, 0.3f);
    EXPECT_TRUE(player.hasFlag(Player::PICKING));
    EXPECT_EQ(player.getWeapon(), Weapon(&fighters.bow));
    EXPECT_EQ(player.getAmmo(), 4);
    // A chargeable weapon comes empty, whatever reload time it had.
    EXPECT_FLOAT_EQ(player.getTimeToReload(), 1.0f);
    EXPECT_EQ(player.getGunSprite()->getAnimation(), CountingWeapon::GUN_ANIMATION);

    fighters.hold(0, Player::CONTROL_SHOOT | Player::CONTROL_RIGHT);
    fighters.step();
    EXPECT_EQ(player.getSprite()->getAnimation(), Player::kvPAnim);
    EXPECT_FALSE(player.getGunSprite()->isDraw());
    // Ten pictures of five ticks, each shown for whole steps: about 0.89 s,
    // without walking or shooting.
    fighters.runFor(0.75f);
    EXPECT_TRUE(player.hasFlag(Player::PICKING));
    EXPECT_EQ(player.getVelocity().x, 0.0f);
    // One step and 0.75 s lie inside the animation; another 0.2 s passes its end.
    fighters.runFor(0.2f);
    EXPECT_FALSE(player.hasFlag(Player::PICKING));
    EXPECT_TRUE(player.hasFlag(Player::HAS_GUN));
    EXPECT_TRUE(player.getGunSprite()->isDraw());

    fighters.hold(0, 0);
    fighters.step();
    // The release fires, so the bow is at least half charged. The animation ended only about 0.1 s
    // earlier, far too little for that, so charging goes on while the weapon is being picked up.
    EXPECT_EQ(fighters.bow.fired.size(), 1u);
}

TEST(PlayerShootingTest, WithEveryWeaponDisabledTheFighterIsUnarmed)
{
    FighterWorld fighters(FLAT);
    // An empty Weapon means no weapon at all; the ten bullets are still given, so the unchanged
    // count shows that nothing was spent.
    fighters.start(0, 3.0f, 1.0f, 10, Weapon());
    Player& player = fighters.player();
    EXPECT_FALSE(player.hasFlag(Player::HAS_GUN));
    fighters.hold(0, Player::CONTROL_SHOOT | Player::CONTROL_PICK);
    fighters.runFor(1.0f);
    EXPECT_EQ(player.getAmmo(), 10);
    EXPECT_EQ(fighters.person().shots, 0);
    EXPECT_FALSE(player.getGunSprite()->isDraw());
}
