// Shipped bots dropped into one small situation each, on a level drawn for
// it, against a fighter who does nothing: what they do there is a behaviour
// of their shared core, not of a level.
#include "lua/LuaScriptLoader.h"
#include "match/Round.h"
#include "match/modes/DeathMatch.h"
#include "people/Person.h"
#include "script/ScriptContext.h"
#include "script/ScriptManager.h"
#include "support/MatchFixture.h"
#include "support/ShippedGame.h"
#include "world/BonusList.h"
#include "world/BonusType.h"
#include "world/CollidingEntity.h"
#include "world/LyingWeapon.h"
#include "world/Player.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::MatchFixture;

namespace {

const std::vector<std::string> CORRIDOR = {
    "########################", //
    "#......................#", //
    "#......................#", //
    "#......................#", //
    "#......................#", //
    "########################",
};

struct Situation
{
    explicit Situation(const std::string& weapon)
        : context{match.getConsole(), match.getService().sound, match.settings}, manager(context)
    {
        manager.addLoader(std::make_unique<Script::LuaScriptLoader>(manager.getContext()));
        bots = std::make_unique<Testing::ShippedBots>(manager);
        match.useOnlyWeapon(weapon);
    }

    // Both fighters on the corridor's floor, the bot at column x, the other
    // at column otherX (standing on row otherY).
    void start(PersonProfile& bot, const std::string& level, float x, float otherX, float otherY = 1.0f)
    {
        match.person(0).profile = &bot;
        match.start(mode, {level});
        match.step();
        for (std::size_t i = 0; i < 2; ++i) {
            CollidingEntity& body = match.player(i).getCollider();
            Vector at = body.getPosition();
            at.x = i == 0 ? x : otherX;
            at.y = i == 0 ? 1.0f : otherY;
            body.setPosition(at);
            // Without the shelter of the round's start, so that hits count at once.
            match.player(i).setBonus(BonusType::NONE, 0.0f);
        }
    }

    MatchFixture match{2, 3};
    Script::ScriptContext context;
    Script::ScriptManager manager;
    std::unique_ptr<Testing::ShippedBots> bots;
    DeathMatch mode;
};

} // namespace

// A gun whose blast would hurt the shooter as badly as the target, with the
// target a cell away: the bot makes room (backing off, or past him to where
// there is more) or, with him facing it, fires the shot that kills him and
// leaves it standing; either way it fires within 3 s, hurts him and lives.
TEST(BotSituationTest, WithABlastGunCloseToTheTargetTheBotMakesRoomAndFires)
{
    struct Case
    {
        const char* weapon;
        float bot;
        float other;
    };
    // Room behind the bot; a wall at his back, the room beyond the target.
    for (const Case& c : {Case{"bazooka", 11.0f, 12.0f}, Case{"triton", 11.0f, 12.0f},
                          Case{"bazooka", 1.2f, 2.2f}, Case{"double laser", 2.2f, 1.2f}}) {
        for (const char* name : {"Vilma", "Teodor"}) {
            Situation situation(c.weapon);
            PersonProfile& bot =
                std::string(name) == "Vilma" ? situation.bots->vilma() : situation.bots->teodor();
            situation.start(bot, situation.match.addLevel("corridor", CORRIDOR), c.bot, c.other);
            const std::string where =
                std::string(name) + " with " + c.weapon + " at " + std::to_string(c.bot);
            ASSERT_EQ(situation.match.player(0).getWeapon().getName(), c.weapon) << where;
            const bool fired =
                situation.match.runUntil([&situation] { return situation.match.person(0).shots > 0; }, 3.0f);
            EXPECT_TRUE(fired) << where;
            situation.match.runFor(1.0f);
            EXPECT_TRUE(situation.match.player(0).isAlive()) << where;
            EXPECT_LT(situation.match.player(1).getLife(), 100.0f) << where;
        }
    }
}

// A blast gun full of bullets, with the target standing a cell away: rather
// than back off from him and fire (a closer follows), the bot takes a pistol
// lying two cells behind it, which needs no room, within 3 s, and hurts him
// with it.
TEST(BotSituationTest, WithABlastGunAndTheTargetCloseTheBotTakesAGunWithoutABlast)
{
    for (const char* name : {"Vilma", "Teodor"}) {
        Situation situation("bazooka");
        PersonProfile& bot =
            std::string(name) == "Vilma" ? situation.bots->vilma() : situation.bots->teodor();
        situation.start(bot, situation.match.addLevel("corridor", CORRIDOR), 11.0f, 12.0f);
        const std::vector<Weapon>& kinds = Weapon::values();
        const auto pistol =
            std::find_if(kinds.begin(), kinds.end(), [](const Weapon& w) { return w.getName() == "pistol"; });
        ASSERT_NE(pistol, kinds.end());
        // Enough bullets that the bazooka would be kept for its own sake.
        situation.match.player(0).setAmmo(8);
        situation.match.round().getWorld().getBonusList().addWeapon(LyingWeapon(*pistol, 10, 9.0f, 1.0f));
        const bool taken = situation.match.runUntil(
            [&situation] { return situation.match.player(0).getWeapon().getName() == "pistol"; }, 3.0f);
        EXPECT_TRUE(taken) << name;
        situation.match.runFor(3.0f);
        EXPECT_TRUE(situation.match.player(0).isAlive()) << name;
        EXPECT_LT(situation.match.player(1).getLife(), 100.0f) << name;
    }
}

// A ledge four rows over the floor, out of every jump's reach, with no way
// up: a target standing on it can neither be reached nor shot from below.
// It lies in the middle, so that a mirrored round has it in the same place.
const std::vector<std::string> LEDGE = {
    "########################", //
    "#......................#", //
    "#......................#", //
    "#.........####.........#", //
    "#......................#", //
    "#......................#", //
    "#......................#", //
    "########################",
};

// Under a target it cannot reach, the bot does not wait for him: it goes to
// where he has to come down, in line with the floor he lands on, within 2 s.
TEST(BotSituationTest, UnderATargetOutOfReachTheBotGoesWhereHeMustComeDown)
{
    for (const char* name : {"Vilma", "Teodor"}) {
        Situation situation("pistol");
        PersonProfile& bot =
            std::string(name) == "Vilma" ? situation.bots->vilma() : situation.bots->teodor();
        situation.start(bot, situation.match.addLevel("ledge", LEDGE), 11.5f, 11.5f, 5.0f);
        situation.match.runFor(2.0f);
        const Vector at = situation.match.player(0).getCentre();
        // Off the ledge's span, towards one of its two ends.
        EXPECT_TRUE(at.x < 10.0f || at.x > 14.0f) << name << " at " << at.x << ", " << at.y;
        EXPECT_EQ(situation.match.player(1).getCentre().y, 5.5f) << name;
    }
}
