/*
 * Drives fighters through small levels drawn as text and checks how they jump, walk, duck, change
 * speed, ride platforms, splash into water and get free of walls. Each test builds its own
 * FighterWorld, places fighters with start, sets keys with hold where it needs them, and advances
 * time with step, runFor or settle before reading the player back. Held keys stay down until the
 * next hold, and a change takes effect only once a step has run. Positions are in blocks, and
 * about 90 steps make a second.
 */
#include "support/FighterWorld.h"
#include "world/Elevator.h"
#include "world/ElevatorList.h"
#include "world/GameSettings.h"
#include "world/Player.h"
#include "world/Sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::FighterWorld;
using Korvo::Testing::STEP;

namespace {

// Rows are listed from the top of the level down. The last one is a floor one block thick, so a
// fighter standing on it has y 1.
const std::vector<std::string> FLAT = {
    "..........", "..........", "..........", "..........", "..........", "##########",
};

} // namespace

TEST(PlayerMovementTest, HoldingUpJumpsAgainAtEveryLanding)
{
    FighterWorld fighters(FLAT);
    fighters.start(0, 4.0f, 1.0f);
    fighters.settle();
    Player& player = fighters.player();
    ASSERT_TRUE(player.isOnGround());

    fighters.hold(0, Player::CONTROL_UP);
    fighters.step();
    // The jump, less one step of gravity.
    EXPECT_NEAR(player.getVelocity().y, 7.7f - 11.0f * STEP, 1e-4f);

    // The first jump is counted here, since previous starts out positive and the loop sees only
    // changes to rising. A jump lasts about 2 * 7.7 / 11 = 1.4 s, so 400 steps, about 4.4 s, hold
    // three landings.
    int takeOffs = 1;
    float highest = 0.0f;
    float previous = player.getVelocity().y;
    for (int i = 0; i < 400; ++i) {
        fighters.step();
        const float vy = player.getVelocity().y;
        // Zero counts as not rising, so a take-off is found whether the step before it ended in a
        // fall or at rest on the floor.
        if (previous <= 0.0f && vy > 0.0f) {
            ++takeOffs;
        }
        previous = vy;
        highest = std::max(highest, player.getCollider().getPosition().y);
    }
    EXPECT_GE(takeOffs, 3);
    // About 7.7² / 22 blocks above the floor, and never a double jump without the bonus.
    EXPECT_NEAR(highest, 1.0f + 7.7f * 7.7f / 22.0f, 0.15f);
}

// Tries the second jump with the bonus while rising, with the bonus while falling, and without the
// bonus while rising. Only the first may boost, so dropping either condition in the game fails one
// of the other cases.
TEST(PlayerMovementTest, ASecondJumpNeedsFastMovementAndARisingFighter)
{
    struct Case
    {
        bool fastMovement;
        bool whileRising;
        bool boosted;
    };
    const Case cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fastMovement ? "fast movement" : "no bonus") +
                     (c.whileRising ? ", rising" : ", falling"));
        FighterWorld fighters(FLAT);
        fighters.start(0, 4.0f, 1.0f);
        fighters.settle();
        Player& player = fighters.player();
        if (c.fastMovement) {
            // Set after settle and for longer than the case lasts, so the bonus cannot run out
            // before the second press.
            player.setBonus(BonusType::FAST_MOVEMENT, 20.0f);
        }

        fighters.hold(0, Player::CONTROL_UP);
        fighters.step();
        // The key has to be seen released for a step, because the second jump needs a new press.
        // The last check of the test shows that a key kept down does nothing in the air.
        fighters.hold(0, 0);
        fighters.step();
        if (!c.whileRising) {
            // Runs past the top of the jump. The fall has barely begun when the loop ends, so the
            // fighter is still well above the floor for the next press.
            while (player.getVelocity().y > 0.0f) {
                fighters.step();
            }
        }
        ASSERT_FALSE(player.isOnGround());
        const float before = player.getVelocity().y;
        fighters.hold(0, Player::CONTROL_UP);
        fighters.step();
        const float gained = player.getVelocity().y - before;
        if (c.boosted) {
            // The second jump adds 7.7 to the speed the fighter already has instead of replacing
            // it: about 7.7 - 0.12 = 7.58 gained in this step. Without a boost the step only costs
            // the 0.12 of gravity.
            EXPECT_NEAR(gained, 7.7f - 11.0f * STEP, 1e-3f);
        } else {
            EXPECT_NEAR(gained, -11.0f * STEP, 1e-3f);
        }
        // Holding the key on gives no further jump in the air.
        const float after = player.getVelocity().y;
        fighters.step();
        EXPECT_LT(player.getVelocity().y, after);
    }
}

TEST(PlayerMovementTest, WalkingTurnsTheFighterAndAnimatesTheBody)
{
    FighterWorld fighters(FLAT);
    fighters.start(0, 4.0f, 1.0f);
    fighters.settle();
    Player& player = fighters.player();
    EXPECT_EQ(player.getSprite()->getAnimation(), Player::kvSAnim);

    fighters.hold(0, Player::CONTROL_LEFT);
    fighters.runFor(0.3f);
    EXPECT_TRUE(player.hasFlag(Player::MOVING_LEFT));
    EXPECT_LT(player.getVelocity().x, 0.0f);
    EXPECT_EQ(player.getOrientation(), Orientation::Left);
    EXPECT_EQ(player.getSprite()->getAnimation(), Player::kvWAnim);
    EXPECT_EQ(player.getSprite()->getOrientation(), Orientation::Left);
    EXPECT_LT(player.getCollider().getPosition().x, 4.0f);

    fighters.hold(0, Player::CONTROL_RIGHT);
    // Longer than the walk to the left, as the fighter must first lose his leftward speed before
    // he moves right.
    fighters.runFor(0.5f);
    EXPECT_GT(player.getVelocity().x, 0.0f);
    EXPECT_EQ(player.getOrientation(), Orientation::Right);
    EXPECT_EQ(player.getGunSprite()->getOrientation(), Orientation::Right);

    fighters.hold(0, 0);
    fighters.runFor(1.0f);
    // Exact zero is intended: friction has to end in a full stop, not in an ever smaller drift,
    // and the standing animation is expected along with it.
    EXPECT_EQ(player.getVelocity().x, 0.0f);
    EXPECT_EQ(player.getSprite()->getAnimation(), Player::kvSAnim);
    EXPECT_EQ(player.getSprite()->getPosition(), player.getCollider().getPosition());
}

TEST(PlayerMovementTest, DuckingStopsTheWalk)
{
    FighterWorld fighters(FLAT);
    fighters.start(0, 2.0f, 1.0f);
    fighters.settle();
    Player& player = fighters.player();
    fighters.hold(0, Player::CONTROL_RIGHT);
    fighters.runFor(0.5f);
    ASSERT_GT(player.getVelocity().x, 0.0f);

    // Right stays held while down is added, so this checks which key wins. Ducking does, and the
    // walking flag goes in the same step.
    fighters.hold(0, Player::CONTROL_RIGHT | Player::CONTROL_DOWN);
    fighters.step();
    EXPECT_TRUE(player.hasFlag(Player::DUCKING));
    EXPECT_FALSE(player.hasFlag(Player::MOVING_RIGHT));
    // The collision box loses 0.2 of its height of 1.0 while ducking, and the gun is drawn 0.15
    // lower to match. The last check of the test sees the full height return one step after the
    // keys are released.
    EXPECT_FLOAT_EQ(player.getCollisionRect().rightTop.y - player.getCollisionRect().leftBottom.y, 0.8f);
    EXPECT_EQ(player.getSprite()->getAnimation(), Player::kvDAnim);
    const Vector& position = player.getCollider().getPosition();
    EXPECT_FLOAT_EQ(player.getGunSprite()->getPosition().y, position.y - 0.15f);

    // Friction alone now: the fighter slides to a stop with right still held.
    fighters.runFor(1.0f);
    // Taken after a second of sliding. The exact comparison half a second later proves that the
    // fighter rests and does not creep.
    const float stoppedAt = player.getCollider().getPosition().x;
    fighters.runFor(0.5f);
    EXPECT_EQ(player.getVelocity().x, 0.0f);
    EXPECT_EQ(player.getCollider().getPosition().x, stoppedAt);
    EXPECT_TRUE(player.hasFlag(Player::DUCKING));

    fighters.hold(0, 0);
    fighters.step();
    EXPECT_FALSE(player.hasFlag(Player::DUCKING));
    EXPECT_FLOAT_EQ(player.getCollisionRect().rightTop.y - player.getCollisionRect().leftBottom.y, 1.0f);
}

TEST(PlayerMovementTest, DownInTheAirCutsAJumpShort)
{
    FighterWorld fighters(FLAT);
    fighters.start(0, 4.0f, 1.0f);
    fighters.settle();
    Player& player = fighters.player();
    fighters.hold(0, Player::CONTROL_UP);
    fighters.runFor(0.1f);
    // After 0.1 s of rising about 7.7 - 11 * 0.1 = 6.6 is left, so there is real upward speed for
    // the down key to cancel.
    ASSERT_GT(player.getVelocity().y, 5.0f);

    fighters.hold(0, Player::CONTROL_UP | Player::CONTROL_DOWN);
    fighters.step();
    // The upward speed is dropped to zero first and gravity then acts for one step, which leaves
    // about -0.12. Up is still held but gives no new jump, and down in the air does not count as
    // ducking.
    EXPECT_NEAR(player.getVelocity().y, -11.0f * STEP, 1e-4f);
    EXPECT_FALSE(player.hasFlag(Player::DUCKING));
}

TEST(PlayerMovementTest, SpeedFollowsWaterSkinBonusGunAndLife)
{
    // The water is two blocks deep, at y 1 and 2 in columns 3 and 4. Fighter 1 starts at its
    // bottom with his head under water, fighter 0 stays dry, and the two can be compared in the
    // same world.
    const std::vector<std::string> pool = {
        "......", "......", "...bb.", "...bb.", "######",
    };
    FighterWorld fighters(pool, 2);
    fighters.start(0, 0.0f, 1.0f);
    fighters.start(1, 3.0f, 1.0f);
    fighters.settle();
    Player& dry = fighters.player(0);
    Player& wet = fighters.player(1);
    ASSERT_EQ(dry.getHeadWater(), Water::NONE);
    ASSERT_EQ(wet.getHeadWater(), Water::BLUE);

    // Healthy and armed: the plain speed.
    EXPECT_FLOAT_EQ(dry.getSpeed(), 1.0f);
    EXPECT_FLOAT_EQ(wet.getSpeed(), 0.67f);
    // Wounded fighters run faster.
    dry.addLife(-50.0f, false);
    // With 50 life left this is 1.4 - 0.2 = 1.2. The same expression gives 1.0 at 100 life, so it
    // meets the plain speed checked above without a jump.
    EXPECT_FLOAT_EQ(dry.getSpeed(), 1.4f - 50.0f / 250.0f);
    // So do smeared ones, at half the pace.
    dry.useTemporarySkin(dry.getSkin());
    EXPECT_FLOAT_EQ(dry.getSpeed(), 0.5f * (1.4f - 50.0f / 250.0f));

    wet.setBonus(BonusType::SNORKEL, 20.0f);
    EXPECT_FLOAT_EQ(wet.getSpeed(), 1.0f);
    // A bonus of another kind replaces the snorkel, so the water factor is back and is multiplied
    // by the bonus: 0.67 * 1.43, about 0.96.
    wet.setBonus(BonusType::FAST_MOVEMENT, 20.0f);
    EXPECT_FLOAT_EQ(wet.getSpeed(), 0.67f * 1.43f);

    // Unarmed.
    fighters.hold(1, Player::CONTROL_PICK);
    fighters.step();
    fighters.hold(1, 0);
    // Clears fast movement, which would otherwise multiply the result by 1.43 and hide the factor
    // of 1.4 for being unarmed.
    wet.setBonus(BonusType::NONE, 0.0f);
    EXPECT_FALSE(wet.hasFlag(Player::HAS_GUN));
    EXPECT_FLOAT_EQ(wet.getSpeed(), 0.67f * 1.4f);
}

TEST(PlayerMovementTest, AFighterStuckInAWallIsRescuedAfterFiveSeconds)
{
    // The block is two by two and the fighter starts wholly inside its lower left cell, so he is
    // not simply pushed out as in the next test.
    const std::vector<std::string> walls = {
        "......",
        "..##..",
        "..##..",
        "######",
    };
    FighterWorld fighters(walls);
    fighters.start(0, 2.0f, 1.0f);
    Player& player = fighters.player();
    // Checked on both sides of the limit: at 4.9 s he is still in place and the stuck time has
    // followed the clock, at 5.1 s he has been moved and the time is back to zero.
    fighters.runFor(4.9f);
    EXPECT_TRUE(player.getCollider().isInWall());
    EXPECT_NEAR(player.getTimeStuck(), 4.9f, 0.02f);
    EXPECT_GT(player.getCollider().getPosition().x, 1.5f);

    fighters.runFor(0.2f);
    // The first starting position: the bottom row, leftmost cell on a floor.
    EXPECT_FALSE(player.getCollider().isInWall());
    EXPECT_EQ(player.getTimeStuck(), 0.0f);
    EXPECT_NEAR(player.getCollider().getPosition().x, 0.0f, 0.01f);
    EXPECT_NEAR(player.getCollider().getPosition().y, 1.0f, 0.01f);
}

TEST(PlayerMovementTest, ABodyPushedOutOfAWallIsNotRescued)
{
    const std::vector<std::string> ledge = {
        "......",
        "......",
        "..#...",
        "######",
    };
    FighterWorld fighters(ledge);
    // Centre inside the block at first; the step pushes the body out to its right.
    fighters.start(0, 2.2f, 1.0f);
    Player& player = fighters.player();
    fighters.step();
    // The first step still counts as stuck although it moves the body out. The second finds it
    // free and resets the time, so short contacts cannot add up to a rescue.
    EXPECT_GT(player.getTimeStuck(), 0.0f);
    fighters.step();
    EXPECT_EQ(player.getTimeStuck(), 0.0f);
    // Longer than the five second limit. A wrong rescue would put him at x 0, the leftmost cell on
    // the floor, while 2.925 is where the push left him against the block.
    fighters.runFor(6.0f);
    EXPECT_NEAR(player.getCollider().getPosition().x, 2.925f, 0.01f);
    EXPECT_NEAR(player.getCollider().getPosition().y, 1.0f, 0.01f);
}

TEST(PlayerMovementTest, FightersBeyondTheEdgesStayInTheLevel)
{
    FighterWorld fighters(FLAT, 3);
    fighters.settings.setScreenMode(ScreenMode::SplitScreen);
    // Left of the level, right of it and far above it. The first two then keep walking outward,
    // and the other held keys make shooting, picking and the status display run for fighters near
    // or beyond the edges.
    fighters.start(0, -5.0f, 2.0f);
    fighters.start(1, 14.0f, 3.0f);
    fighters.start(2, 4.0f, 40.0f);
    fighters.hold(0, Player::CONTROL_LEFT | Player::CONTROL_UP | Player::CONTROL_SHOOT);
    fighters.hold(1, Player::CONTROL_RIGHT | Player::CONTROL_UP | Player::CONTROL_PICK);
    fighters.hold(2, Player::CONTROL_DOWN | Player::CONTROL_STATUS);
    // Ten seconds, so the five second rescue has time to happen within the loop.
    for (int i = 0; i < 900; ++i) {
        fighters.step();
        for (std::size_t p = 0; p < 3; ++p) {
            const Vector& position = fighters.player(p).getCollider().getPosition();
            // Clamped to [-0.1, width - 0.9] before the step's last move.
            ASSERT_GE(position.x, -0.15f) << "fighter " << p << ", step " << i;
            ASSERT_LE(position.x, 10.0f - 0.85f) << "fighter " << p << ", step " << i;
            ASSERT_TRUE(std::isfinite(position.y)) << "fighter " << p << ", step " << i;
        }
    }
    // Above the level everything counts as wall: that one was brought back to the floor.
    EXPECT_NEAR(fighters.player(2).getCollider().getPosition().y, 1.0f, 0.01f);
}

TEST(PlayerMovementTest, ARiderCarriedOutOfTheLevelIsBroughtBack)
{
    FighterWorld fighters(FLAT);
    fighters.settings.setScreenMode(ScreenMode::SplitScreen);
    Elevator lift(false);
    lift.addControlPoint(Vector(4.0f, 1.0f, 0.0f), 0.0f);
    // The level is only six rows high, so the platform carries its rider far beyond the top.
    lift.addControlPoint(Vector(4.0f, 30.0f, 0.0f), 0.0f);
    fighters.getWorld().getElevatorList().add(lift);
    fighters.start(0, 4.0f, 1.0f);
    Player& player = fighters.player();

    float highest = 0.0f;
    bool rescued = false;
    for (int i = 0; i < 90 * 20; ++i) {
        fighters.step();
        const float y = player.getCollider().getPosition().y;
        ASSERT_TRUE(std::isfinite(y)) << "step " << i;
        // Being low counts as a rescue only after the fighter has been above 10, because he also
        // starts at y 1.
        if (highest > 10.0f && y < 2.0f) {
            rescued = true;
        }
        highest = std::max(highest, y);
    }
    EXPECT_GT(highest, 10.0f);
    EXPECT_TRUE(rescued);
}

// A fighter leaves a platform by jumping, whether it waits, rises or moves
// sideways, and rises at least as high as from the floor.
TEST(PlayerMovementTest, AFighterJumpsOffAPlatform)
{
    struct Case
    {
        const char* name;
        Vector from, to;
        float wait;
    };
    const Case cases[] = {
        {"waiting", {4.0f, 2.0f, 0.0f}, {4.0f, 3.0f, 0.0f}, 1000.0f},
        {"rising", {4.0f, 2.0f, 0.0f}, {4.0f, 5.0f, 0.0f}, 0.0f},
        {"sideways", {2.0f, 2.0f, 0.0f}, {7.0f, 2.0f, 0.0f}, 0.0f},
    };
    // Twelve rows leave air above the highest platform: from y 5 a jump of about 2.7 ends below 8.
    std::vector<std::string> map(12, "..........");
    map.back() = "##########";
    for (const Case& c : cases) {
        FighterWorld fighters(map);
        Elevator lift(false);
        lift.addControlPoint(c.from, c.wait);
        lift.addControlPoint(c.to, c.wait);
        fighters.getWorld().getElevatorList().add(lift);
        fighters.start(0, c.from.x, c.from.y);
        Player& player = fighters.player();
        // About 0.22 s, enough to be standing on the platform and well within the waiting case's
        // pause of 1000 ms.
        for (int i = 0; i < 20; ++i) {
            fighters.step();
        }
        ASSERT_NE(player.getCollider().getElevator(), nullptr) << c.name;
        const float start = player.getCollider().getPosition().y;
        fighters.hold(0, Player::CONTROL_UP);
        // Up is held for a single step, so the height below comes from one jump and not from a
        // second one after landing.
        fighters.step();
        fighters.hold(0, 0);
        float highest = start;
        // The top is reached after 7.7 / 11 = 0.7 s, about 63 steps. With the step above, 61 have
        // run, which is within a hundredth of a block of the full 2.7.
        for (int i = 0; i < 60; ++i) {
            fighters.step();
            highest = std::max(highest, player.getCollider().getPosition().y);
        }
        EXPECT_GT(highest - start, 2.4f) << c.name;
    }
}

// A rider who walks toward a wall beside the platform's path is stopped at it
// as a walker on a floor is, whichever way the platform goes, and can jump and
// walk off afterwards.
TEST(PlayerMovementTest, ARiderWalkingIntoAWallIsStoppedAtIt)
{
    struct Case
    {
        const char* name;
        Vector from, to;
        float waitAtStart, waitAtEnd; // milliseconds
    };
    // Paths for a wall on the right (column 6) of a platform in column 5;
    // the left cases are their mirror images (wall in column 3, platform in 4).
    const Case cases[] = {
        {"rising", {5.0f, 2.0f, 0.0f}, {5.0f, 7.0f, 0.0f}, 0.0f, 0.0f},
        {"sinking", {5.0f, 7.0f, 0.0f}, {5.0f, 2.0f, 0.0f}, 0.0f, 0.0f},
        // It stays at the wall a while once there.
        {"sideways", {4.0f, 4.0f, 0.0f}, {5.0f, 4.0f, 0.0f}, 0.0f, 3000.0f},
        {"waiting", {5.0f, 4.0f, 0.0f}, {5.0f, 6.0f, 0.0f}, 5000.0f, 0.0f},
    };
    for (const bool right : {true, false}) {
        const int wall = right ? 6 : 3;
        // The sign lets both directions share the same checks: multiplied by it, a larger value is
        // nearer the wall on either side.
        const float toWall = right ? 1.0f : -1.0f;
        // Column c becomes 9 - c in a level of ten columns, so a platform in column 5 moves to 4
        // and the wall from 6 to 3.
        const auto mirrored = [&](const Vector& v) { return right ? v : Vector(9.0f - v.x, v.y, 0.0f); };
        std::vector<std::string> map(10, "..........");
        // Leaves the top row open and the floor row to the line below, so the wall stands beside
        // the platform along its whole path.
        for (std::size_t row = 1; row + 1 < map.size(); ++row) {
            map[row][static_cast<std::size_t>(wall)] = '#';
        }
        map.back() = "##########";
        for (const Case& c : cases) {
            const std::string name =
                std::string(c.name) + (right ? ", wall on the right" : ", wall on the left");
            FighterWorld fighters(map);
            Elevator lift(false);
            lift.addControlPoint(mirrored(c.from), c.waitAtStart);
            lift.addControlPoint(mirrored(c.to), c.waitAtEnd);
            fighters.getWorld().getElevatorList().add(lift);
            const Vector start = mirrored(c.from);
            fighters.start(0, start.x, start.y);
            Player& player = fighters.player();
            fighters.step(5);
            ASSERT_TRUE(player.getCollider().isOnElevator()) << name;

            // Where a walker pressing against this wall rests, with a little room.
            const float resting = right ? static_cast<float>(wall) - 0.9f : static_cast<float>(wall) + 0.9f;
            // Starts far away from the wall on the side the fighter comes from, so the first
            // position replaces it.
            float closest = toWall * -100.0f;
            fighters.hold(0, right ? Player::CONTROL_RIGHT : Player::CONTROL_LEFT);
            for (int i = 0; i < 120; ++i) {
                fighters.step();
                const float x = player.getCollider().getPosition().x;
                ASSERT_FALSE(player.getCollider().isInWall()) << name << ", step " << i << ", x " << x;
                ASSERT_LE(toWall * (x - resting), 0.0f) << name << ", step " << i << ", x " << x;
                ASSERT_TRUE(player.getCollider().isOnElevator()) << name << ", step " << i;
                // The largest x for a wall on the right, the smallest for one on the left. It
                // guards against a pass in which the rider is held back before he gets to the
                // wall.
                closest = toWall * std::max(toWall * closest, toWall * x);
            }
            EXPECT_GT(toWall * (closest - resting), -0.05f) << name << ": never reached the wall";

            const float before = player.getCollider().getPosition().y;
            fighters.hold(0, Player::CONTROL_UP);
            fighters.step();
            fighters.hold(0, 0);
            float highest = before;
            for (int i = 0; i < 60; ++i) {
                fighters.step();
                highest = std::max(highest, player.getCollider().getPosition().y);
            }
            // Off a sinking platform a jump rises less than from the floor.
            EXPECT_GT(highest - before, 1.2f) << name << ": no jump";

            const float atWall = player.getCollider().getPosition().x;
            fighters.hold(0, right ? Player::CONTROL_LEFT : Player::CONTROL_RIGHT);
            fighters.runFor(1.0f);
            // Positive when he has moved away from the wall, whichever side it is on.
            EXPECT_GT(toWall * (atWall - player.getCollider().getPosition().x), 1.0f)
                << name << ": no walk off";
            EXPECT_FALSE(player.getCollider().isInWall()) << name;
        }
    }
}

TEST(PlayerMovementTest, FeetEnteringWaterSplashOncePerEntry)
{
    FighterWorld fighters({"......", "......", "......", "..bb..", "######"});
    fighters.start(0, 2.0f, 3.0f);
    Player& player = fighters.player();
    // Taken after start, so the fighter's own sprites are included and anything beyond this number
    // is a splash.
    const std::size_t ownSprites = fighters.getWorld().getSpriteList().size();
    // Kept outside the lambda, so a splash still showing when one call ends is not counted again
    // by the next.
    std::size_t previous = 0;
    // Splash sprites that appeared during the steps.
    auto countEntries = [&](float seconds) {
        int entries = 0;
        for (int i = 0; i < static_cast<int>(seconds * 90.0f); ++i) {
            fighters.step();
            // The subtraction is unsigned, so the fighter's own sprites have to stay in the list
            // for the whole test.
            const std::size_t splashes = fighters.getWorld().getSpriteList().size() - ownSprites;
            // Only a rise in the number counts. A splash that stays on screen for many steps is
            // one entry, and one that disappears is none.
            entries += splashes > previous ? 1 : 0;
            previous = splashes;
        }
        return entries;
    };

    // Falling in: one splash, and none while standing in the water.
    EXPECT_EQ(countEntries(1.0f), 1);
    EXPECT_EQ(player.getFeetWater(), Water::BLUE);
    EXPECT_EQ(player.getHeadWater(), Water::BLUE);
    EXPECT_EQ(countEntries(2.0f), 0);
    EXPECT_EQ(previous, 0u);

    // Every jump leaves the water and lands in it again.
    fighters.hold(0, Player::CONTROL_UP);
    const int entries = countEntries(5.0f);
    // A jump from a dry floor takes about 1.4 s, so 5 s hold three or four. The range leaves room
    // for the exact timing but fails if a splash came with every step in the water.
    EXPECT_GE(entries, 3);
    EXPECT_LE(entries, 5);
}
