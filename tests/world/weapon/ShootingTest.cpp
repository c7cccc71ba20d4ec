/*
 * Holds and releases the trigger of a fighter on a flat floor and counts what leaves his weapon.
 * Each test places him in a fresh ShotWorld, steps his controls through hold and then reads the
 * shots in flight. hold updates the fighter but not the world's shot list, so a fired shot is
 * still there to be counted.
 */
#include "people/Person.h"
#include "support/ShotWorld.h"
#include "world/GameSettings.h"
#include "world/weapon/LegacyShot.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::ShotWorld;

namespace {

constexpr std::size_t PISTOL = 0;
constexpr std::size_t BOW = 9;

const std::vector<std::string> FLOOR = {
    "..............................", //
    "..............................", //
    "..............................", //
    "##############################", //
};

// Steps the fighter with the given controls held, steps times.
void hold(ShotWorld& round, Player& player, std::uint32_t controls, int steps)
{
    for (int i = 0; i < steps; ++i) {
        player.setControllerState(controls);
        player.update(*round.world, ShotWorld::STEP);
    }
}

} // namespace

TEST(ShootingTest, FiringTakesABulletUnlessAmmoIsInfiniteAndNeedsOneOtherwise)
{
    // Infinite ammo fires even at 0 and leaves the count alone; without it a shot takes one
    // bullet, as from 2 to 1, and 0 fires nothing.
    const struct
    {
        std::int32_t ammo;
        bool infinite;
        std::size_t shots;
        std::int32_t ammoAfter;
    } cases[] = {
        {2, false, 1, 1},
        {0, false, 0, 0},
        {0, true, 1, 0},
        {5, true, 1, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.ammo << " " << c.infinite);
        ShotWorld round(FLOOR, 1);
        Player& player = round.place(0, 4.0f, 1.0f, PISTOL, c.ammo);
        if (c.infinite) {
            player.setBonus(BonusType::INFINITE_AMMO, 10.0f);
        }
        hold(round, player, Player::CONTROL_SHOOT, 1);
        EXPECT_EQ(round.shots(), c.shots);
        EXPECT_EQ(player.getAmmo(), c.ammoAfter);
        EXPECT_EQ(player.getPerson().shots, static_cast<std::int32_t>(c.shots));
    }
}

TEST(ShootingTest, ABowReleasedBelowHalfChargeDoesNotFireAndAboveItFiresWithTheCharge)
{
    for (const int heldSteps : {36, 72, 110}) {
        SCOPED_TRACE(heldSteps);
        ShotWorld round(FLOOR, 1);
        Player& player = round.place(0, 4.0f, 1.0f, BOW);
        const float interval = player.getReloadInterval();
        ASSERT_FLOAT_EQ(interval, 1.64f);
        // A fresh bow starts empty and charges only while the trigger is held.
        hold(round, player, Player::CONTROL_SHOOT, heldSteps);
        EXPECT_EQ(round.shots(), 0u);
        // Read before the trigger is let go, as the release fires. With 0.41 of the 1.64 left the
        // charge is 0.75, giving a speed of 18.3 and a power of 37, cut down from 37.5.
        const float charge = 1.0f - player.getTimeToReload() / interval;
        hold(round, player, 0, 1);

        if (charge < 0.5f) {
            EXPECT_EQ(round.shots(), 0u) << charge;
            continue;
        }
        ASSERT_EQ(round.shots(), 1u) << charge;
        const LegacyShot& shot = round.newest();
        EXPECT_NEAR(shot.getSpeed(), 24.4f * charge, 1e-3f);
        EXPECT_EQ(shot.getPower(), static_cast<std::int32_t>(50.0f * charge));
    }
}

TEST(ShootingTest, WithEveryWeaponDisabledAFighterHoldsTheEmptyHandAndFiresNothing)
{
    ShotWorld round(FLOOR, 1);
    for (const Weapon& weapon : Weapon::values()) {
        // Enabled first, so that disabling has something to switch off whatever the settings
        // started with.
        round.settings.enableWeapon(weapon, true);
        round.settings.enableWeapon(weapon, false);
    }
    ASSERT_TRUE(round.settings.getEnabledWeapons().empty());
    const Weapon handed = Weapon::getRandomEnabled(round.settings);
    EXPECT_TRUE(handed.isNone());

    // Five bullets are given so that a lack of ammo cannot be why nothing is fired.
    Player& player = round.place(0, 4.0f, 1.0f, handed, 5);
    for (int press = 0; press < 4; ++press) {
        hold(round, player, Player::CONTROL_SHOOT, 1);
        hold(round, player, 0, 1);
        round.world->update(ShotWorld::STEP);
    }
    EXPECT_EQ(round.shots(), 0u);
    EXPECT_FALSE(player.hasFlag(Player::DEAD));
}
