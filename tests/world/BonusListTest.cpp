/*
 * Checks how a world's bonuses and lying weapons are collected, placed, spawned at random, dropped
 * and limited in number. A typical test builds a FighterWorld from rows of text, puts a fighter in
 * with start, lays pick-ups at his place, advances the world and then reads the list, the player
 * and his messages. Spawning draws from the shared Math::randomEngine, so tests whose outcome
 * hangs on chance seed it first. Two tests make the expected draws themselves, seed again and
 * compare, which ties them to the exact order of the draws.
 */
#include "world/BonusList.h"
#include "base/math/Math.h"
#include "people/Person.h"
#include "support/FighterWorld.h"
#include "support/PickupWorlds.h"
#include "world/Bonus.h"
#include "world/BonusType.h"
#include "world/InfoMessageQueue.h"
#include "world/Level.h"
#include "world/LyingWeapon.h"
#include "world/Player.h"
#include "world/Sprite.h"
#include "world/World.h"
#include "world/bonus/Pickups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::FighterWorld;
using Korvo::Testing::FLAT;
using Korvo::Testing::messagesOf;
using Korvo::Testing::putBonusAt;
using Korvo::Testing::STEP;
using Korvo::Testing::trailingNumber;

namespace {

// Compares x and y for exact equality, so the position has to come from the same arithmetic as the
// bonus's own, as in spotOf. The depth z is left out of the comparison.
bool lies(const BonusList& list, const BonusType& type, const Vector& position)
{
    const std::vector<Bonus>& bonuses = list.getBonuses();
    return std::any_of(bonuses.begin(), bonuses.end(), [&](const Bonus& bonus) {
        return bonus.getType() == type && bonus.getPosition().x == position.x &&
               bonus.getPosition().y == position.y;
    });
}

// Seeds far apart: the first draws after nearby small seeds are nearly equal.
unsigned spreadSeed(unsigned number)
{
    // The product is formed in 64 bits, and the remainder plus one lies between 1 and 2147483646,
    // so the seed is never 0. For number 1, 2654435761 % 2147483646 is 506952115 and the seed
    // 506952116.
    return static_cast<unsigned>((number * 2654435761ull) % 2147483646ull) + 1u;
}

// The place where these tests expect putBonusAt to have laid a bonus: 0.2 right of and above the
// player's position. A player at (3, 1) gives (3.2, 1.2).
Vector spotOf(const Player& player)
{
    const Vector& at = player.getCollider().getPosition();
    return Vector(at.x + 0.2f, at.y + 0.2f, 0.5f);
}

} // namespace

TEST(BonusListTest, CollectsEveryApplicableBonusTouchedInOneStep)
{
    Math::randomEngine.seed(7);
    FighterWorld fighters(FLAT);
    fighters.start(0, 3.0f, 1.0f, 7);
    fighters.step();
    Player& player = fighters.player();
    World& world = fighters.getWorld();
    BonusList& list = world.getBonusList();
    // Without a loss of life FULL_LIFE would have nothing to restore.
    player.addLife(-50.0f, false);
    // Drops what the first step may have told, so that the messages counted below come from the
    // bonuses alone.
    world.getMessageQueue().clear();

    putBonusAt(world, player, BonusType::FULL_LIFE, 0);
    putBonusAt(world, player, BonusType::BULLETS, 0);
    // Still invulnerable from the round start: this one stays for the others.
    putBonusAt(world, player, BonusType::MINUS_LIFE, 0);
    // About five blocks from the player at x = 3, out of his reach in this step.
    const Vector far(8.2f, 1.2f, 0.5f);
    list.addBonus(Bonus(BonusType::PLUS_LIFE, 0, far, BonusType::PLUS_LIFE.getTexture()));
    const Vector here = spotOf(player);
    fighters.step();

    EXPECT_EQ(player.getLife(), 100.0f);
    EXPECT_GT(player.getAmmo(), 7);
    const std::vector<std::string> told = messagesOf(world, player);
    // The two bonuses left lying, one refused and one out of reach, must not produce a message.
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0], "Full life");
    // He started with 7 bullets, so whatever he holds beyond them is the random amount the message
    // has to name.
    EXPECT_EQ(told[1], "Bullets +" + std::to_string(player.getAmmo() - 7));
    EXPECT_FALSE(lies(list, BonusType::FULL_LIFE, here));
    EXPECT_FALSE(lies(list, BonusType::BULLETS, here));
    EXPECT_TRUE(lies(list, BonusType::MINUS_LIFE, here));
    EXPECT_TRUE(lies(list, BonusType::PLUS_LIFE, far));
}

TEST(BonusListTest, OfTwoFightersOnOneBonusTheFirstTakesIt)
{
    Math::randomEngine.seed(8);
    // As when a level has fewer starting places than fighters.
    FighterWorld fighters(FLAT, 2);
    fighters.start(0, 3.0f, 1.0f, 7);
    // Both stand on the same spot and touch the bonus in the same step. Fighter 0 is served first,
    // and the bonus has to be gone before it is fighter 1's turn.
    fighters.start(1, 3.0f, 1.0f, 7);
    fighters.step();
    World& world = fighters.getWorld();
    putBonusAt(world, fighters.player(0), BonusType::BULLETS, 0);
    fighters.step();
    EXPECT_GT(fighters.player(0).getAmmo(), 7);
    EXPECT_EQ(fighters.player(1).getAmmo(), 7);
    EXPECT_FALSE(lies(world.getBonusList(), BonusType::BULLETS, spotOf(fighters.player(0))));
}

TEST(BonusListTest, MinusLifeThatKillsIsADeathByTheEnvironment)
{
    Math::randomEngine.seed(9);
    FighterWorld fighters(FLAT);
    fighters.start(0, 3.0f, 1.0f, 7);
    fighters.step();
    Player& player = fighters.player();
    World& world = fighters.getWorld();
    // Ends the invulnerability of the round start, under which MINUS_LIFE would be left lying and
    // nobody would die.
    player.setBonus(BonusType::NONE, 0.0f);
    // Leaves him less life than the smallest loss expected below, 14, so that the bonus kills him
    // whatever amount is drawn.
    player.addLife(-90.0f, false);
    world.getMessageQueue().clear();
    const std::size_t weaponsBefore = world.getBonusList().getWeapons().size();

    putBonusAt(world, player, BonusType::MINUS_LIFE, 0);
    // Behind it in the list: the dead take no life.
    putBonusAt(world, player, BonusType::PLUS_LIFE, 0);
    const Vector here = spotOf(player);
    fighters.step();

    EXPECT_FALSE(player.isAlive());
    EXPECT_EQ(player.getLife(), 0.0f);
    const std::vector<std::string> told = messagesOf(world, player);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].rfind("Life -", 0), 0u) << told[0];
    // The message names the whole loss of the bonus, although the life itself stops at 0.
    EXPECT_GE(trailingNumber(told[0]), 14);
    EXPECT_EQ(told[1], "You are dead");
    // No other fighter had a hand in it, so the victim is charged a penalty as well as the death.
    EXPECT_EQ(fighters.person().penalties, 1);
    EXPECT_EQ(fighters.person().deaths, 1);
    EXPECT_FALSE(lies(world.getBonusList(), BonusType::MINUS_LIFE, here));
    EXPECT_TRUE(lies(world.getBonusList(), BonusType::PLUS_LIFE, here));
    // He fell with his weapon in hand, and it lies there now.
    ASSERT_EQ(world.getBonusList().getWeapons().size(), weaponsBefore + 1);
    EXPECT_EQ(world.getBonusList().getWeapons().back().getWeapon(), Weapon(&fighters.pistol));
    EXPECT_EQ(world.getBonusList().getWeapons().back().getBullets(), 7);
}

TEST(BonusListTest, TheSameTimedBonusAgainAddsHalfItsDurationAnotherEndsIt)
{
    Math::randomEngine.seed(10);
    FighterWorld fighters(FLAT);
    fighters.start(0, 3.0f, 1.0f, 7);
    fighters.step();
    Player& player = fighters.player();
    World& world = fighters.getWorld();
    world.getMessageQueue().clear();

    putBonusAt(world, player, BonusType::FAST_RELOAD, 20);
    fighters.step();
    EXPECT_EQ(player.getBonus(), BonusType::FAST_RELOAD);
    EXPECT_EQ(player.getBonusDuration(), 20.0f);
    EXPECT_TRUE(player.getBonusIndicator().isVisible());

    // The second one adds half of its 13 seconds: 20 + 6.5 = 26.5.
    putBonusAt(world, player, BonusType::FAST_RELOAD, 13);
    fighters.step();
    EXPECT_EQ(player.getBonusDuration(), 26.5f);
    // The time already used is not given back. Two steps have passed, because the step that
    // collects a bonus also counts against its time.
    EXPECT_NEAR(player.getBonusRemainingTime(), 26.5f - 2 * STEP, 1e-4f);
    EXPECT_EQ(messagesOf(world, player),
              (std::vector<std::string>{"Fast reload for 20 seconds", "Fast reload for 26 seconds"}));

    // A different kind replaces the running one outright: the duration becomes 15, with nothing
    // carried over from the 26.5.
    putBonusAt(world, player, BonusType::INVISIBILITY, 15);
    fighters.step();
    EXPECT_EQ(player.getBonus(), BonusType::INVISIBILITY);
    EXPECT_EQ(player.getBonusDuration(), 15.0f);
    EXPECT_FLOAT_EQ(player.getSprite()->getAlpha(), 0.2f);

    putBonusAt(world, player, BonusType::SNORKEL, 14);
    fighters.step();
    EXPECT_EQ(player.getBonus(), BonusType::SNORKEL);
    EXPECT_EQ(player.getBonusDuration(), 14.0f);
    // Ending the invisibility early has to undo its effect on both sprites, or the fighter or his
    // gun would stay nearly transparent under the next bonus.
    EXPECT_FLOAT_EQ(player.getSprite()->getAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(player.getGunSprite()->getAlpha(), 1.0f);
}

TEST(BonusListTest, PlacesForPickupsAreFreeFloorsAwayFromFighters)
{
    // Rows from the top; the bottom row is y = 0.
    FighterWorld fighters(
        {
            "#...............",
            "................",
            "..##............",
            "................",
            "................",
        },
        2);
    World& world = fighters.getWorld();
    BonusList& list = world.getBonusList();
    // Placed, never stepped, so nothing else appears.
    fighters.start(0, 10.0f, 3.0f);
    fighters.start(1, 14.0f, 0.0f);
    // A dead fighter still keeps pick-ups away from where he lies.
    fighters.player(1).setFlag(Player::DEAD | Player::LYING);
    list.addBonus(Bonus(BonusType::SNORKEL, 20, Vector(4.2f, 3.2f, 0.5f), Texture()));
    // At x = 6.5 the weapon reaches into columns 6 and 7, so both cells of the bottom row count as
    // taken.
    list.addWeapon(LyingWeapon(Weapon(&fighters.pistol), 5, 6.5f, 0.0f));

    struct Case
    {
        int x;
        int y;
        bool forWeapon;
        bool valid;
        const char* why;
    };
    // The third row from the top is y = 2, so (2, 3) lies right on its left block. The distance to
    // a fighter is not the same on all sides: two columns to the left of x = 10 are enough, as (8,
    // 3) shows, but two to the right are not, as (12, 4) shows. A cell taken by a pick-up blocks
    // neither the one beside it nor the one above.
    const Case cases[] = {
        {0, 4, false, false, "wall"},
        {-1, 0, false, false, "left of the level"},
        {16, 0, false, false, "right of the level"},
        {1, 5, false, false, "above the level"},
        {1, -1, false, false, "below the level"},
        {1, 4, false, true, "a bonus may float"},
        {1, 4, true, false, "a weapon may not"},
        {5, 1, true, false, "nor lower down"},
        {2, 3, true, true, "a weapon on a wall"},
        {0, 0, true, true, "a weapon on the bottom row needs no floor"},
        {8, 3, false, true, "two blocks left of the fighter"},
        {9, 3, false, false, "closer to him"},
        {11, 2, false, false, "below him, near"},
        {11, 1, false, true, "below him, two blocks"},
        {12, 4, false, false, "right of him, near"},
        {13, 1, false, false, "near the dead one"},
        {12, 1, false, true, "two blocks from both"},
        {4, 3, false, false, "a bonus lies there"},
        {5, 3, false, true, "next to the bonus"},
        {4, 4, false, true, "above the bonus"},
        {6, 0, true, false, "a weapon lies there"},
        {7, 0, true, false, "it covers this cell too"},
        {8, 0, true, true, "next to the weapon"},
        {6, 1, false, true, "above the weapon"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(list.isValidPosition(c.x, c.y, c.forWeapon), c.valid)
            << c.why << " (" << c.x << ", " << c.y << ")";
    }
}

TEST(BonusListTest, NothingAppearsWhereNothingFits)
{
    // One level is solid wall. In the other the fighter at (1, 1) blocks all the open cells: the
    // next free place would be three columns to his right, at x = 4, which is already outside.
    FighterWorld walls({"####", "####", "####"});
    FighterWorld crowded({"....", "....", "####"});
    crowded.start(0, 1.0f, 1.0f);
    for (FighterWorld* fighters : {&walls, &crowded}) {
        BonusList& list = fighters->getWorld().getBonusList();
        // Many tries, since a single one could come to nothing by chance. It also shows that the
        // call returns when there is no place to be found.
        for (int i = 0; i < 200; ++i) {
            list.addRandomBonus();
        }
        EXPECT_TRUE(list.getBonuses().empty());
        EXPECT_TRUE(list.getWeapons().empty());
    }
}

TEST(BonusListTest, ABonusTakesItsRandomDrawsInTheirOrder)
{
    FighterWorld fighters({
        "............",
        "............",
        "............",
        "............",
        "............",
    });
    // The fighter was never placed; his body at (0, 0) keeps the corner free.
    const int width = 12;
    const int height = 5;
    // Tells which cells isValidPosition accepts for a bonus in this open level: those three
    // columns right of or three rows above the body in the corner. So (2, 2) is refused and (2, 3)
    // accepted.
    const auto valid = [](int x, int y) { return x >= 3 || y >= 3; };
    BonusList& list = fighters.getWorld().getBonusList();

    // One seed whose bonus shows its own picture and one whose bonus hides it.
    std::set<bool> seen;
    // Goes on until both cases are found. The bound keeps the loop finite if the draws change, and
    // the size of seen checked at the end then reports the case that is missing.
    for (unsigned number = 1; seen.size() < 2 && number < 1000; ++number) {
        const unsigned seed = spreadSeed(number);
        Math::randomEngine.seed(seed);
        // The first draw chooses between a bonus, 0, and a weapon, 1. The place, the kind, the
        // picture and the duration follow in that order. Giving up on a number halfway does no
        // harm, because the next one seeds the engine afresh.
        if (Math::random(2) != 0) {
            continue;
        }
        const int x = Math::random(width);
        const int y = Math::random(height);
        if (!valid(x, y)) {
            continue;
        }
        const BonusType type = BonusType::values()[static_cast<std::size_t>(Math::random(13))];
        const bool hidden = Math::random(6) == 0;
        // One-time bonuses have no duration to compare, and each of the two pictures needs
        // checking just once.
        if (type.isOneTime() || seen.count(hidden) != 0) {
            continue;
        }
        // Random values 0 to 16 give durations of 13 to 29 seconds.
        const int duration = Math::random(17) + 13;
        seen.insert(hidden);

        SCOPED_TRACE(seed);
        const std::size_t before = list.getBonuses().size();
        // Back to the same seed, so that addRandomBonus meets the very draws made above. A draw
        // added, left out or moved in it shows up as a different kind, place or duration.
        Math::randomEngine.seed(seed);
        list.addRandomBonus();
        ASSERT_EQ(list.getBonuses().size(), before + 1);
        const Bonus& bonus = list.getBonuses().back();
        EXPECT_EQ(bonus.getType(), type);
        EXPECT_EQ(bonus.getDuration(), duration);
        EXPECT_FLOAT_EQ(bonus.getPosition().x, static_cast<float>(x) + 0.2f);
        EXPECT_FLOAT_EQ(bonus.getPosition().y, static_cast<float>(y) + 0.2f);
        EXPECT_EQ(bonus.getPosition().z, 0.5f);
        EXPECT_EQ(bonus.getTexture(), hidden ? list.getGenericTexture() : type.getTexture());
    }
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(list.getGenericTexture(), fighters.getWorld().getResources().getBonusTextures().front());
}

TEST(BonusListTest, SpawnedBonusesCoverEveryKindWithTheirDurations)
{
    Math::randomEngine.seed(11);
    std::vector<std::string> rows(20, std::string(30, '.'));
    // The bottom row is wall, so a bonus drawn for it finds no place there.
    rows.back() = std::string(30, '#');
    FighterWorld fighters(rows);
    // Every one of them kept, to see what was drawn.
    fighters.settings.setMaxLying(1000, 1000);
    BonusList& list = fighters.getWorld().getBonusList();
    // No weapon is enabled: half of the tries find nothing to put down.
    for (int i = 0; i < 400; ++i) {
        list.addRandomBonus();
    }
    EXPECT_TRUE(list.getWeapons().empty());
    const std::vector<Bonus>& bonuses = list.getBonuses();
    // Half of the 400 tries ask for a bonus, about 200, and a few of these hit a taken or walled
    // cell. The bounds leave 40 on either side.
    EXPECT_GT(bonuses.size(), 160u);
    EXPECT_LT(bonuses.size(), 240u);

    std::set<std::string> kinds;
    // Both start outside the possible 13 to 29, so the first timed bonus replaces them.
    int shortest = 100;
    int longest = 0;
    std::size_t hidden = 0;
    for (const Bonus& bonus : bonuses) {
        kinds.insert(bonus.getType().getName());
        if (bonus.getType().isOneTime()) {
            EXPECT_EQ(bonus.getDuration(), 0);
        } else {
            shortest = std::min(shortest, bonus.getDuration());
            longest = std::max(longest, bonus.getDuration());
        }
        hidden += bonus.getTexture() == list.getGenericTexture() ? 1 : 0;
        // Inside a block, 0.2 from its lower-left corner.
        for (const float coordinate : {bonus.getPosition().x, bonus.getPosition().y}) {
            EXPECT_NEAR(coordinate - std::floor(coordinate), 0.2f, 1e-5f);
        }
    }
    EXPECT_EQ(kinds.size(), 13u);
    // Both ends have to turn up exactly, which catches a range that is one too short or too long.
    EXPECT_EQ(shortest, 13);
    EXPECT_EQ(longest, 29);
    // One in six hides its kind.
    EXPECT_GT(hidden, bonuses.size() / 12);
    EXPECT_LT(hidden, bonuses.size() / 3);
}

TEST(BonusListTest, ADroppedWeaponWaitsHalfASecondBeforeItCanBeTakenAgain)
{
    Math::randomEngine.seed(12);
    FighterWorld fighters(FLAT);
    fighters.start(0, 3.0f, 1.0f, 7);
    fighters.settle();
    Player& player = fighters.player();
    World& world = fighters.getWorld();
    const BonusList& list = world.getBonusList();
    const std::size_t before = list.getWeapons().size();
    world.getMessageQueue().clear();

    fighters.hold(0, Player::CONTROL_PICK);
    fighters.step();
    EXPECT_FALSE(player.hasFlag(Player::HAS_GUN));
    ASSERT_EQ(list.getWeapons().size(), before + 1);
    // Refers to an element inside the list, so it is read before the steps below, in which the
    // weapon is taken up and removed.
    const LyingWeapon& dropped = list.getWeapons().back();
    EXPECT_EQ(dropped.getWeapon(), Weapon(&fighters.pistol));
    EXPECT_EQ(dropped.getBullets(), 7);
    // The timeout starts at 0.5, and the step in which the weapon was dropped has already taken
    // its share.
    EXPECT_NEAR(dropped.getPickTimeout(), 0.5f - STEP, 1e-5f);
    EXPECT_EQ(dropped.getPosition().z, 0.5f);
    EXPECT_NEAR(dropped.getPosition().x, player.getCollider().getPosition().x, 1e-4f);

    // Still held: offered every step, taken once the half second is over.
    fighters.runFor(0.4f);
    EXPECT_FALSE(player.hasFlag(Player::PICKING));
    EXPECT_EQ(list.getWeapons().size(), before + 1);
    // With the 0.4 s before and the step of the drop this makes about 0.56 s, just past the
    // timeout.
    fighters.runFor(0.15f);
    EXPECT_TRUE(player.hasFlag(Player::PICKING));
    EXPECT_EQ(list.getWeapons().size(), before);
    EXPECT_EQ(player.getWeapon(), Weapon(&fighters.pistol));
    EXPECT_EQ(player.getAmmo(), 7);
    // Dropping tells the player nothing: the queue was cleared before it, and just the picking up
    // is found there.
    EXPECT_EQ(messagesOf(world, player), std::vector<std::string>{"You picked up gun counting pistol"});
}

TEST(BonusListTest, PickingUpPutsDownTheWeaponInHandIfItHasBullets)
{
    // With 5 bullets the old pistol has to be put down, with 0 it has to vanish.
    for (const int bullets : {5, 0}) {
        SCOPED_TRACE(bullets);
        Math::randomEngine.seed(13);
        FighterWorld fighters(FLAT);
        fighters.start(0, 3.0f, 1.0f, bullets);
        fighters.step();
        Player& player = fighters.player();
        BonusList& list = fighters.getWorld().getBonusList();
        const Vector at = player.getCollider().getPosition();
        list.addWeapon(LyingWeapon(Weapon(&fighters.bow), 3, at.x, at.y));
        const std::size_t before = list.getWeapons().size();

        // Not before its pick timeout is over.
        list.checkWeapon(player);
        EXPECT_EQ(player.getWeapon(), Weapon(&fighters.pistol));
        // Takes the bow past its timeout. The pick control is not held, so the steps themselves do
        // not pick it up.
        fighters.runFor(0.55f);
        list.checkWeapon(player);

        EXPECT_EQ(player.getWeapon(), Weapon(&fighters.bow));
        EXPECT_EQ(player.getAmmo(), 3);
        EXPECT_TRUE(player.hasFlag(Player::PICKING));
        EXPECT_FALSE(player.hasFlag(Player::HAS_GUN));
        if (bullets > 0) {
            // The bow has left the list and the pistol has joined it, so the number is unchanged.
            ASSERT_EQ(list.getWeapons().size(), before);
            EXPECT_EQ(list.getWeapons().back().getWeapon(), Weapon(&fighters.pistol));
            EXPECT_EQ(list.getWeapons().back().getBullets(), bullets);
            // Exactly 0.5 here, since checkWeapon was called directly and no step has run since.
            EXPECT_EQ(list.getWeapons().back().getPickTimeout(), 0.5f);
        } else {
            // An empty weapon is thrown away.
            EXPECT_EQ(list.getWeapons().size(), before - 1);
        }
        // Usable once the pick-up animation is over.
        fighters.runFor(1.0f);
        EXPECT_TRUE(player.hasFlag(Player::HAS_GUN));
        EXPECT_FALSE(player.hasFlag(Player::PICKING));
    }
}

TEST(BonusListTest, AWeaponLeavingAFighterFliesOnAtTwiceHisSpeed)
{
    CollidingEntity body;
    body.initPosition(2.5f, 3.0f, 0.0f);
    // The height differs from 1 on purpose: the weapon's rectangle below has to be one block
    // square, whatever the size of the body it came from.
    body.setDimensions(Vector(1.0f, 0.45f, 0.0f));
    body.setVelocity(Vector(0.3f, 1.5f, 0.0f));
    const LyingWeapon weapon(Weapon(), 4, 0.7f, body);
    // The place is the body's, but the depth becomes 0.5 although the body is at 0.
    EXPECT_EQ(weapon.getPosition(), Vector(2.5f, 3.0f, 0.5f));
    EXPECT_EQ(weapon.getCollider().getVelocity(), Vector(0.6f, 3.0f, 0.0f));
    EXPECT_EQ(weapon.getCollisionRect().rightTop, Vector(3.5f, 4.0f, 0.5f));
    EXPECT_EQ(weapon.getBullets(), 4);
    // The reload time still to run goes along with the weapon, so dropping it and taking it up
    // again does not shorten the wait.
    EXPECT_EQ(weapon.getRemainingReloadTime(), 0.7f);
    EXPECT_EQ(weapon.getPickTimeout(), 0.5f);
    EXPECT_FALSE(weapon.isPickable());

    // A weapon put down without a thrower starts loaded, yet has to wait out the same pick
    // timeout.
    const LyingWeapon spawned(Weapon(), 12, 4.0f, 2.0f);
    EXPECT_EQ(spawned.getPosition(), Vector(4.0f, 2.0f, 0.5f));
    EXPECT_EQ(spawned.getRemainingReloadTime(), 0.0f);
    EXPECT_EQ(spawned.getPickTimeout(), 0.5f);
}

TEST(BonusListTest, LyingWeaponsFallToTheFloorAndNothingBreaksOutsideTheLevel)
{
    Math::randomEngine.seed(14);
    FighterWorld fighters(FLAT);
    Korvo::Testing::dropPistolsInAndAroundTheLevel(fighters);
    const BonusList& list = fighters.getWorld().getBonusList();
    const LyingWeapon& falling = list.getWeapons().at(0);
    // The top of the floor row is at y = 1.
    EXPECT_NEAR(falling.getPosition().y, 1.0f, 0.01f);
    EXPECT_TRUE(falling.getCollider().isOnGround());
    EXPECT_TRUE(falling.isPickable());
    // The timeout stops once it has run out.
    EXPECT_GT(falling.getPickTimeout(), -STEP);
    // All four must still be in the list, wherever they were dropped.
    EXPECT_EQ(list.getWeapons().size(), 4u);
}

TEST(BonusListTest, AWeaponTakesItsRandomDrawsInTheirOrder)
{
    // One row without a floor: every cell is a bottom-row cell.
    FighterWorld fighters({"............"});
    const Weapon bazooka = Weapon::values().at(1);
    // The one weapon enabled, so the choice among the enabled ones has a known result.
    fighters.settings.enableWeapon(bazooka, true);
    BonusList& list = fighters.getWorld().getBonusList();

    bool checked = false;
    for (unsigned number = 1; !checked && number < 1000; ++number) {
        const unsigned seed = spreadSeed(number);
        Math::randomEngine.seed(seed);
        const bool weaponWanted = Math::random(2) == 1;
        const int x = Math::random(12);
        // There is a single row to choose from, but the draw is made all the same to keep in step
        // with the list's own.
        const int y = Math::random(1);
        // The fighter was never placed; his body at (0, 0) keeps three cells free.
        if (!weaponWanted || x < 3) {
            continue;
        }
        // Stands for the choice among the enabled weapons. Its result is of no use with just one
        // enabled, but it belongs between the place and the bullets.
        Math::random(1);
        // 0 to 9 plus 10 gives 10 to 19 bullets.
        const int bullets = Math::random(10) + 10;

        SCOPED_TRACE(seed);
        Math::randomEngine.seed(seed);
        list.addRandomBonus();
        ASSERT_EQ(list.getWeapons().size(), 1u);
        EXPECT_TRUE(list.getBonuses().empty());
        const LyingWeapon& weapon = list.getWeapons().front();
        EXPECT_EQ(weapon.getWeapon(), bazooka);
        EXPECT_EQ(weapon.getBullets(), bullets);
        // A weapon lies at the corner of its cell itself, without the 0.2 that a bonus is moved
        // inward.
        EXPECT_EQ(weapon.getPosition(), Vector(static_cast<float>(x), static_cast<float>(y), 0.5f));
        EXPECT_EQ(weapon.getRemainingReloadTime(), 0.0f);
        EXPECT_EQ(weapon.getPickTimeout(), 0.5f);
        checked = true;
    }
    // Fails if no number led to a weapon on a free cell, as the loop would then have compared
    // nothing.
    EXPECT_TRUE(checked);
}

TEST(BonusListTest, RandomWeaponsLieOnAFloorWithTenToNineteenBullets)
{
    Math::randomEngine.seed(15);
    FighterWorld fighters({
        "....................",
        "....####......###...",
        "....................",
        "..###.....####......",
        "....................",
        ".......#####........",
        "....................",
        "....................",
    });
    const std::set<std::string> enabled = {"pistol", "bow", "uzi"};
    // Sets every weapon explicitly, on or off, so the result does not depend on what the settings
    // held before.
    for (const Weapon& weapon : Weapon::values()) {
        fighters.settings.enableWeapon(weapon, enabled.count(weapon.getName()) != 0);
    }
    // Every one of them kept, to see what was drawn.
    fighters.settings.setMaxLying(1000, 1000);
    const World& world = fighters.getWorld();
    BonusList& list = fighters.getWorld().getBonusList();
    for (int i = 0; i < 400; ++i) {
        list.addRandomBonus();
    }

    // With few weapons the checks below would prove little, and one of the three kinds could be
    // missing by chance.
    ASSERT_GT(list.getWeapons().size(), 20u);
    std::set<std::string> seen;
    for (const LyingWeapon& weapon : list.getWeapons()) {
        const int x = static_cast<int>(weapon.getPosition().x);
        const int y = static_cast<int>(weapon.getPosition().y);
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        // The bottom row needs no floor. Anywhere else the cell right below the weapon has to be
        // wall.
        EXPECT_TRUE(y == 0 || world.getLevel().isWall(x, y - 1, false));
        EXPECT_GE(weapon.getBullets(), 10);
        EXPECT_LE(weapon.getBullets(), 19);
        seen.insert(weapon.getWeapon().getName());
    }
    // Equality works both ways: no disabled weapon turned up, and none of the three enabled ones
    // was left out.
    EXPECT_EQ(seen, enabled);
}

TEST(BonusListTest, TheEmptyHandNeverLiesOnTheFloor)
{
    Math::randomEngine.seed(16);
    // Every weapon disabled: the fighters start with the empty hand.
    FighterWorld fighters(FLAT);
    fighters.start(0, 3.0f, 1.0f, 10, Weapon::getRandomEnabled(fighters.settings));
    Player& player = fighters.player();
    fighters.settle();
    const BonusList& list = fighters.getWorld().getBonusList();
    // The first of three ways to lose a weapon: put down directly, dropped with the pick control,
    // and let go in death. With the empty hand none of them may leave anything in the list.
    fighters.getWorld().getBonusList().addPlayerGun(player, player.getCollider());
    fighters.hold(0, Player::CONTROL_PICK);
    fighters.step();
    player.hit(200.0f);
    fighters.runFor(0.5f);
    EXPECT_FALSE(player.isAlive());
    EXPECT_TRUE(list.getWeapons().empty());
}

TEST(BonusListTest, TheWorldStepPutsDownAPickupAboutEveryThreeSeconds)
{
    Math::randomEngine.seed(17);
    // One row over a floor, so that both kinds of pick-up nearly always find a place.
    FighterWorld fighters({std::string(40, '.'), std::string(40, '#')});
    fighters.settings.enableWeapon(Weapon::values().at(0), true);
    // Room for all of them: this is about the pace, not the limits.
    fighters.settings.setMaxLying(100, 100);
    World& world = fighters.getWorld();
    const BonusList& list = world.getBonusList();
    // Counts both kinds together, because which of the two appears is itself a matter of chance.
    const auto pickups = [&list] { return list.getBonuses().size() + list.getWeapons().size(); };

    // A step of 3 s or more has one chance in int(3 / t): always, or never.
    for (int i = 0; i < 10; ++i) {
        // int(3 / 3) is 1, one chance in one. That all ten also find a place rests on the fixed
        // seed.
        world.update(3.0f);
    }
    EXPECT_EQ(pickups(), 10u);
    for (int i = 0; i < 20; ++i) {
        // 3 / 3.5 is cut to 0, so none of these steps may add anything.
        world.update(3.5f);
    }
    EXPECT_EQ(pickups(), 10u);
    // A degenerate step gives no chance rather than a division by zero.
    world.update(0.0f);
    EXPECT_EQ(pickups(), 10u);

    // 30 s of fixed steps.
    for (int i = 0; i < 2700; ++i) {
        // At 90 steps a second the chance is about one in 270, so 2700 steps bring some 10
        // pick-ups. The bounds of 3 and 20 leave room for luck.
        world.update(STEP);
    }
    EXPECT_GE(pickups(), 10u + 3u);
    EXPECT_LE(pickups(), 10u + 20u);
}

TEST(BonusListTest, AtMostTheAllowedPickupsLieAndTheOldestMakeRoom)
{
    Math::randomEngine.seed(21);
    FighterWorld fighters({std::string(40, '.'), std::string(40, '#')});
    fighters.settings.enableWeapon(Weapon::values().at(0), true);
    World& world = fighters.getWorld();
    BonusList& list = world.getBonusList();

    // Two minutes of pick-ups at the world's pace with nobody collecting.
    for (int i = 0; i < 40; ++i) {
        // Each of these steps tries to put down a pick-up, more than enough to reach both default
        // limits.
        world.update(3.0f);
    }
    const GameSettings defaults;
    EXPECT_EQ(list.getBonuses().size(), static_cast<std::size_t>(defaults.getMaxLyingBonuses()));
    EXPECT_EQ(list.getWeapons().size(), static_cast<std::size_t>(defaults.getMaxLyingWeapons()));

    // Lowered during a round, the limits hold from the next pick-up on; what
    // was put down last always stays.
    fighters.settings.setMaxLying(3, 2);
    for (float x : {1.2f, 2.2f, 3.2f, 4.2f}) {
        // Four are added under a limit of 3, so the one at 1.2 has to go again, and with it all
        // that lay there before.
        list.addBonus(Bonus(BonusType::SNORKEL, 20, Vector(x, 1.2f, 0.5f), Texture()));
    }
    std::vector<float> bonusesAt;
    for (const Bonus& bonus : list.getBonuses()) {
        bonusesAt.push_back(bonus.getPosition().x);
    }
    // The order counts too: new ones go to the back, which is how the oldest is known.
    EXPECT_EQ(bonusesAt, (std::vector<float>{2.2f, 3.2f, 4.2f}));

    list.addWeapon(LyingWeapon(Weapon(&fighters.bow), 3, 10.0f, 1.0f));
    fighters.start(0, 30.0f, 1.0f, 9);
    Player& player = fighters.player();
    // A weapon put down by a fighter falls under the same limit as one added directly: the bow and
    // the pistol stay, and the older ones make room.
    list.addPlayerGun(player, player.getCollider());
    ASSERT_EQ(list.getWeapons().size(), 2u);
    EXPECT_EQ(list.getWeapons().front().getWeapon(), Weapon(&fighters.bow));
    EXPECT_EQ(list.getWeapons().back().getWeapon(), Weapon(&fighters.pistol));
    EXPECT_EQ(list.getWeapons().back().getBullets(), 9);

    // Spawning keeps to them as well.
    for (int i = 0; i < 20; ++i) {
        world.update(3.0f);
    }
    // Exactly at the limits: spawning goes on in a full list, with the new pick-ups taking the
    // place of old ones.
    EXPECT_EQ(list.getBonuses().size(), 3u);
    EXPECT_EQ(list.getWeapons().size(), 2u);
}
