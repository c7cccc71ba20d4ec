/*
 * Fires shots in small levels drawn as text and checks where they start, how they fly, what they
 * hit and what they leave behind. A test places fighters, fires for one or more of them and then
 * either advances the shot list by a chosen time or calls flyOut until the shots are done. Harm is
 * read from the round's listener, which records damages, kills and suicides, the rest from the
 * fighters and the world's sprite, explosion and fire lists. Where a shot ended is told by its
 * boom sprite, since the shot itself is gone by then.
 */
#include "world/Shot.h"
#include "base/math/Math.h"
#include "support/ShotWorld.h"
#include "world/Explosion.h"
#include "world/Fire.h"
#include "world/Sprite.h"
#include "world/SpriteList.h"
#include "world/weapon/LegacyShot.h"
#include "world/weapon/LegacyWeapon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::LoadedWeapons;
using Korvo::Testing::ShotWorld;

namespace {

// Positions in Weapon::values(), also used to reach a weapon's definition and textures through
// legacy().
constexpr std::size_t PISTOL = 0;
constexpr std::size_t BAZOOKA = 1;
constexpr std::size_t LIGHTNING = 2;
constexpr std::size_t TRITON = 7;
constexpr std::size_t SHIT_THROWER = 16;

// A floor, open air, and a wall block at x = 27 one row above the floor.
const std::vector<std::string> CORRIDOR = {
    "..............................", //
    "..............................", //
    "..............................", //
    "..............................", //
    "...........................#..", //
    "##############################", //
};

// Two rows of open air above the floor and nothing else: shots leave at the sides.
const std::vector<std::string> OPEN = {
    "..............................", //
    "..............................", //
    "..............................", //
    "##############################", //
};

const LegacyWeapon& legacy(std::size_t number)
{
    return LoadedWeapons::legacy(number);
}

// The end-of-shot sprites of a weapon still in the sprite list.
std::vector<const Sprite*> booms(const World& world, std::size_t weapon)
{
    // Sprites are told apart by their animation alone and returned in the order of the list. Some
    // tests take the last or second entry as the newest boom, so that order matters.
    std::vector<const Sprite*> found;
    const SpriteList& sprites = world.getSpriteList();
    for (SpriteList::Handle handle : sprites.getHandles()) {
        const Sprite* sprite = sprites.get(handle);
        if (sprite->getAnimation() == legacy(weapon).getDefinition().boomAnimation) {
            found.push_back(sprite);
        }
    }
    return found;
}

// Centre x of the single boom of a weapon.
float boomCentreX(const World& world, std::size_t weapon)
{
    // The boom sprite is one block wide and its position is its left edge, hence the half block.
    // With no boom the count check fails, and returning -1 avoids reading an empty vector.
    const std::vector<const Sprite*> found = booms(world, weapon);
    EXPECT_EQ(found.size(), 1u);
    return found.empty() ? -1.0f : found[0]->getPosition().x + 0.5f;
}

std::size_t explosionsOf(const World& world, const Color& colour)
{
    const auto& all = world.getExplosionList().getExplosions();
    return static_cast<std::size_t>(std::count_if(
        all.begin(), all.end(), [&colour](const ExplosionList::Explosion& e) { return e.colour == colour; }));
}

// Moves a fighter without a physics step.
void moveTo(Player& player, float x, float y)
{
    player.getCollider().setPosition(Vector(x, y, 0.0f));
}

} // namespace

TEST(ShotPlacementTest, TheShotLeavesHalfABlockBelowTheTopOfTheShooterOnTheSideItFaces)
{
    ShotWorld round(CORRIDOR, 1);
    round.place(0, 5.0f, 1.0f, PISTOL);
    // Pistol box: corner (0.25, 0.74), size (0.42, 0.18).
    const struct
    {
        Orientation direction;
        // The box starts at the side the shooter faces: its left edge is at 5 + 1 = 6 to the right
        // and at 5 - 0.42 = 4.58 to the left.
        float x;
        float velocity;
        // The sprite is placed so that the box drawn in it covers the real one. To the left that
        // is 4.58 - 0.25 = 4.33. To the right the picture is mirrored, so its box begins at 1 -
        // 0.67 = 0.33 and the sprite at 5.67.
        float spriteX;
    } cases[] = {
        {Orientation::Right, 6.0f, 1.0f, 6.0f + 0.67f - 1.0f},
        {Orientation::Left, 5.0f - 0.42f, -1.0f, 5.0f - 0.42f - 0.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        const LegacyShot& shot = round.fire(0, c.direction);
        EXPECT_NEAR(shot.getPosition().x, c.x, 1e-5f);
        // The shooter's top is at 2. Half a block down is the shot's centre at 1.5, and half the
        // box height of 0.18 below that is its corner at 1.41.
        EXPECT_NEAR(shot.getPosition().y, 2.0f - 0.5f - 0.09f, 1e-4f);
        EXPECT_EQ(shot.getPosition().z, 0.0f);
        EXPECT_NEAR(shot.getCentre().y, 1.5f, 1e-4f);
        EXPECT_EQ(shot.getVelocity().x, c.velocity * 9.15f);
        EXPECT_EQ(shot.getPower(), 30);
        EXPECT_FALSE(shot.isPowerful());
        EXPECT_EQ(&shot.getPlayer(), &round.players[0]);
        EXPECT_EQ(shot.getWeapon(), Weapon::values()[PISTOL]);

        const Sprite* sprite = round.world->getSpriteList().get(shot.getSprite());
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getAnimation(), legacy(PISTOL).getDefinition().shotAnimation);
        EXPECT_EQ(sprite->getTextures(), &legacy(PISTOL).getTextures().shot);
        EXPECT_NEAR(sprite->getPosition().x, c.spriteX, 1e-5f);
        EXPECT_NEAR(sprite->getPosition().y, 2.0f - 0.5f - 0.09f - 0.74f, 1e-4f);
        EXPECT_EQ(sprite->getOrientation(), c.direction);
        EXPECT_FLOAT_EQ(sprite->getZ(), 0.6f);
    }
    // The shot list is not updated in this test, so both shots are still in flight.
    EXPECT_EQ(round.shots(), 2u);
}

TEST(ShotPlacementTest, AShotFliesStraightAtItsSpeedAndItsSpriteFollows)
{
    ShotWorld round(CORRIDOR, 1);
    round.place(0, 2.0f, 1.0f, BAZOOKA);
    // The rocket starts at 3 and covers 6.1 in the second flown here, so it stays far from the
    // wall and the reference remains valid.
    LegacyShot& shot = round.fire(0, Orientation::Right);
    const Vector start = shot.getPosition();
    const float spriteStart = round.world->getSpriteList().get(shot.getSprite())->getPosition().x;

    // Advances the shots alone, so half a second means 3.05 blocks and the shooter gets no physics
    // step.
    round.world->getShotList().update(*round.world, 0.5f);
    EXPECT_NEAR(shot.getPosition().x - start.x, 6.1f * 0.5f, 1e-5f);
    EXPECT_EQ(shot.getPosition().y, start.y);
    EXPECT_NEAR(round.world->getSpriteList().get(shot.getSprite())->getPosition().x - spriteStart, 3.05f,
                1e-5f);
    // The shooter walking away changes nothing for a shot in flight.
    moveTo(round.players[0], 10.0f, 3.0f);
    round.world->getShotList().update(*round.world, 0.5f);
    EXPECT_NEAR(shot.getPosition().x - start.x, 6.1f, 1e-5f);
    EXPECT_EQ(shot.getPosition().y, start.y);
}

TEST(ShotHitTest, AShotPassesThroughItsShooterButItsBlastHurtsHim)
{
    ShotWorld round(CORRIDOR, 2);
    Player& shooter = round.place(0, 2.0f, 1.0f, BAZOOKA);
    round.fire(0, Orientation::Right);
    // The shooter runs ahead into the path of his own rocket.
    moveTo(shooter, 8.0f, 1.0f);
    round.flyOut();
    EXPECT_TRUE(round.listener->damages.empty());
    EXPECT_EQ(shooter.getLife(), 100.0f);
    // Read while the first rocket's boom is the only one, as the helper expects exactly one.
    EXPECT_GT(boomCentreX(*round.world, BAZOOKA), 26.5f);

    // Close to the wall the blast reaches him, though never as a direct hit.
    moveTo(shooter, 24.0f, 1.0f);
    round.fire(0, Orientation::Right);
    round.flyOut();
    // The list was empty before, so this record belongs to the second rocket.
    ASSERT_EQ(round.listener->damages.size(), 1u);
    EXPECT_EQ(round.listener->damages[0].victim, &shooter);
    EXPECT_FALSE(round.listener->damages[0].direct);
    EXPECT_GT(round.listener->damages[0].amount, 0.0f);
    EXPECT_LT(round.listener->damages[0].amount, 100.0f);
    EXPECT_LT(shooter.getLife(), 100.0f);
}

TEST(ShotHitTest, InvisibleFightersAreFlownThroughButCaughtByTheBlast)
{
    for (const bool invisible : {false, true}) {
        SCOPED_TRACE(invisible);
        ShotWorld round(CORRIDOR, 2);
        round.place(0, 2.0f, 1.0f, BAZOOKA);
        Player& victim = round.place(1, 25.0f, 1.0f, PISTOL);
        if (invisible) {
            victim.setBonus(BonusType::INVISIBILITY, 10.0f);
        }
        round.fire(0, Orientation::Right);
        round.flyOut();
        // One record either way: a fighter hit directly is not hurt a second time by the blast of
        // the same rocket.
        ASSERT_EQ(round.listener->damages.size(), 1u);
        EXPECT_EQ(round.listener->damages[0].victim, &victim);
        EXPECT_EQ(round.listener->damages[0].direct, !invisible);
        if (invisible) {
            // The rocket went on to the wall at 27.
            EXPECT_GT(boomCentreX(*round.world, BAZOOKA), 26.5f);
            EXPECT_GT(round.listener->damages[0].amount, 0.0f);
            EXPECT_LT(round.listener->damages[0].amount, 100.0f);
        } else {
            // The rocket ended at the victim's near side, short of his left edge at 25.
            EXPECT_LT(boomCentreX(*round.world, BAZOOKA), 25.0f);
            EXPECT_EQ(round.listener->damages[0].amount, 100.0f);
            EXPECT_TRUE(victim.hasFlag(Player::DEAD));
        }
    }
}

TEST(ShotHitTest, AWeaponWithoutBlastHurtsOnlyWhomItHitsWithItsFullPower)
{
    // Against the wall, with a fighter standing right beside the impact.
    {
        ShotWorld round(CORRIDOR, 2);
        round.place(0, 2.0f, 1.0f, PISTOL);
        // His feet are at 2, above the flight height of 1.5, so the shot passes under him and
        // strikes the wall beside him.
        round.place(1, 26.0f, 2.0f, PISTOL);
        round.fire(0, Orientation::Right);
        round.flyOut();
        EXPECT_TRUE(round.listener->damages.empty());
        EXPECT_EQ(booms(*round.world, PISTOL).size(), 1u);
    }
    // Against a fighter, plain and powerful; a bystander next to him is spared.
    for (const bool powerful : {false, true}) {
        SCOPED_TRACE(powerful);
        ShotWorld round(CORRIDOR, 3);
        Player& shooter = round.place(0, 2.0f, 1.0f, PISTOL);
        Player& victim = round.place(1, 12.0f, 1.0f, PISTOL);
        round.place(2, 12.0f, 2.0f, PISTOL);
        if (powerful) {
            shooter.setBonus(BonusType::POWERFUL_SHOTS, 10.0f);
        }
        // The shot takes its strength from the shooter's bonus, which doubles the pistol's 30 to
        // 60 and leaves the victim 40 of 100.
        EXPECT_EQ(round.fire(0, Orientation::Right).isPowerful(), powerful);
        round.flyOut();
        ASSERT_EQ(round.listener->damages.size(), 1u);
        EXPECT_EQ(round.listener->damages[0].victim, &victim);
        EXPECT_TRUE(round.listener->damages[0].direct);
        EXPECT_EQ(round.listener->damages[0].amount, powerful ? 60.0f : 30.0f);
        EXPECT_EQ(victim.getLife(), powerful ? 40.0f : 70.0f);
    }
}

TEST(ShotHitTest, TheBazookaBlastFallsOffLinearlyWithTheDistance)
{
    for (const bool powerful : {false, true}) {
        SCOPED_TRACE(powerful);
        ShotWorld round(CORRIDOR, 2);
        Player& shooter = round.place(0, 2.0f, 1.0f, BAZOOKA);
        if (powerful) {
            shooter.setBonus(BonusType::POWERFUL_SHOTS, 10.0f);
        }
        LegacyShot& shot = round.fire(0, Orientation::Right);
        // One long step puts the rocket's box with its left edge on the wall.
        const float flight = (27.0f - shot.getPosition().x) / shot.getSpeed();
        // The flight time puts the box's left edge at 27, so its centre lies half its width
        // further on.
        const float centreX = 27.0f + shot.getDimensions().x / 2.0f;
        const float centreY = shot.getCentre().y;
        // The victim's centre 1.5 above the impact.
        Player& victim = round.place(1, centreX - 0.5f, centreY + 1.0f, PISTOL);
        // A single update of exactly the flight time, so the distance to the victim does not
        // depend on a step size.
        round.world->getShotList().update(*round.world, flight);

        ASSERT_EQ(round.shots(), 0u);
        ASSERT_EQ(round.listener->damages.size(), 1u);
        EXPECT_EQ(round.listener->damages[0].victim, &victim);
        EXPECT_FALSE(round.listener->damages[0].direct);
        // At 1.5 blocks a powerful blast does three times the plain 50. As 150 is more than a full
        // life of 100, the listener is told the whole amount, not cut to the life the victim had.
        EXPECT_NEAR(round.listener->damages[0].amount, powerful ? 150.0f : 50.0f, 0.01f);
    }
}

TEST(ShotHitTest, AShotLeavingTheLevelEndsThereWithoutHarm)
{
    ShotWorld round(OPEN, 1);
    // At the left edge, facing out: the box starts outside and ends at once.
    round.place(0, 0.1f, 1.0f, BAZOOKA);
    round.fire(0, Orientation::Left);
    // Zero seconds: the shot must end because of its position alone, without having moved.
    round.world->getShotList().update(*round.world, 0.0f);
    EXPECT_EQ(round.shots(), 0u);
    // Even from a shooter standing outside the level.
    round.place(0, -4.0f, 1.0f, PISTOL);
    // Starts at -3 and faces the level, yet ends at once because it begins outside.
    round.fire(0, Orientation::Right);
    round.world->getShotList().update(*round.world, 0.0f);
    EXPECT_EQ(round.shots(), 0u);
    // Flying right across the open level until it is out.
    round.place(0, 1.0f, 1.0f, PISTOL);
    round.fire(0, Orientation::Right);
    // The count must stay below 900, so a shot that flew on past the edge would fail here.
    EXPECT_LT(round.flyOut(), 900);
    // Two pistol booms exist by now, and back() takes the later one. The level is 30 wide, so the
    // shot got as far as the right edge.
    EXPECT_GT(booms(*round.world, PISTOL).back()->getPosition().x + 0.5f, 29.5f);
    EXPECT_FALSE(round.players[0].hasFlag(Player::DEAD));
}

TEST(ShotCollisionTest, ShotsMeetEachOtherByTheMatchSetting)
{
    const struct
    {
        ShotCollisionSetting setting;
        std::size_t leftWeapon;
        bool meet;
    } cases[] = {
        {ShotCollisionSetting::None, BAZOOKA, false},
        {ShotCollisionSetting::None, PISTOL, false},
        {ShotCollisionSetting::Large, PISTOL, false},
        // The pistol shot never looks, but the rocket finds it and both end.
        {ShotCollisionSetting::Large, BAZOOKA, true},
        {ShotCollisionSetting::All, PISTOL, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.setting) << " " << c.leftWeapon);
        ShotWorld round(OPEN, 2);
        round.settings.setShotCollision(c.setting);
        round.place(0, 2.0f, 1.0f, c.leftWeapon);
        round.place(1, 26.0f, 1.0f, PISTOL);
        round.fire(0, Orientation::Right);
        round.fire(1, Orientation::Left);
        // Out of the way, so that only the shots are in the air.
        moveTo(round.players[0], 2.0f, -50.0f);
        // Left in place, each fighter would stand in the path of the other's shot, and a hit would
        // end it early.
        moveTo(round.players[1], 26.0f, -50.0f);
        round.flyOut();

        // Where the two ended: close together when they met, at the sides otherwise.
        std::vector<const Sprite*> ends = booms(*round.world, PISTOL);
        // With two pistols the list already holds both ends; a rocket's end has to be added. at()
        // throws when there is none, which fails the test.
        if (c.leftWeapon != PISTOL) {
            ends.push_back(booms(*round.world, c.leftWeapon).at(0));
        }
        ASSERT_EQ(ends.size(), 2u);
        // The order of the two is open, so the distance is taken without its sign. Shots that miss
        // each other end near 0 and 30, far more than 1.5 apart.
        const float gap = std::abs(ends[0]->getPosition().x - ends[1]->getPosition().x);
        EXPECT_EQ(gap < 1.5f, c.meet) << gap;
        EXPECT_TRUE(round.listener->damages.empty());
    }
}

TEST(ShotCollisionTest, AShotAskedByAnotherAnswersByOverlapAndKnowsWhoseShotItMet)
{
    ShotWorld round(OPEN, 3);
    round.place(0, 10.0f, 1.0f, PISTOL);
    round.place(1, 20.0f, 1.0f, PISTOL);
    // The references are held while more shots are fired, so adding a shot must not move the
    // earlier ones.
    LegacyShot& first = round.fire(0, Orientation::Right);
    LegacyShot& apart = round.fire(1, Orientation::Left);
    // The boxes [19.58, 20] and [11, 11.42] do not touch, so the question leaves no mark on the
    // one asked.
    EXPECT_FALSE(apart.requestCollision(first));
    EXPECT_FALSE(apart.getShotHit().collided);

    // Fired from close by, the two boxes overlap: [11, 11.42] and [11.18, 11.6].
    round.place(2, 11.6f, 1.0f, PISTOL);
    LegacyShot& close = round.fire(2, Orientation::Left);
    EXPECT_TRUE(close.requestCollision(first));
    EXPECT_TRUE(close.getShotHit().collided);
    // Meeting a shot records that shot's owner but no player as struck, so the two kinds of hit
    // can be told apart.
    EXPECT_EQ(close.getShotHit().player, nullptr);
    EXPECT_EQ(close.getShotHit().shotOwner, &round.players[0]);
    // Only the one asked marks itself.
    EXPECT_FALSE(first.getShotHit().collided);
}

TEST(ShotBodyTest, ALyingBodyBurstsOnceAndLaterShotsPassThrough)
{
    ShotWorld round(CORRIDOR, 2);
    round.place(0, 2.0f, 1.0f, BAZOOKA);
    Player& victim = round.place(1, 15.0f, 1.0f, PISTOL);
    // 150 is more than his life of 100, so he dies here without a shot, and his body is left lying
    // for the rocket.
    ASSERT_TRUE(victim.hit(150.0f));
    ASSERT_TRUE(victim.hasFlag(Player::DEAD));
    ASSERT_TRUE(victim.hasFlag(Player::LYING));

    round.fire(0, Orientation::Right);
    round.flyOut();
    EXPECT_FALSE(victim.hasFlag(Player::LYING));
    EXPECT_EQ(explosionsOf(*round.world, Color(255, 0, 0, 255)), 1u);
    // The body stopped the rocket short of its left edge at 15.
    EXPECT_LT(boomCentreX(*round.world, BAZOOKA), 15.0f);

    round.fire(0, Orientation::Right);
    round.flyOut();
    EXPECT_EQ(explosionsOf(*round.world, Color(255, 0, 0, 255)), 1u);
    // The second boom is the later rocket's. A left edge beyond 26 puts its centre past 26.5, at
    // the wall, so the burst body no longer stopped it.
    EXPECT_EQ(booms(*round.world, BAZOOKA).size(), 2u);
    EXPECT_GT(booms(*round.world, BAZOOKA)[1]->getPosition().x, 26.0f);
    EXPECT_TRUE(round.listener->damages.empty());
}

TEST(ShotBodyTest, BloodOnASurvivorAndABurstForAKillByAnExplodingWeapon)
{
    ShotWorld round(CORRIDOR, 3);
    round.place(0, 2.0f, 1.0f, PISTOL);
    Player& survivor = round.place(1, 10.0f, 1.0f, PISTOL);
    // The blood's place across the body is random. The seed repeats it, and the bounds below allow
    // 0.3 to 0.69 of the width.
    Math::randomEngine.seed(7);
    round.fire(0, Orientation::Right);
    round.flyOut();
    // Refers to the live list, so the burst from the second shot shows up in it as entry 1.
    const auto& explosions = round.world->getExplosionList().getExplosions();
    ASSERT_EQ(explosions.size(), 1u);
    const Rectangle body = survivor.getCollisionRect();
    const float width = body.rightTop.x - body.leftBottom.x;
    EXPECT_GE(explosions[0].centre.x, body.leftBottom.x + 0.3f * width - 1e-5f);
    EXPECT_LE(explosions[0].centre.x, body.leftBottom.x + 0.69f * width + 1e-5f);
    EXPECT_NEAR(explosions[0].centre.y, 1.5f, 1e-4f);
    EXPECT_EQ(explosions[0].colour, Color::RED);
    EXPECT_FLOAT_EQ(explosions[0].now, 0.2f);
    EXPECT_FLOAT_EQ(explosions[0].max, 0.5f);
    EXPECT_FALSE(survivor.hasFlag(Player::DEAD));

    // Lightning kills at once and blows the body apart, without blood.
    round.place(0, 2.0f, 1.0f, LIGHTNING);
    Player& victim = round.place(2, 6.0f, 1.0f, PISTOL);
    round.fire(0, Orientation::Right);
    round.flyOut();
    EXPECT_TRUE(victim.hasFlag(Player::DEAD));
    EXPECT_FALSE(victim.hasFlag(Player::LYING));
    // Just one entry is added, the burst; blood from the lightning would make it three. The burst
    // sits at the victim's middle, 6 + 0.5, and not at a random place.
    ASSERT_EQ(explosions.size(), 2u);
    EXPECT_EQ(explosions[1].colour, Color(0, 255, 255, 255));
    EXPECT_NEAR(explosions[1].centre.x, 6.5f, 1e-4f);
    EXPECT_FLOAT_EQ(explosions[1].now, 0.5f);
    EXPECT_FLOAT_EQ(explosions[1].max, 1.2f);
    ASSERT_EQ(round.listener->kills.size(), 1u);
    EXPECT_EQ(round.listener->kills[0].victim, &victim);
    EXPECT_FALSE(round.listener->kills[0].suicide);
}

TEST(ShotBodyTest, OneBlastKillingTwoAndItsShooterIsASuicideWithBothKills)
{
    // A wall right in front of the shooter: the triton goes off at once.
    ShotWorld round(
        {
            "..............................", //
            "..............................", //
            "..............................", //
            "..........................#...", //
            "##############################", //
        },
        4);
    Player& shooter = round.place(0, 25.0f, 1.0f, TRITON);
    Player& above = round.place(1, 26.0f, 2.0f, PISTOL);
    Player& behind = round.place(2, 24.5f, 2.0f, PISTOL);
    Player& far = round.place(3, 10.0f, 1.0f, PISTOL);
    round.fire(0, Orientation::Right);
    // The shot starts at 26, inside the block, so it goes off without any flight time.
    round.world->getShotList().update(*round.world, 0.0f);
    ASSERT_EQ(round.shots(), 0u);

    EXPECT_TRUE(shooter.hasFlag(Player::DEAD));
    EXPECT_TRUE(above.hasFlag(Player::DEAD));
    EXPECT_TRUE(behind.hasFlag(Player::DEAD));
    EXPECT_FALSE(far.hasFlag(Player::DEAD));
    // The shooter's own death is not among the kills. It is reported once as a suicide, whose list
    // names him as well as the two others, in the order of the players.
    ASSERT_EQ(round.listener->kills.size(), 2u);
    EXPECT_EQ(round.listener->kills[0].victim, &above);
    EXPECT_EQ(round.listener->kills[1].victim, &behind);
    for (const auto& kill : round.listener->kills) {
        EXPECT_EQ(kill.killer, &shooter);
        // The killer died in the same blast, so even the kill of another fighter carries the mark.
        EXPECT_TRUE(kill.suicide);
    }
    ASSERT_EQ(round.listener->suicides.size(), 1u);
    EXPECT_EQ(round.listener->suicides[0].player, &shooter);
    EXPECT_EQ(round.listener->suicides[0].killed, (std::vector<Player*>{&shooter, &above, &behind}));
    // Killed by the blast, not hit: no bodies burst.
    EXPECT_TRUE(above.hasFlag(Player::LYING));
    EXPECT_TRUE(behind.hasFlag(Player::LYING));
}

TEST(ShotEndTest, TheEndOfAShotSwapsItsSpriteForABoomAndSetsTreesAlight)
{
    const struct
    {
        std::size_t weapon;
        bool noDepth;
        float grow;
        bool burns;
    } cases[] = {
        {BAZOOKA, true, 0.01f, true},
        {PISTOL, false, 0.0f, false},
        // Reaches the tree but only smears.
        {SHIT_THROWER, true, 0.04f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weapon);
        ShotWorld round(
            {
                "..............................", //
                "..............................", //
                "..........................t...", //
                "..........................#...", //
                "##############################", //
            },
            1);
        // The t in the level gives it a single fire entry, whose burning flag is read at the end.
        ASSERT_EQ(round.world->getFireList().getFires().size(), 1u);
        round.place(0, 20.0f, 1.0f, c.weapon);
        const LegacyShot& shot = round.fire(0, Orientation::Right);
        // The handle is taken out beforehand, since the shot is gone after flyOut and must not be
        // read then. A handle to a removed sprite yields null.
        const SpriteList::Handle projectile = shot.getSprite();
        round.flyOut();
        EXPECT_EQ(round.world->getSpriteList().get(projectile), nullptr);
        const std::vector<const Sprite*> ends = booms(*round.world, c.weapon);
        ASSERT_EQ(ends.size(), 1u);
        const Sprite& boom = *ends[0];
        EXPECT_EQ(boom.getTextures(), &legacy(c.weapon).getTextures().boom);
        EXPECT_EQ(boom.getSpeed(), 2.0f);
        EXPECT_EQ(boom.getLooping(), AnimationLooping::OnceAndRemove);
        EXPECT_EQ(boom.getOrientation(), Orientation::Right);
        EXPECT_FLOAT_EQ(boom.getZ(), 0.6f);
        EXPECT_FLOAT_EQ(boom.getAlpha(), 0.6f);
        EXPECT_FLOAT_EQ(boom.getGrow(), c.grow);
        EXPECT_EQ(boom.isNoDepth(), c.noDepth);
        // Half a block below the impact height of 1.5, as the sprite is one block high.
        EXPECT_NEAR(boom.getPosition().y, 1.0f, 1e-4f);
        EXPECT_EQ(round.world->getFireList().getFires()[0].burning, c.burns);
    }
}

TEST(ShotEndTest, APowerfulShotGrowsItsBoomFaster)
{
    ShotWorld round(CORRIDOR, 1);
    // The bonus must be there before the shot is fired. It raises the growth from 0.01 to 0.012.
    round.place(0, 20.0f, 1.0f, BAZOOKA).setBonus(BonusType::POWERFUL_SHOTS, 10.0f);
    round.fire(0, Orientation::Right);
    round.flyOut();
    ASSERT_EQ(booms(*round.world, BAZOOKA).size(), 1u);
    EXPECT_FLOAT_EQ(booms(*round.world, BAZOOKA)[0]->getGrow(), 0.012f);
}

TEST(ShitThrowerTest, EverybodyWithinReachIsSmearedAndNobodyHurt)
{
    ShotWorld round(CORRIDOR, 4);
    Player& thrower = round.place(0, 2.0f, 1.0f, SHIT_THROWER);
    Player& target = round.place(1, 12.0f, 1.0f, PISTOL);
    // Placed 1.5 blocks above the target, within reach of the splash; the distant fighter, four
    // blocks further on, is outside it.
    Player& neighbour = round.place(2, 12.0f, 2.5f, PISTOL);
    Player& distant = round.place(3, 16.0f, 1.0f, PISTOL);
    const LegacyShot& shot = round.fire(0, Orientation::Right);
    // Its own box, not its weapon's empty one.
    EXPECT_NEAR(shot.getDimensions().x, 0.38f, 1e-6f);
    EXPECT_NEAR(shot.getDimensions().y, 0.18f, 1e-6f);
    round.flyOut();

    // The duration must lie from 10 up to, but not including, 15; zero below means that a fighter
    // was not smeared at all.
    EXPECT_GE(target.getTempSkinDuration(), 10.0f);
    EXPECT_LT(target.getTempSkinDuration(), 15.0f);
    EXPECT_GE(neighbour.getTempSkinDuration(), 10.0f);
    EXPECT_EQ(distant.getTempSkinDuration(), 0.0f);
    EXPECT_EQ(thrower.getTempSkinDuration(), 0.0f);
    for (const Player* player : {&thrower, &target, &neighbour, &distant}) {
        EXPECT_EQ(player->getLife(), 100.0f);
        EXPECT_FALSE(player->hasFlag(Player::DEAD));
    }
    // A direct hit by this weapon leaves no blood, unlike one by the pistol.
    EXPECT_TRUE(round.world->getExplosionList().getExplosions().empty());
}
