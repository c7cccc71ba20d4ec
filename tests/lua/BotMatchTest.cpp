#include "lua/LuaScriptLoader.h"
#include "match/Game.h"
#include "match/Round.h"
#include "match/modes/DeathMatch.h"
#include "people/Person.h"
#include "script/ScriptContext.h"
#include "script/ScriptManager.h"
#include "support/MatchFixture.h"
#include "support/ShippedGame.h"
#include "world/Player.h"

#include <gtest/gtest.h>

#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::MatchFixture;
using Korvo::Testing::ShippedBots;

namespace {

struct BotMatch
{
    explicit BotMatch(std::size_t fighters, unsigned seed = 7)
        : match(fighters, seed), context{match.getConsole(), match.getService().sound, match.settings},
          manager(context)
    {
        manager.addLoader(std::make_unique<Script::LuaScriptLoader>(manager.getContext()));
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
    int steps = 0;
};

// Shares (per cent) of the rounds against a passive fighter the bots must win.
constexpr int BOT_SHARE = 82;
constexpr int BOTH_SHARE = 85;

} // namespace

// One simulated minute of the two bots on every shipped level: both fire
// everywhere, and (nearly) every level sees a kill.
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
    // Today every level sees one; one level without is left as slack.
    EXPECT_GE(levelsWithKills + 1, static_cast<int>(levels.size()));
}

// A bot against a fighter who stands still, or who only walks to and fro, a
// second each way, 90 s at most, on every shipped level and with two seeds
// (each picks the starting places, the weapons and whether the level is
// mirrored). Seeded, a match plays out the same way every run, so the share
// of rounds won is a measure of how well the bots find their way and aim: a
// bot that cannot climb, ride, keep out of water or hit wins few. The bar
// sits a little under what they reach, for changes elsewhere in the game.
TEST(BotMatchTest, EachBotBeatsAFighterWhoStandsStillOrOnlyWalks)
{
    const std::vector<std::string> levels = Testing::shippedLevels();
    ASSERT_GE(levels.size(), 10u);
    const unsigned seeds[] = {11, 23};
    int rounds = 0;
    int total = 0;
    std::map<std::string, int> winsOnLevel;
    for (const char* bot : {"Vilma", "Teodor"}) {
        int wins = 0;
        std::string lost;
        for (const std::string& level : levels) {
            for (unsigned seed : seeds) {
                for (bool walks : {false, true}) {
                    BotMatch bots(2, seed);
                    bots.match.person(0).profile =
                        std::string(bot) == "Vilma" ? &bots.bots->vilma() : &bots.bots->teodor();
                    DeathMatch mode;
                    bots.match.start(mode, {bots.level(level)});
                    if (walks) {
                        bots.match.setPilot([&bots](std::size_t index, Player&, Game&) -> std::uint32_t {
                            if (index == 0) {
                                return 0;
                            }
                            return (bots.steps++ / 90) % 2 == 0 ? Player::CONTROL_LEFT
                                                                : Player::CONTROL_RIGHT;
                        });
                    }
                    const bool decided = bots.match.runUntilDecided(90.0f);
                    ++rounds;
                    // Won: he is dead and the bot lives, killed by it or knocked
                    // by its hits into water or lava (which credits nobody).
                    const Person& botPerson = bots.match.person(0);
                    if (decided && bots.match.player(0).isAlive() && !bots.match.player(1).isAlive() &&
                        (botPerson.kills == 1 || botPerson.hits > 0)) {
                        ++wins;
                        ++winsOnLevel[level];
                    } else {
                        lost += " " + level + "/" + std::to_string(seed) + (walks ? "/walker" : "/standing");
                    }
                }
            }
        }
        std::cout << bot << " wins " << wins << " of " << levels.size() * std::size(seeds) * 2 << ", lost on"
                  << lost << "\n";
        // Each bot wins a good part on its own.
        EXPECT_GE(wins * 100, static_cast<int>(levels.size() * std::size(seeds) * 2) * BOT_SHARE)
            << bot << " lost on" << lost;
        total += wins;
    }
    EXPECT_GE(total * 100, rounds * BOTH_SHARE);
    // No level where the bots are lost: at least half of its rounds won.
    const int roundsOnLevel = static_cast<int>(std::size(seeds)) * 2 * 2;
    for (const std::string& level : levels) {
        EXPECT_GE(winsOnLevel[level] * 2, roundsOnLevel) << level;
    }
}
