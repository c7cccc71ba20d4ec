/*
 * Plays whole matches with the shipped bot scripts, first against each other on every shipped
 * level, then each bot against an opponent that stands still or walks. Each match gets a fresh
 * BotMatch, which joins the match to a script manager, loads the bots and copies levels into the
 * match's files. A test then assigns profiles to the persons, starts a mode on a level and runs
 * it. Kills, shots and the console log are read afterwards.
 */
#include "Game.h"
#include "Person.h"
#include "Player.h"
#include "Round.h"
#include "gamemodes/DeathMatch.h"
#include "script/ScriptContext.h"
#include "script/ScriptManager.h"
#include "support/MatchFixture.h"
#include "support/ShippedGame.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>

using namespace Korvo;
using Korvo::Testing::MatchFixture;
using Korvo::Testing::ShippedBots;

namespace {

// The member order matters: the context is built from parts of the match and the manager from the
// context, and destruction runs the other way round.
struct BotMatch
{
    explicit BotMatch(std::size_t fighters, unsigned seed = 7)
        : match(fighters, seed), context{match.getConsole(), match.getService().sound, match.settings},
          manager(context)
    {
        // Has to come before the bots are created, as they are given this manager.
        manager.registerLoaders();
        bots = std::make_unique<ShippedBots>(manager);
    }

    std::string level(const std::string& name)
    {
        return match.writeFile("levels/" + name + ".json", Testing::shippedLevelForTests(name));
    }

    MatchFixture match;
    Script::ScriptContext context;
    Script::ScriptManager manager;
    std::unique_ptr<ShippedBots> bots;
    // Counts the walker's steps; it starts at 0 with each new match.
    int steps = 0;
};

} // namespace

TEST(BotMatchTest, TheBotsFightEachOtherOnEveryShippedLevel)
{
    int levelsWithKills = 0;
    const std::vector<std::string> levels = Testing::shippedLevels();
    ASSERT_GE(levels.size(), 10u);
    for (const std::string& name : levels) {
        BotMatch bots(2);
        bots.match.person(0).profile = &bots.bots->vilma();
        bots.match.person(1).profile = &bots.bots->teodor();
        DeathMatch mode;
        bots.match.start(mode, {bots.level(name)});
        bots.match.runFor(60.0f);
        const Person& vilma = bots.match.person(0);
        const Person& teodor = bots.match.person(1);
        std::cout << name << ": rounds " << bots.match.getRounds().size() << ", Vilma shots " << vilma.shots
                  << " kills " << vilma.kills << " deaths " << vilma.deaths << ", Teodor shots "
                  << teodor.shots << " kills " << teodor.kills << " deaths " << teodor.deaths << "\n";
        EXPECT_GT(vilma.shots, 0) << name;
        EXPECT_GT(teodor.shots, 0) << name;
        EXPECT_EQ(bots.match.log().find("Script error"), std::string::npos) << name << bots.match.log();
        if (vilma.kills + teodor.kills > 0) {
            ++levelsWithKills;
        }
    }
    // Demands kills on more than half of the levels. Doubling avoids integer division: of 11
    // levels, 6 are enough (12 > 11) but 5 are not.
    EXPECT_GT(levelsWithKills * 2, static_cast<int>(levels.size()));
}

TEST(BotMatchTest, EachBotBeatsAFighterWhoStandsStillOrOnlyWalks)
{
    struct Case
    {
        const char* bot;
        const char* level;
        bool walks;
    };
    const Case cases[] = {
        {"Vilma", "keep", false},  {"Vilma", "meadow", true},  {"Vilma", "lab", true},
        {"Teodor", "keep", false}, {"Teodor", "meadow", true}, {"Teodor", "lab", true},
    };
    for (const Case& c : cases) {
        BotMatch bots(2, 11);
        bots.match.person(0).profile =
            std::string(c.bot) == "Vilma" ? &bots.bots->vilma() : &bots.bots->teodor();
        DeathMatch mode;
        bots.match.start(mode, {bots.level(c.level)});
        if (c.walks) {
            // Walks to and fro, a second each way.
            bots.match.setPilot([&bots](std::size_t index, Player&, Game&) -> std::uint32_t {
                // The bot under test gets no buttons from the pilot and must not advance the step
                // count.
                if (index == 0) {
                    return 0;
                }
                // At 90 steps a second, steps 0 to 89 go left, 90 to 179 right, and so on.
                return (bots.steps++ / 90) % 2 == 0 ? Player::CONTROL_LEFT : Player::CONTROL_RIGHT;
            });
        }
        const std::string name = std::string(c.bot) + " on " + c.level + (c.walks ? " against a walker" : "");
        ASSERT_TRUE(bots.match.runUntilDecided(90.0f)) << name;
        EXPECT_TRUE(bots.match.player(0).isAlive()) << name;
        EXPECT_FALSE(bots.match.player(1).isAlive()) << name;
        EXPECT_EQ(bots.match.person(0).kills, 1) << name;
    }
}
