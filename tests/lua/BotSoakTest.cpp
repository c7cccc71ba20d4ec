// A long match of fifteen bots on the shipped levels, round after round: in
// the sanitized build AddressSanitizer watches every step and LeakSanitizer
// the whole run. By default it plays a minute; the soak run is
//   KORVO_SOAK_SECONDS=600 build/korvo_tests_san --gtest_filter='BotSoak*'
// (seconds of play). It prints the resident size after the first round, half
// way and at the end (AddressSanitizer's quarantine of freed memory fills up
// in the first half).
#include "lua/LuaPersonScript.h"
#include "lua/LuaScriptLoader.h"
#include "match/Game.h"
#include "match/modes/DeathMatch.h"
#include "people/Person.h"
#include "people/PersonProfile.h"
#include "script/ScriptContext.h"
#include "script/ScriptManager.h"
#include "support/MatchFixture.h"
#include "support/ShippedGame.h"
#include "world/Player.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Korvo;

namespace {

constexpr std::size_t BOTS = 15;

float soakSeconds()
{
    const char* value = std::getenv("KORVO_SOAK_SECONDS");
    return value != nullptr ? std::stof(value) : 60.0f;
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

} // namespace

TEST(BotSoak, FifteenBotsPlayRoundAfterRoundWithoutErrorsOrGrowth)
{
    Testing::MatchFixture match(BOTS, 23);
    Script::ScriptContext context{match.getConsole(), match.getService().sound, match.settings};
    Script::ScriptManager manager(context);
    manager.addLoader(std::make_unique<Script::LuaScriptLoader>(manager.getContext()));

    // Every bot a person of its own with a profile of its own, so each has its
    // own Lua state, as persons with profile folders do in the game.
    std::vector<std::unique_ptr<PersonProfile>> profiles;
    for (std::size_t i = 0; i < BOTS; ++i) {
        const char* bot = i % 2 == 0 ? "Vilma" : "Teodor";
        profiles.push_back(std::make_unique<PersonProfile>(
            match.person(i).name, Testing::shippedGameFolder() + "profiles/" + bot + "/"));
        profiles.back()->loadScripts(manager);
        ASSERT_EQ(profiles.back()->getScripts().size(), 1u) << match.log();
        match.person(i).profile = profiles.back().get();
    }
    std::vector<std::string> levels;
    for (const std::string& name : Testing::shippedLevels()) {
        levels.push_back(match.writeFile("levels/" + name + ".json", Testing::shippedLevelForTests(name)));
    }

    DeathMatch mode;
    match.start(mode, levels);
    ASSERT_TRUE(match.runUntil([&] { return match.getRounds().size() >= 2; }, 180.0f));
    const long residentAtStart = residentKilobytes();
    const std::size_t scriptsAtStart = scriptMemory(profiles);

    match.runFor(soakSeconds() / 2);
    const long residentHalfWay = residentKilobytes();
    match.runFor(soakSeconds() / 2);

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
