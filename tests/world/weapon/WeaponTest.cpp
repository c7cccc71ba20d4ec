/*
 * Checks the registered weapon kinds against a table of expected numbers, and checks the empty
 * weapon that needs no registration. KINDS is the reference: an index into it is also the index
 * into Weapon::values() and the number passed to LoadedWeapons::legacy(), so row order matters
 * throughout. Tests on the WeaponTest fixture work on kinds registered through its LoadedWeapons
 * member, while the NoWeaponTest cases run without it. The later tests reach into shared state,
 * seeding Math::randomEngine, loading the kinds again, releasing them and deleting asset files to
 * see what remains afterwards.
 */
#include "world/Weapon.h"
#include "base/Exception.h"
#include "base/math/Math.h"
#include "support/LoadedWeapons.h"
#include "world/Sprite.h"
#include "world/weapon/LegacyWeapon.h"
#include "world/weapon/ShitThrower.h"
#include "world/weapon/ShitThrowerShot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::LoadedWeapons;
using Korvo::Testing::WeaponAssets;

namespace {

// One row of expected values for a registered kind. The "half" and "full" fields are the results
// for a charge of 0.5 and 1.0; they are equal for kinds that ignore the charge.
struct Kind
{
    // Must match getName() exactly, and also labels failures through SCOPED_TRACE.
    const char* name;
    float speedAtHalf;
    float speedAtFull;
    std::int32_t powerAtHalf;
    std::int32_t powerAtFull;
    float reloadInterval;
    // Compared with explosionRange in the definition, not with any distance a shot travels.
    std::int32_t range;
    Rectangle rect;
};

// Turns a corner plus a size into the two corners a Rectangle holds, so the table can be written
// as position and extent. The pistol's rect(0.25, 0.74, 0.42, 0.18) spans from (0.25, 0.74) to
// (0.67, 0.92).
constexpr Rectangle rect(float x, float y, float width, float height)
{
    return {Vector(x, y, 0.0f), Vector(x + width, y + height, 0.0f)};
}

// In registration order; only the bow and the sling feel the charge.
const Kind KINDS[] = {
    {"pistol", 9.15f, 9.15f, 30, 30, 0.98f, 0, rect(0.25f, 0.74f, 0.42f, 0.18f)},
    {"bazooka", 6.1f, 6.1f, 100, 100, 3.28f, 3, rect(0.035f, 0.65f, 0.59f, 0.4f)},
    {"lightning", 12.2f, 12.2f, 100, 100, 4.1f, 0, rect(0.13f, 0.65f, 0.52f, 0.33f)},
    {"shotgun", 9.15f, 9.15f, 60, 60, 2.29f, 0, rect(0.25f, 0.74f, 0.42f, 0.18f)},
    {"plasma", 12.2f, 12.2f, 25, 25, 0.33f, 0, rect(0.28f, 0.7f, 0.38f, 0.23f)},
    {"laser", 15.25f, 15.25f, 35, 35, 0.25f, 0, rect(0.185f, 0.76f, 0.4f, 0.11f)},
    {"machine gun", 9.15f, 9.15f, 40, 40, 0.66f, 0, rect(0.41f, 0.66f, 0.19f, 0.3f)},
    {"triton", 6.1f, 6.1f, 200, 200, 6.56f, 4, rect(0.05f, 0.66f, 0.55f, 0.29f)},
    {"uzi", 10.98f, 10.98f, 15, 15, 0.26f, 0, rect(0.25f, 0.74f, 0.42f, 0.18f)},
    {"bow", 12.2f, 24.4f, 25, 50, 1.64f, 0, rect(0.05f, 0.84f, 0.38f, 0.18f)},
    {"slime", 7.93f, 7.93f, 50, 50, 1.31f, 0, rect(0.25f, 0.7f, 0.34f, 0.23f)},
    {"double laser", 12.2f, 12.2f, 80, 80, 3.44f, 2, rect(0.12f, 0.68f, 0.39f, 0.28f)},
    {"kiss of death", 4.27f, 4.27f, 100, 100, 3.11f, 0, rect(0.22f, 0.74f, 0.43f, 0.22f)},
    {"spray", 4.88f, 4.88f, 20, 20, 0.66f, 0, rect(0.2f, 0.75f, 0.35f, 0.23f)},
    {"sling", 3.355f, 6.71f, 7, 15, 0.82f, 0, rect(0.34f, 0.73f, 0.21f, 0.18f)},
    {"stopper gun", 7.93f, 7.93f, 10, 10, 0.9f, 0, rect(0.33f, 0.71f, 0.23f, 0.2f)},
    {"shit thrower", 5.49f, 5.49f, 0, 0, 1.97f, 2, rect(0.0f, 0.0f, 0.0f, 0.0f)},
};

// Compares each coordinate with gtest's float tolerance, because the corners come from additions
// whose last bits may differ from the code under test.
void expectRect(const Rectangle& actual, const Rectangle& expected)
{
    EXPECT_FLOAT_EQ(actual.leftBottom.x, expected.leftBottom.x);
    EXPECT_FLOAT_EQ(actual.leftBottom.y, expected.leftBottom.y);
    EXPECT_FLOAT_EQ(actual.rightTop.x, expected.rightTop.x);
    EXPECT_FLOAT_EQ(actual.rightTop.y, expected.rightTop.y);
}

// The pairs of an animation up to its closing (-1, 0), which must come before
// the end of the array and be followed by zeros only.
std::size_t closedLength(const std::int16_t* table, std::size_t size)
{
    // Steps over whole pairs; i + 1 < size keeps table[i + 1] inside the array. For {3, 7, -1, 0}
    // the first pair passes, the closing is met at i = 2 and the result is 1.
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        if (table[i] == -1) {
            EXPECT_EQ(table[i + 1], 0);
            // Elements after the closing must be zero, so leftover values behind an early -1 are
            // noticed.
            for (std::size_t rest = i + 2; rest < size; ++rest) {
                EXPECT_EQ(table[rest], 0) << "element " << rest;
            }
            // Counts pairs, not elements, and leaves out the closing pair.
            return i / 2;
        }
        // Before the closing, the first value of a pair may be zero but not negative, and the
        // second must be above zero.
        EXPECT_GE(table[i], 0);
        EXPECT_GT(table[i + 1], 0);
    }
    // Reached only when no -1 stood at an even position. The failure is recorded without stopping
    // the test, and the 0 returned also misses the lengths the callers expect.
    ADD_FAILURE() << "animation not closed";
    return 0;
}

// gtest builds a new fixture object for every TEST_F, so each test starts with a newly constructed
// LoadedWeapons, even after another test has released the kinds or deleted files.
class WeaponTest : public ::testing::Test
{
protected:
    LoadedWeapons loaded;
};

} // namespace

TEST(NoWeaponTest, TheEmptyHandHasNothingAndLeavesTheSpriteAlone)
{
    const Weapon none;
    EXPECT_EQ(none, Weapon());
    EXPECT_TRUE(none.isNone());
    EXPECT_EQ(none.getName(), "");
    EXPECT_EQ(none.getReloadInterval(), 0.0f);
    EXPECT_FALSE(none.isChargeable());
    EXPECT_EQ(none.getBonusTexture(), Texture());
    // Equal weapons must hash alike, or a hashed container could hold the empty hand twice.
    EXPECT_EQ(Weapon::Hash()(none), Weapon::Hash()(Weapon()));

    // One pair and the closing. The sprite gets its own table, pictures, frame and looping so that
    // any of them being replaced by makeSprite would show below.
    const std::int16_t table[] = {3, 7, -1, 0};
    const TextureList pictures(4);
    Sprite sprite(table, &pictures);
    sprite.setFrame(2);
    sprite.setLooping(AnimationLooping::OnceAndRemove);
    Sprite& same = none.makeSprite(sprite);
    // Compares addresses: the call must hand back the very sprite it was given, not a copy.
    EXPECT_EQ(&same, &sprite);
    EXPECT_EQ(sprite.getAnimation(), table);
    EXPECT_EQ(sprite.getTextures(), &pictures);
    EXPECT_EQ(sprite.getFrame(), 2u);
    EXPECT_EQ(sprite.getLooping(), AnimationLooping::OnceAndRemove);
}

TEST(NoWeaponTest, NothingEnabledHandsOutTheEmptyHand)
{
    EXPECT_TRUE(Weapon::getRandomEnabled(Weapon::Set()).isNone());
}

TEST_F(WeaponTest, RegistersTheSeventeenKindsInOrderWithTheirNumbers)
{
    const std::vector<Weapon>& weapons = Weapon::values();
    // Fatal on purpose: the loop below indexes KINDS by the position in weapons, so a longer list
    // would read past the table.
    ASSERT_EQ(weapons.size(), std::size(KINDS));
    // A set drops equal elements, so an unchanged size proves that no two kinds compare equal.
    Weapon::Set distinct(weapons.begin(), weapons.end());
    EXPECT_EQ(distinct.size(), weapons.size());
    for (std::size_t number = 0; number < weapons.size(); ++number) {
        SCOPED_TRACE(KINDS[number].name);
        EXPECT_FALSE(weapons[number].isNone());
        EXPECT_EQ(weapons[number].getName(), KINDS[number].name);
        EXPECT_FLOAT_EQ(weapons[number].getReloadInterval(), KINDS[number].reloadInterval);
        // Number 9 is the bow and 14 the sling, the two rows whose half and full values differ.
        EXPECT_EQ(weapons[number].isChargeable(), number == 9 || number == 14);
    }
}

TEST_F(WeaponTest, SpeedAndPowerFollowTheChargeOnlyForChargeableKinds)
{
    for (std::size_t number = 0; number < std::size(KINDS); ++number) {
        const Kind& kind = KINDS[number];
        SCOPED_TRACE(kind.name);
        const LegacyWeapon& weapon = LoadedWeapons::legacy(number);
        EXPECT_FLOAT_EQ(weapon.getShotSpeed(0.5f), kind.speedAtHalf);
        EXPECT_FLOAT_EQ(weapon.getShotSpeed(1.0f), kind.speedAtFull);
        EXPECT_EQ(weapon.getShotPower(0.5f), kind.powerAtHalf);
        EXPECT_EQ(weapon.getShotPower(1.0f), kind.powerAtFull);
        EXPECT_EQ(weapon.getDefinition().explosionRange, kind.range);
        expectRect(weapon.getShotCollisionRectangle(), kind.rect);
    }
    // Power is cut towards zero, never rounded up.
    EXPECT_EQ(LoadedWeapons::legacy(14).getShotPower(0.99f), 14);
    // The bow has power 50 at full charge, so 0.51 gives 25.5 and is cut to 25. The sling above
    // goes from 14.85 to 14 in the same way.
    EXPECT_EQ(LoadedWeapons::legacy(9).getShotPower(0.51f), 25);
}

TEST_F(WeaponTest, ShitThrowerShotsBringTheirOwnBox)
{
    // The shit thrower's own row in KINDS has an all-zero rectangle, so the box of its shots is
    // checked here separately.
    expectRect(ShitThrowerShot::COLLISION_RECT, rect(0.28f, 0.72f, 0.38f, 0.18f));
}

TEST_F(WeaponTest, EachKindReadsItsOwnNumberedFolderWithTheRightFiltering)
{
    for (std::size_t number = 0; number < std::size(KINDS); ++number) {
        SCOPED_TRACE(KINDS[number].name);
        const LegacyWeapon::Textures& textures = LoadedWeapons::legacy(number).getTextures();
        const std::pair<const TextureList*, WeaponAssets::Folder> folders[] = {
            {&textures.boom, WeaponAssets::BOOM},
            {&textures.gun, WeaponAssets::GUN},
            {&textures.shot, WeaponAssets::SHOT}};
        for (const auto& [list, folder] : folders) {
            // An empty list would let the frame loop pass without checking anything.
            ASSERT_FALSE(list->empty());
            for (std::size_t frame = 0; frame < list->size(); ++frame) {
                const Texture& texture = (*list)[frame];
                // The expected pixel is computed from kind, folder and frame together, which ties
                // each texture to its place in the list as well as to its source folder.
                EXPECT_EQ(loaded.pixelOf(texture), WeaponAssets::marker(number, folder, frame));
                const auto& data = loaded.scope.renderer.textures.at(texture.id);
                EXPECT_TRUE(data.clamp);
                // Laser, machine gun, bow and everything from the spray onwards use nearest
                // filtering for the boom pictures too. The remaining kinds get linear filtering
                // there, while gun and shot pictures are nearest for every kind: the pistol's boom
                // is linear, its gun is not.
                const bool nearestBoom = number == 5 || number == 6 || number == 9 || number >= 13;
                const TextureFilter expected = folder != WeaponAssets::BOOM || nearestBoom
                                                   ? TextureFilter::Nearest
                                                   : TextureFilter::Linear;
                EXPECT_EQ(data.filter, expected) << "folder " << int(folder);
            }
        }
        EXPECT_EQ(textures.boom.size(), WeaponAssets::BOOM_FRAMES);
        EXPECT_EQ(textures.gun.size(), WeaponAssets::GUN_FRAMES);
        EXPECT_EQ(textures.shot.size(), WeaponAssets::SHOT_FRAMES);
    }
}

TEST_F(WeaponTest, KindsShareSoundFilesAndStaySilentWithoutOne)
{
    const auto& pistol = LoadedWeapons::legacy(0).getDefinition();
    const auto& uzi = LoadedWeapons::legacy(8).getDefinition();
    EXPECT_STREQ(pistol.shotSample, "pistol.wav");
    EXPECT_STREQ(uzi.shotSample, "pistol.wav");
    for (std::size_t number : {1, 7, 11}) {
        EXPECT_STREQ(LoadedWeapons::legacy(number).getDefinition().boomSample, "bmbazook.wav") << number;
    }
    EXPECT_STREQ(LoadedWeapons::legacy(5).getDefinition().shotSample, "laser.wav");
    EXPECT_STREQ(LoadedWeapons::legacy(11).getDefinition().shotSample, "laser.wav");

    // The sample checks below concern loaded sounds, so the test stops here if sound is off.
    ASSERT_TRUE(loaded.sound.isEnabled());
    for (std::size_t number = 0; number < std::size(KINDS); ++number) {
        const LegacyWeapon& weapon = LoadedWeapons::legacy(number);
        SCOPED_TRACE(weapon.getName());
        // Every kind makes a noise when it fires; only some when the shot ends.
        EXPECT_FALSE(weapon.getSamples().shot.isEmpty());
        // A kind without a boom sound carries an empty file name rather than a null pointer, since
        // the first character is read here. Sample and name must agree in both directions.
        EXPECT_EQ(weapon.getSamples().boom.isEmpty(), *weapon.getDefinition().boomSample == '\0');
    }
    EXPECT_TRUE(LoadedWeapons::legacy(0).getSamples().boom.isEmpty());
    EXPECT_FALSE(LoadedWeapons::legacy(16).getSamples().boom.isEmpty());
}

TEST_F(WeaponTest, AnimationsAreClosedAndPointAtExistingFrames)
{
    for (std::size_t number = 0; number < std::size(KINDS); ++number) {
        const LegacyWeapon::Definition& definition = LoadedWeapons::legacy(number).getDefinition();
        SCOPED_TRACE(definition.name);
        // The gun animation needs exactly seven pairs: the test of the gun in hand relies on a
        // fourth pair at element 6 and a last one at element 12. Shot and boom animations need
        // only one pair or more.
        EXPECT_EQ(closedLength(definition.animation, 16), 7u);
        EXPECT_GE(closedLength(definition.shotAnimation, 18), 1u);
        EXPECT_GE(closedLength(definition.boomAnimation, 16), 1u);
        for (std::size_t i = 0; definition.animation[i] != -1; i += 2) {
            // The cast turns a negative frame into a huge number, so this one comparison rejects
            // values on both sides of the range.
            EXPECT_LT(static_cast<std::size_t>(definition.animation[i]), WeaponAssets::GUN_FRAMES);
        }
        for (std::size_t i = 0; definition.shotAnimation[i] != -1; i += 2) {
            EXPECT_LT(static_cast<std::size_t>(definition.shotAnimation[i]), WeaponAssets::SHOT_FRAMES);
        }
        for (std::size_t i = 0; definition.boomAnimation[i] != -1; i += 2) {
            EXPECT_LT(static_cast<std::size_t>(definition.boomAnimation[i]), WeaponAssets::BOOM_FRAMES);
        }
    }
}

TEST_F(WeaponTest, TheGunInHandStartsOnItsFourthPairAndStaysOnTheLast)
{
    for (const Weapon& weapon : Weapon::values()) {
        SCOPED_TRACE(weapon.getName());
        // The cast to a reference throws std::bad_cast if a registered kind is not a LegacyWeapon,
        // which fails the test.
        const LegacyWeapon& legacy = dynamic_cast<const LegacyWeapon&>(weapon.getImpl());
        Sprite sprite;
        // A non-zero delay makes it visible that makeSprite sets it back to zero.
        sprite.setDelay(3.0f);
        weapon.makeSprite(sprite);
        EXPECT_EQ(sprite.getAnimation(), legacy.getDefinition().animation);
        EXPECT_EQ(sprite.getTextures(), &legacy.getTextures().gun);
        // The frame counts array elements, two to a pair, so the fourth pair starts at 3 * 2 = 6.
        EXPECT_EQ(sprite.getFrame(), 6u);
        EXPECT_EQ(sprite.getDelay(), 0.0f);
        EXPECT_EQ(sprite.getLooping(), AnimationLooping::OnceAndStop);

        // Taking the same weapon again puts the gun back on the fourth pair.
        sprite.setFrame(12);
        weapon.makeSprite(sprite);
        EXPECT_EQ(sprite.getFrame(), 6u);

        // Lying on the floor it shows the picture the hand rests on.
        EXPECT_EQ(weapon.getBonusTexture(), legacy.getTextures().gun.at(0));
    }
}

TEST_F(WeaponTest, ARandomEnabledWeaponIsDrawnUniformlyFromTheEnabledOnes)
{
    const std::vector<Weapon>& all = Weapon::values();
    const Weapon::Set enabled = {all[1], all[9], all[16]};
    // A fixed seed makes the 3000 draws the same on every run, so the tolerance below cannot fail
    // by chance now and then.
    Math::randomEngine.seed(2024);
    std::map<std::string, int> counts;
    for (int draw = 0; draw < 3000; ++draw) {
        const Weapon chosen = Weapon::getRandomEnabled(enabled);
        ASSERT_EQ(enabled.count(chosen), 1u);
        ++counts[chosen.getName()];
    }
    ASSERT_EQ(counts.size(), 3u);
    for (const auto& [name, count] : counts) {
        // Three kinds share 3000 draws, about 1000 each. The standard deviation is near 26, so 120
        // leaves wide room for a uniform draw but not for a clear bias.
        EXPECT_NEAR(count, 1000, 120) << name;
    }
    EXPECT_EQ(Weapon::getRandomEnabled(Weapon::Set{all[4]}), all[4]);
}

TEST_F(WeaponTest, SetsOfKindsWalkInRegistrationOrderSoSeededDrawsRepeat)
{
    const std::vector<Weapon>& all = Weapon::values();
    // Filled backwards: the order must come from registration, not from the
    // order of insertion or from where the kinds live in memory.
    const Weapon::Set enabled(all.rbegin(), all.rend());
    // The four-iterator form also compares lengths, so a missing kind fails as well.
    EXPECT_TRUE(std::equal(enabled.begin(), enabled.end(), all.begin(), all.end()));

    const Weapon::Set some = {all[12], all[3], all[7]};
    const std::vector<Weapon> walked(some.begin(), some.end());
    EXPECT_EQ(walked, (std::vector<Weapon>{all[3], all[7], all[12]}));

    // The n-th draw of a seeded engine names the n-th kind of the order.
    Math::randomEngine.seed(77);
    // Records the raw indices first, then seeds again and expects the same sequence from
    // getRandomEnabled. This holds only if each call takes exactly one draw with the set's size as
    // bound; an extra draw would shift all that follow.
    std::vector<int> numbers;
    for (int draw = 0; draw < 20; ++draw) {
        numbers.push_back(Math::random(static_cast<int>(some.size())));
    }
    Math::randomEngine.seed(77);
    for (const int number : numbers) {
        EXPECT_EQ(Weapon::getRandomEnabled(some), walked[static_cast<std::size_t>(number)]);
    }
}

TEST_F(WeaponTest, LoadingAgainReplacesTheKinds)
{
    const std::size_t textures = loaded.textures.size();
    Weapon::initialize(loaded.sound, loaded.textures);
    EXPECT_EQ(Weapon::values().size(), std::size(KINDS));
    // The same count after a second load shows that the old textures were let go and did not pile
    // up beside the new ones.
    EXPECT_EQ(loaded.textures.size(), textures);
    Weapon::release();
    EXPECT_TRUE(Weapon::values().empty());
    EXPECT_EQ(loaded.textures.size(), 0u);
}

TEST_F(WeaponTest, AMissingFolderOrSoundAbortsLoadingAndLeavesNoKinds)
{
    std::filesystem::remove_all(loaded.directory.file("textures/weapon/003/gun"));
    EXPECT_THROW(Weapon::initialize(loaded.sound, loaded.textures), IoException);
    EXPECT_TRUE(Weapon::values().empty());
    // Pictures loaded before the failure must be gone too, not only the kinds.
    EXPECT_EQ(loaded.textures.size(), 0u);

    // Puts the gun folder back with one picture, so that the missing sound file is what stops the
    // next load.
    loaded.assets.picture("textures/weapon/003/gun/0.tga", Color::WHITE);
    std::filesystem::remove(loaded.directory.file("sound/weapon/kiss.wav"));
    EXPECT_THROW(Weapon::initialize(loaded.sound, loaded.textures), SoundException);
    EXPECT_TRUE(Weapon::values().empty());
}
