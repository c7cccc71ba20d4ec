// Long matches of fifteen bots on the shipped levels, round after round: in
// the sanitized build AddressSanitizer watches every step and LeakSanitizer
// the whole run. The first plays its rounds out, the second cuts them short at
// any moment, with fighters in the air, on platforms and in mid-shot, so that
// whatever outlives the world of its round is used in the next one. Each
// plays a while by default; the soak run is
//   KORVO_SOAK_SECONDS=600 build/korvo_tests_san --gtest_filter='BotSoak*'
// (seconds of play for each). The first prints the resident size after the
// first round, half way and at the end (AddressSanitizer's quarantine of freed
// memory fills up in the first half).
#include "lua/LuaPersonScript.h"
#include "lua/LuaScriptLoader.h"
#include "match/Game.h"
#include "match/modes/DeathMatch.h"
#include "people/Person.h"
#include "people/PersonProfile.h"
#include "platform/Key.h"
#include "script/ScriptContext.h"
#include "script/ScriptManager.h"
#include "support/MatchFixture.h"
#include "support/ShippedGame.h"
#include "world/CollidingEntity.h"
#include "world/Player.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Korvo;

namespace {

constexpr std::size_t BOTS = 15;

// Seconds of play of the soak that cuts rounds short. It is there for the
// sanitizers, which have found a platform kept from a round that was over
// within the first few rounds; the plain build only plays it briefly.
#if defined(__SANITIZE_ADDRESS__)
constexpr float CUT_SHORT_SECONDS = 150.0f;
#else
constexpr float CUT_SHORT_SECONDS = 30.0f;
#endif

float soakSeconds(float byDefault)
{
    const char* value = std::getenv("KORVO_SOAK_SECONDS");
    return value != nullptr ? std::stof(value) : byDefault;
}

long residentKilobytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

std::size_t scriptMemory(const std::vector<std::unique_ptr<PersonProfile>>& profiles)
{
    std::size_t bytes = 0;
    for (const auto& profile : profiles) {
        for (const auto& script : profile->getScripts()) {
            bytes += static_cast<const Script::LuaPersonScript&>(*script).getMemoryUsed();
        }
    }
    return bytes;
}

// A match of the bots on every shipped level (each of which has platforms).
// Every bot is a person of its own with a profile of its own, so each has its
// own Lua state, as persons with profile folders do in the game.
class BotMatch
{
public:
    explicit BotMatch(unsigned seed)
        : match(BOTS, seed), context{match.getConsole(), match.getService().sound, match.settings},
          manager(context)
    {
        manager.addLoader(std::make_unique<Script::LuaScriptLoader>(manager.getContext()));
        for (std::size_t i = 0; i < BOTS; ++i) {
            const char* bot = i % 2 == 0 ? "Vilma" : "Teodor";
            profiles.push_back(std::make_unique<PersonProfile>(
                match.person(i).name, Testing::shippedGameFolder() + "profiles/" + bot + "/"));
            profiles.back()->loadScripts(manager);
            match.person(i).profile = profiles.back().get();
        }
        for (const std::string& name : Testing::shippedLevels()) {
            levels.push_back(
                match.writeFile("levels/" + name + ".json", Testing::shippedLevelForTests(name)));
        }
    }

    // Every bot got his script.
    bool scriptsLoaded() const
    {
        for (const auto& profile : profiles) {
            if (profile->getScripts().size() != 1) {
                return false;
            }
        }
        return true;
    }

    Testing::MatchFixture match;
    Script::ScriptContext context;
    Script::ScriptManager manager;
    std::vector<std::unique_ptr<PersonProfile>> profiles;
    std::vector<std::string> levels;
};

} // namespace

TEST(BotSoak, FifteenBotsPlayRoundAfterRoundWithoutErrorsOrGrowth)
{
    BotMatch bots(23);
    Testing::MatchFixture& match = bots.match;
    const std::vector<std::unique_ptr<PersonProfile>>& profiles = bots.profiles;
    ASSERT_TRUE(bots.scriptsLoaded()) << match.log();

    DeathMatch mode;
    match.start(mode, bots.levels);
    ASSERT_TRUE(match.runUntil([&] { return match.getRounds().size() >= 2; }, 180.0f));
    const long residentAtStart = residentKilobytes();
    const std::size_t scriptsAtStart = scriptMemory(profiles);

    match.runFor(soakSeconds(60.0f) / 2);
    const long residentHalfWay = residentKilobytes();
    match.runFor(soakSeconds(60.0f) / 2);

    const long residentAtEnd = residentKilobytes();
    const std::size_t scriptsAtEnd = scriptMemory(profiles);
    std::cout << "Rounds " << match.getRounds().size() << ", resident " << residentAtStart / 1024
              << " MiB after "
              << "the first round, " << residentHalfWay / 1024 << " MiB half way, " << residentAtEnd / 1024
              << " MiB at the end; Lua states " << scriptsAtStart / 1024 << " KiB, then "
              << scriptsAtEnd / 1024 << " KiB\n";

    EXPECT_EQ(match.log().find("Script error"), std::string::npos) << match.log();
    int shots = 0;
    for (std::size_t i = 0; i < BOTS; ++i) {
        shots += match.person(i).shots;
    }
    EXPECT_GT(shots, 0);
    // The bots keep what they learn in a few tables; a state that grows
    // round after round would end in the memory budget.
    EXPECT_LT(scriptsAtEnd, scriptsAtStart * 2 + 256 * 1024);
}

TEST(BotSoak, RoundsCutShortAtAnyMomentLeaveNothingBehind)
{
    BotMatch bots(41);
    Testing::MatchFixture& match = bots.match;
    ASSERT_TRUE(bots.scriptsLoaded()) << match.log();
    DeathMatch mode;
    match.start(mode, bots.levels);

    const auto riders = [&match] {
        int count = 0;
        for (const Player& player : match.getGame().getPlayers()) {
            count += player.getCollider().isOnElevator() ? 1 : 0;
        }
        return count;
    };
    // Keys the players hammer as one round gives way to the next.
    std::minstd_rand random(5);
    const Testing::MatchFixture::Pilot hammering = [&random](std::size_t, Player&, Game&) {
        const std::uint32_t keys[] = {Player::CONTROL_UP, Player::CONTROL_PICK, Player::CONTROL_SHOOT,
                                      Player::CONTROL_DOWN};
        std::uint32_t held = 0;
        for (std::uint32_t key : keys) {
            held |= random() % 2 == 0 ? key : 0;
        }
        return held;
    };

    // A round is cut short (shift and F1, as a player skips one) at some
    // moment while a fighter rides a platform, or after a while without one.
    int played = 0;
    int ridden = 0;
    const int total = static_cast<int>(soakSeconds(CUT_SHORT_SECONDS) / Testing::MatchFixture::STEP);
    while (played < total) {
        const std::int32_t before = match.getGame().getRoundCounter();
        // Until a fighter rides, on for a moment, and on until one rides again.
        int steps = 0;
        const auto playUntilSomeoneRides = [&](int limit) {
            for (; riders() == 0 && limit > 0; --limit, ++steps) {
                match.step();
            }
        };
        playUntilSomeoneRides(20 * 90);
        const int more = static_cast<int>(random() % 90);
        match.step(more);
        steps += more;
        playUntilSomeoneRides(3 * 90);
        played += steps;
        ridden += riders() > 0 ? 1 : 0;
        match.setPilot(hammering);
        match.press(Key::F1, Key::MOD_LSHIFT);
        ASSERT_EQ(match.getGame().getRoundCounter(), before + 1);
        match.step(10);
        played += 10;
        match.setPilot({});
    }

    EXPECT_EQ(match.log().find("Script error"), std::string::npos) << match.log();
    std::cout << "Rounds " << match.getRounds().size() << ", " << ridden
              << " of them left while a fighter rode\n";
    // What the soak is for: many rounds end under a rider.
    EXPECT_GE(ridden * 3, static_cast<int>(match.getRounds().size()));
}
