// Scripts written to freeze the game, each played by a fighter in a headless
// match beside a well-behaved script: the match must go on into its next
// round, the hostile script must be switched off with "Script error: ...",
// the other fighter's script must keep playing, and the stopped script must
// cost nothing afterwards. The scripts' clock is the test's: every reading
// advances it by a fixed tick, so time is a count of the checks made and
// every run stops at the same place.
#include "lua/Lua.h"
#include "lua/LuaPersonScript.h"
#include "lua/LuaScriptLoader.h"
#include "match/modes/DeathMatch.h"
#include "people/Person.h"
#include "people/PersonProfile.h"
#include "script/ScriptContext.h"
#include "script/ScriptManager.h"
#include "support/HostileScripts.h"
#include "support/MatchFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace Korvo;
using Korvo::Testing::MatchFixture;

namespace {

using Tick = std::chrono::microseconds;

const std::vector<std::string> ARENA = {
    "##############", //
    "#............#", //
    "#............#", //
    "#...####.....#", //
    "#............#", //
    "##############",
};

struct HostileMatch
{
    HostileMatch()
        : context{match.getConsole(), match.getService().sound, match.settings}, manager(context),
          level(match.addLevel("arena", ARENA))
    {
        manager.addLoader(std::make_unique<Script::LuaScriptLoader>(
            manager.getContext(), [this] { return Script::Lua::TimePoint(now += tick); }));
        profiles.push_back(profile("calm", Testing::CALM_SCRIPT));
    }

    std::unique_ptr<PersonProfile> profile(const std::string& name, const std::string& text)
    {
        match.writeFile("profiles/" + name + "/script.lua", text);
        auto made = std::make_unique<PersonProfile>(name, "profiles/" + name + "/");
        made->loadScripts(manager);
        return made;
    }

    static const Script::LuaPersonScript& script(const PersonProfile& profile)
    {
        return dynamic_cast<const Script::LuaPersonScript&>(*profile.getScripts().at(0));
    }

    // The last line of the console that tells of a script error ("" if none);
    // the console keeps only its last lines, so earlier ones are not counted.
    std::string lastError() const
    {
        const std::string all = match.log();
        const std::size_t at = all.rfind("Script error: ");
        return at == std::string::npos ? "" : all.substr(at, all.find('\n', at) - at);
    }

    MatchFixture match{2, 5};
    Script::ScriptContext context;
    Script::ScriptManager manager;
    std::string level;
    std::vector<std::unique_ptr<PersonProfile>> profiles;
    Script::Lua::TimePoint::duration now{0};
    Tick tick{100};
};

// A script that gets past every guard freezes the game, and with it this
// test: the watchdog names the case and ends the run instead of hanging it.
class Watchdog
{
public:
    explicit Watchdog(std::chrono::seconds patience) : limit(patience), thread([this] { watch(); }) {}

    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            done = true;
        }
        wake.notify_one();
        thread.join();
    }

    void arm(const char* name)
    {
        std::lock_guard<std::mutex> lock(mutex);
        current = name;
        deadline = std::chrono::steady_clock::now() + limit;
        wake.notify_one();
    }

private:
    void watch()
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (!done) {
            if (current == nullptr) {
                wake.wait(lock);
            } else if (wake.wait_until(lock, deadline) == std::cv_status::timeout && !done &&
                       std::chrono::steady_clock::now() >= deadline) {
                std::fprintf(stderr, "%s: the script froze the game for %lld s\n", current,
                             static_cast<long long>(limit.count()));
                std::fflush(stderr);
                std::_Exit(1);
            }
        }
    }

    std::chrono::seconds limit;
    std::mutex mutex;
    std::condition_variable wake;
    const char* current = nullptr;
    std::chrono::steady_clock::time_point deadline;
    bool done = false;
    std::thread thread;
};

} // namespace

TEST(LuaHostileScriptTest, EveryKindOfHostileScriptIsSwitchedOffAndTheMatchGoesOn)
{
    const std::vector<Testing::HostileScript> cases = Testing::hostileScripts();
    const Tick fast{100};
    HostileMatch hostile;
    Watchdog watchdog(std::chrono::seconds(60));
    for (const Testing::HostileScript& c : cases) {
        watchdog.arm(c.name);
        hostile.tick = c.tick;
        hostile.profiles.push_back(
            hostile.profile(std::string("hostile") + std::to_string(hostile.profiles.size()), c.script));
        PersonProfile& bad = *hostile.profiles.back();
        PersonProfile& calm = *hostile.profiles.front();
        ASSERT_EQ(bad.getScripts().size(), 1u) << c.name << hostile.match.log();
        hostile.match.person(0).profile = &bad;
        hostile.match.person(1).profile = &calm;
        hostile.match.newMatch();
        DeathMatch mode;
        hostile.match.setPilot(MatchFixture::fighter());
        hostile.match.start(mode, {hostile.level});
        const bool stopped = hostile.match.runUntil([&] { return !bad.getScripts()[0]->isEnabled(); }, 10.0f);
        ASSERT_TRUE(stopped) << c.name;
        const std::string error = hostile.lastError();
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(hostile.match.log().find("caught the stop"), std::string::npos) << c.name;

        // Off for good: not called again, not even in the next round, which
        // is played on an ordinary clock.
        hostile.tick = fast;
        const std::int64_t calls = HostileMatch::script(bad).getCalls();
        const std::int64_t calmCalls = HostileMatch::script(calm).getCalls();
        const std::size_t rounds = hostile.match.getRounds().size();
        EXPECT_TRUE(hostile.match.runUntil([&] { return hostile.match.getRounds().size() > rounds; }, 120.0f))
            << c.name;
        hostile.match.step(10);
        EXPECT_EQ(HostileMatch::script(bad).getCalls(), calls) << c.name;
        EXPECT_EQ(hostile.lastError(), error) << c.name;
        EXPECT_TRUE(calm.getScripts()[0]->isEnabled()) << c.name;
        EXPECT_GT(HostileMatch::script(calm).getCalls(), calmCalls + 10) << c.name;
    }
    // No line of the console grew beyond a printed line's length.
    std::istringstream lines(hostile.match.log());
    std::size_t longest = 0;
    for (std::string line; std::getline(lines, line);) {
        longest = std::max(longest, line.size());
    }
    EXPECT_LE(longest, Script::LuaPersonScript::PRINT_LIMIT + 3 + 20);
}

TEST(LuaHostileScriptTest, AtLoadTimeTheSameBudgetsHold)
{
    const struct
    {
        const char* name;
        const char* chunk;
        const char* error;
    } cases[] = {
        {"pcall loop", "while true do pcall(function() while true do end end) end", "budget"},
        {"looping message handler",
         "while true do xpcall(function() while true do end end, function() while true do end end) end",
         "budget"},
        {"full collection", "collectgarbage()", "not available to scripts"},
    };
    HostileMatch hostile;
    hostile.tick = Tick{2000};
    int made = 0;
    for (const auto& c : cases) {
        EXPECT_TRUE(hostile.profile("loader" + std::to_string(made++), c.chunk)->getScripts().empty())
            << c.name;
        EXPECT_NE(hostile.lastError().find(c.error), std::string::npos)
            << c.name << ": " << hostile.lastError();
    }
}
