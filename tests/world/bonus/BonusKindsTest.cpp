/*
 * Checks the registered bonus kinds: their order, names and pictures, whom they apply to, and what
 * they do to a fighter. KINDS holds the expected values and drives the registration and timed-kind
 * tests, while the life and bullet kinds have a table of their own because they draw random
 * amounts. Results are read from the fighter's state and from the world's message queue. The
 * registered list is static and shared by the tests, so a failed registration has to leave it as
 * it was.
 */
#include "base/Exception.h"
#include "base/math/Math.h"
#include "people/Person.h"
#include "support/FighterWorld.h"
#include "support/TestLevels.h"
#include "world/BonusType.h"
#include "world/GameResources.h"
#include "world/Player.h"
#include "world/Sprite.h"
#include "world/World.h"
#include "world/bonus/Pickups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::FighterWorld;
using Korvo::Testing::GameDirectory;
using Korvo::Testing::messagesOf;
using Korvo::Testing::trailingNumber;

namespace {

const std::vector<std::string> FLAT = {
    "..........",
    "..........",
    "..........",
    "##########",
};

// One expected row. The handle points at the static object, so its contents are read when a test
// runs and not when the table is built.
struct Kind
{
    const BonusType* handle;
    const char* name;
    bool oneTime;
    // The message for a duration of 17 s; empty for the kinds that tell a random amount.
    const char* message;
};

// The order is part of the check: row i has to equal values()[i] and use picture i + 1, so
// plusLife has picture 1 and snorkel, row 12, has picture 13. A new kind needs its row at the
// matching place.
const Kind KINDS[] = {
    {&BonusType::PLUS_LIFE, "plusLife", true, ""},
    {&BonusType::MINUS_LIFE, "minusLife", true, ""},
    {&BonusType::FULL_LIFE, "fullLife", true, "Full life"},
    {&BonusType::FAST_RELOAD, "fastReload", false, "Fast reload for 17 seconds"},
    {&BonusType::POWERFUL_SHOTS, "powerfulShots", false, "Powerful shots for 17 seconds"},
    {&BonusType::INVULNERABILITY, "invulnerability", false, "Invulnerability for 17 seconds"},
    {&BonusType::BULLETS, "bullets", true, ""},
    {&BonusType::FAST_MOVEMENT, "fastMovement", false, "Fast movement for 17 seconds"},
    {&BonusType::INVISIBILITY, "invisibility", false, "Invisibility for 17 seconds"},
    {&BonusType::SPLIT_FIRE, "splitFire", false, "Splitfire for 17 seconds"},
    {&BonusType::VAMPIRE_SHOTS, "vampireShots", false, "Vampire shots for 17 seconds"},
    {&BonusType::INFINITE_AMMO, "infiniteAmmo", false, "Infinite ammo for 17 seconds"},
    {&BonusType::SNORKEL, "snorkel", false, "Snorkel for 17 seconds"},
};

// A fighter standing on the floor, his round-start invulnerability over.
struct Fighter
{
    Fighter() : fighters(FLAT), player(fighters.player()), world(fighters.getWorld())
    {
        fighters.start(0, 3.0f, 1.0f, 7);
        fighters.settle();
    }

    // Declared before the two references, because members are built in this order and both refer
    // into it.
    FighterWorld fighters;
    Player& player;
    World& world;
};

} // namespace

TEST(BonusKindsTest, RegisteredInOrderWithNamesPicturesAndKinds)
{
    Fighter f;
    const TextureList& pictures = f.world.getResources().getBonusTextures();
    ASSERT_EQ(pictures.size(), 14u);
    ASSERT_EQ(BonusType::values().size(), std::size(KINDS));
    for (std::size_t i = 0; i < std::size(KINDS); ++i) {
        const Kind& kind = KINDS[i];
        SCOPED_TRACE(kind.name);
        const BonusType& type = *kind.handle;
        EXPECT_EQ(BonusType::values()[i], type);
        EXPECT_NE(type, BonusType::NONE);
        EXPECT_EQ(type.getName(), kind.name);
        EXPECT_EQ(type.isOneTime(), kind.oneTime);
        // Picture 0 is the generic one that hides the kind.
        EXPECT_EQ(type.getTexture(), pictures[i + 1]);
    }
    // NONE stands outside the registered list: it has an empty picture and does not apply to the
    // fighter, yet it counts as one-time.
    EXPECT_EQ(BonusType::NONE.getName(), "none");
    EXPECT_TRUE(BonusType::NONE.isOneTime());
    EXPECT_FALSE(BonusType::NONE.isApplicable(f.player, f.world));
    EXPECT_EQ(BonusType::NONE.getTexture(), Texture());
}

TEST(BonusKindsTest, TooFewPicturesAreAnErrorOfTheGameData)
{
    const std::vector<BonusType> before = BonusType::values();
    const std::string error = TestLevels::failure([] {
        // Thirteen pictures would do for the 13 kinds alone; the generic picture at index 0 makes
        // it 14.
        BonusType::initialize(TextureList(13, Texture{1, 1}));
    });
    EXPECT_EQ(error, "DataException: Too few bonus pictures: 13 of 14");
    // Nothing of a half registration is left behind.
    EXPECT_EQ(BonusType::values(), before);

    // Loaded by the game resources, the error names the folder.
    Testing::RendererScope scope;
    GameDirectory damaged;
    Testing::WorkingDirectory inside(damaged.dir().path());
    std::filesystem::remove(damaged.file("textures/bonus/013.tga"));
    Console console{2};
    TextureManager textures(".tga");
    Sound sound(20, console);
    GameResources resources;
    const std::string loading = TestLevels::failure([&] {
        resources.load(console, textures, sound);
        resources.loadRoundResources();
    });
    Water::initialize({});
    // rfind with position 0 tests for a prefix, since the text goes on after the count to name the
    // folder.
    EXPECT_EQ(loading.rfind("DataException: Too few bonus pictures: 13 of 14", 0), 0u) << loading;
    EXPECT_NE(loading.find("textures/bonus/"), std::string::npos) << loading;
}

TEST(BonusKindsTest, TimedKindsTellTheirDuration)
{
    Fighter f;
    for (const Kind& kind : KINDS) {
        if (kind.oneTime) {
            continue;
        }
        SCOPED_TRACE(kind.name);
        // The queue is emptied for each kind because the comparison below allows exactly one
        // message, which also means that expiring tells nothing.
        f.world.getMessageQueue().clear();
        EXPECT_TRUE(kind.handle->isApplicable(f.player, f.world));
        kind.handle->onApply(f.player, f.world, 17);
        kind.handle->onExpire(f.player, f.world);
        EXPECT_EQ(messagesOf(f.world, f.player), std::vector<std::string>{kind.message});
    }
}

TEST(BonusKindsTest, OneTimeKindsChangeLifeOrBulletsByTheAmountTheyTell)
{
    Fighter f;
    // How one kind is tested: reset brings the player to a known start, value reads what changes,
    // and sign turns a loss into a positive amount. least and most are the ends of the random
    // range, and both have to be drawn.
    struct Case
    {
        const BonusType* type;
        const char* prefix;
        std::function<void(Player&)> reset;
        std::function<int(const Player&)> value;
        int sign;
        int least;
        int most;
        const Indicator& (Player::*indicator)() const;
    };
    // The starts leave room for the largest change: a gain from life 1 ends at 64 at most, and a
    // loss of 63 from a refilled life does not kill.
    const Case cases[] = {
        {&BonusType::PLUS_LIFE, "Life +", [](Player& p) { p.addLife(1.0f - p.getLife(), false); },
         [](const Player& p) { return static_cast<int>(p.getLife()); }, 1, 14, 63, &Player::getLifeIndicator},
        {&BonusType::MINUS_LIFE, "Life -", [](Player& p) { p.addLife(100.0f, false); },
         [](const Player& p) { return static_cast<int>(p.getLife()); }, -1, 14, 63,
         &Player::getLifeIndicator},
        {&BonusType::BULLETS, "Bullets +", [](Player& p) { p.setAmmo(7); },
         [](const Player& p) { return p.getAmmo(); }, 1, 5, 16, &Player::getBulletsIndicator},
    };
    // A fixed seed repeats the same draws in each run. From 14 to 63 there are 50 amounts, so 1500
    // rounds give each about 30 draws if they are evenly spread, enough to meet both ends.
    Math::randomEngine.seed(2024);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        ASSERT_TRUE(c.type->isApplicable(f.player, f.world));
        int least = 1000;
        int most = -1000;
        for (int i = 0; i < 1500; ++i) {
            f.world.getMessageQueue().clear();
            c.reset(f.player);
            f.player.getLifeIndicator().set(0.0f, 0.0f);
            f.player.getBulletsIndicator().set(0.0f, 0.0f);
            const int before = c.value(f.player);
            c.type->onApply(f.player, f.world, 0);
            // For a life going from 100 to 77 this is -1 * (77 - 100) = 23, which matches "Life
            // -23", as trailingNumber reads the digits and not the minus.
            const int change = c.sign * (c.value(f.player) - before);
            const std::vector<std::string> told = messagesOf(f.world, f.player);
            ASSERT_EQ(told.size(), 1u);
            ASSERT_EQ(told[0].rfind(c.prefix, 0), 0u) << told[0];
            ASSERT_EQ(trailingNumber(told[0]), change) << told[0];
            ASSERT_TRUE((f.player.*c.indicator)().isVisible());
            least = std::min(least, change);
            most = std::max(most, change);
        }
        EXPECT_EQ(least, c.least);
        EXPECT_EQ(most, c.most);
    }
    EXPECT_TRUE(f.player.isAlive());
}

TEST(BonusKindsTest, FullLifeFillsUpWhatIsLeft)
{
    Fighter f;
    f.player.addLife(-70.0f, false);
    BonusType::FULL_LIFE.onApply(f.player, f.world, 0);
    EXPECT_EQ(f.player.getLife(), 100.0f);
    EXPECT_TRUE(f.player.getLifeIndicator().isVisible());
    EXPECT_EQ(messagesOf(f.world, f.player), std::vector<std::string>{"Full life"});
}

TEST(BonusKindsTest, MinusLifeSparesOnlyTheInvulnerable)
{
    Fighter f;
    EXPECT_TRUE(BonusType::MINUS_LIFE.isApplicable(f.player, f.world));
    f.player.setBonus(BonusType::INVULNERABILITY, 5.0f);
    EXPECT_FALSE(BonusType::MINUS_LIFE.isApplicable(f.player, f.world));
    // Every other kind is for everybody.
    for (const BonusType& type : BonusType::values()) {
        if (type != BonusType::MINUS_LIFE) {
            EXPECT_TRUE(type.isApplicable(f.player, f.world)) << type.getName();
        }
    }
}

TEST(BonusKindsTest, InvisibilityFadesBodyAndGunUntilItEnds)
{
    Fighter f;
    f.player.setAlpha(0.5f);
    f.player.setBonus(BonusType::INVISIBILITY, 1.0f);
    // The bonus multiplies the body's own alpha, 0.5 * 0.2 = 0.1, while the gun gets 0.2 whatever
    // setAlpha was given.
    EXPECT_FLOAT_EQ(f.player.getSprite()->getAlpha(), 0.5f * 0.2f);
    EXPECT_FLOAT_EQ(f.player.getGunSprite()->getAlpha(), 0.2f);
    EXPECT_EQ(messagesOf(f.world, f.player), std::vector<std::string>{"Invisibility for 1 seconds"});

    // Just past the one second of the bonus. The body must return to its own 0.5 and not to 1.
    f.fighters.runFor(1.1f);
    EXPECT_EQ(f.player.getBonus(), BonusType::NONE);
    EXPECT_FLOAT_EQ(f.player.getSprite()->getAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(f.player.getGunSprite()->getAlpha(), 1.0f);
}
