/*
 * Runs a networked match between two bots inside one process, each on a Machine with its own game,
 * session and random engine, over loopback UDP. NetMatchRun connects the sessions, starts the
 * match and builds a NetMatch for each machine; service() then moves packets and events, and
 * play() runs the frames. The tests compare the checksums each match reported, so they can tell
 * whether the two worlds agree without looking into them. The last test needs no machines and
 * checks only the text form of the settings.
 */
#include "app/NetMatch.h"

#include "base/Exception.h"
#include "base/math/Math.h"
#include "lua/LuaScriptLoader.h"
#include "match/Game.h"
#include "match/modes/GameMode.h"
#include "net/NetSession.h"
#include "people/Person.h"
#include "people/PlayerControls.h"
#include "script/ScriptContext.h"
#include "script/ScriptManager.h"
#include "support/MatchFixture.h"
#include "support/ShippedGame.h"
#include "support/UdpRelay.h"
#include "world/GameSettings.h"
#include "world/Player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <random>
#include <thread>
#include <vector>

using namespace Korvo;
using namespace std::chrono_literals;
using Korvo::Testing::MatchFixture;

namespace {

// One machine of a networked match: a game of its own on the fixture's
// resources, its own random engine (each process has one), and a bot of its
// own whose script runs only here.
struct Machine
{
    GameSettings settings;
    std::unique_ptr<Game> game;
    std::vector<std::unique_ptr<GameMode>> modes = GameMode::createOffered();
    Person bot;
    std::unique_ptr<PlayerControls> controls = PlayerControls::noControls("bot");
    PlayerSounds sounds;
    std::unique_ptr<Net::NetSession> session;
    // Declared after the game, session, modes, bot, sounds and controls it is built from, so it is
    // destroyed before them.
    std::unique_ptr<NetMatch> match;
    // Holds this machine's random state between frames, since the game code draws from the one
    // global Math::randomEngine.
    std::minstd_rand0 engine;
    bool desync = false;
    // Gone from the network: neither serviced nor stepped any more.
    bool vanished = false;
};

// Two bots, each on his own machine, on a shipped level, the second
// machine reaching the host directly or through a relay.
struct NetMatchRun
{
    explicit NetMatchRun(double loss = 0.0, std::chrono::milliseconds lag = 0ms)
        : fixture(2, 1), context{fixture.getConsole(), fixture.getService().sound, fixture.settings},
          manager(context)
    {
        // The loader gets a time source that returns the same instant on every call, so the bots
        // cannot drift apart through real time read from it.
        manager.addLoader(std::make_unique<Script::LuaScriptLoader>(manager.getContext(),
                                                                    [] { return Script::Lua::TimePoint{}; }));
        bots = std::make_unique<Testing::ShippedBots>(manager);
        level = fixture.writeFile("levels/arena.json", Testing::shippedLevelForTests("arena"));
        // Sized once and not changed again: the matches are given pointers to each machine's bot
        // and sounds, which a reallocation would leave dangling.
        machines.resize(2);
        for (std::size_t i = 0; i < machines.size(); ++i) {
            Machine& m = machines[i];
            m.bot.name = i == 0 ? "Vilma" : "Teodor";
            m.bot.profile = i == 0 ? &bots->vilma() : &bots->teodor();
            m.game = std::make_unique<Game>(fixture.getService(), fixture.getResources(), m.settings);
            Net::SessionConfig config;
            config.gameVersion = "test";
            config.players.push_back({m.bot.name, ""});
            config.log = &fixture.getConsole();
            if (i == 0) {
                // Port 0 lets the system choose. The host has to be set up first, because the
                // second machine or the relay needs the port it got.
                m.session = Net::NetSession::host(config, "127.0.0.1", 0);
                // The relay exists only when packets are to be lost; a lag with zero loss has no
                // effect.
                if (loss > 0.0) {
                    relay = std::make_unique<Testing::UdpRelay>(m.session->port(), loss, lag, 7);
                }
            } else {
                const std::uint16_t port = relay ? relay->port() : machines[0].session->port();
                m.session = Net::NetSession::join(config, "127.0.0.1", port);
            }
        }
        // Both ends are checked, since the second machine may know it has joined at a different
        // moment than the host lists two players.
        EXPECT_TRUE(pumpUntil(
            [&] {
                return machines[1].session->joined() && machines[0].session->players().players.size() == 2;
            },
            10s));
        GameSettings host;
        host.setMaxRounds(3);
        const std::string settings =
            NetMatchSettings::of(host, machines[0].modes.front()->getName(), {level}).encode();
        EXPECT_TRUE(machines[0].session->startMatch(4321, settings));
        EXPECT_TRUE(pumpUntil([&] { return machines[1].session->running(); }, 10s));
        for (Machine& m : machines) {
            m.match =
                std::make_unique<NetMatch>(*m.game, *m.session,
                                           std::vector<Game::PlayerDefinition>{
                                               {&m.bot, PlayerSkinColors(), &m.sounds, m.controls.get()}},
                                           m.modes);
            // Taken once this machine's match has been built. play() puts it back before each of
            // this machine's frames.
            m.engine = Math::randomEngine;
        }
    }

    void service()
    {
        if (relay) {
            relay->pump();
        }
        for (Machine& m : machines) {
            if (m.vanished) {
                continue;
            }
            m.session->service();
            const std::vector<Net::SessionEvent> events = m.session->takeEvents();
            for (const Net::SessionEvent& event : events) {
                // Stays set once a desync has been seen, so a test can check it long after the
                // event was consumed.
                m.desync = m.desync || event.kind == Net::SessionEvent::Kind::Desync;
            }
            // There is no match yet while the constructor is still connecting; events taken then
            // are looked at only for a desync.
            if (m.match) {
                m.match->handle(events);
            }
        }
    }

    bool pumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        // The condition is tested before the deadline, so it runs at least once. It may also do
        // work: play() runs its frames inside it.
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            service();
            std::this_thread::sleep_for(200us);
        }
        return true;
    }

    // Every machine's frames until each has run the steps or its match
    // ended: a frame that finds the presses missing runs no step and goes on.
    bool play(std::uint32_t steps, std::chrono::milliseconds timeout)
    {
        return pumpUntil(
            [&] {
                bool done = true;
                for (Machine& m : machines) {
                    if (m.vanished) {
                        continue;
                    }
                    // A machine that has its steps stops updating but is still serviced, so the
                    // slower one keeps getting the presses it waits for.
                    if (m.match->getSteps() < steps && !m.match->isOver()) {
                        // Swapping the engine in and out keeps one machine's draws from advancing
                        // the other's random sequence, which would put the worlds out of step.
                        Math::randomEngine = m.engine;
                        m.game->update(MatchFixture::STEP);
                        m.engine = Math::randomEngine;
                    }
                    // An ended match counts as done, so a true result does not prove that the
                    // steps were reached.
                    done = done && (m.match->getSteps() >= steps || m.match->isOver());
                }
                return done;
            },
            timeout);
    }

    MatchFixture fixture;
    Script::ScriptContext context;
    Script::ScriptManager manager;
    std::unique_ptr<Testing::ShippedBots> bots;
    std::string level;
    std::unique_ptr<Testing::UdpRelay> relay;
    std::vector<Machine> machines;
};

void expectInStep(NetMatchRun& run, std::uint32_t steps)
{
    for (const Machine& m : run.machines) {
        EXPECT_FALSE(m.desync);
        EXPECT_EQ(m.match->getEndMessage(), "");
        // One checksum fewer than the whole intervals is accepted, since the last may not be
        // reported yet. This is an assertion because front() and back() below need entries.
        ASSERT_GE(m.match->getReported().size(), steps / Net::CHECKSUM_INTERVAL - 1);
    }
    const std::vector<std::uint64_t>& host = run.machines[0].match->getReported();
    const std::vector<std::uint64_t>& other = run.machines[1].match->getReported();
    // One machine may have reported more than the other at this moment, so only the part both have
    // is compared.
    const std::size_t common = std::min(host.size(), other.size());
    EXPECT_EQ(std::vector<std::uint64_t>(host.begin(), host.begin() + common),
              std::vector<std::uint64_t>(other.begin(), other.begin() + common));
    // The bots did something: the world is not the same every second.
    EXPECT_NE(host.front(), host.back());
}

} // namespace

TEST(NetMatchTest, TwoMachinesWithABotEachStayInStepEverySecond)
{
    NetMatchRun run;
    ASSERT_TRUE(run.play(540, 60s));
    expectInStep(run, 540);
}

TEST(NetMatchTest, ALossySlowLineOnlyMakesTheMachinesWait)
{
    // The loss above zero brings in the relay. Fewer steps and a longer timeout than on the direct
    // line leave room for the waiting.
    NetMatchRun run(0.1, 80ms);
    ASSERT_TRUE(run.play(360, 90s));
    expectInStep(run, 360);
}

TEST(NetMatchTest, MachinesOutOfStepBothEndTheMatchSayingSo)
{
    NetMatchRun run;
    ASSERT_TRUE(run.play(100, 30s));
    // Something only one machine's world went through.
    run.machines[1].game->getPlayers()[0].addLife(-10.0f, false);
    // Returns true because both matches end early, not because they reach step 400.
    ASSERT_TRUE(run.play(400, 30s));
    for (const Machine& m : run.machines) {
        EXPECT_TRUE(m.desync);
        EXPECT_EQ(m.match->getEndMessage(), NetMatch::DESYNC_MESSAGE);
        // Ended at the first second compared after the difference.
        EXPECT_LE(m.match->getSteps(), 2 * Net::CHECKSUM_INTERVAL + Net::DEFAULT_INPUT_DELAY + 1);
    }
    EXPECT_NE(run.fixture.log().find(NetMatch::DESYNC_MESSAGE), std::string::npos);
}

TEST(NetMatchTest, AMachineThatLeavesLeavesItsFighterStandingWhileTheMatchGoesOn)
{
    NetMatchRun run;
    ASSERT_TRUE(run.play(200, 30s));
    // Has to come before the flag below, since service() and play() skip a vanished machine from
    // then on.
    run.machines[1].session->leave();
    run.machines[1].vanished = true;
    ASSERT_TRUE(run.play(500, 30s));
    const Machine& host = run.machines[0];
    EXPECT_FALSE(host.match->isOver());
    EXPECT_EQ(host.match->getSteps(), 500u);
    // No control is held for the fighter whose machine has left.
    EXPECT_EQ(host.game->getPlayers()[1].getControllerState(), 0u);
    EXPECT_NE(run.fixture.log().find("left: its fighters stand still"), std::string::npos);
}

TEST(NetMatchTest, SettingsFromTheNetworkAreCheckedBeforeUse)
{
    GameSettings settings;
    settings.setMaxRounds(7);
    settings.setGhostEnabled(true);
    const NetMatchSettings sent =
        NetMatchSettings::of(settings, "deathmatch", {"levels/a.json", "levels/b.json"});
    const NetMatchSettings got = NetMatchSettings::decode(sent.encode());
    // Comparing the encoded texts covers every setting that is sent, without naming each one.
    EXPECT_EQ(got.encode(), sent.encode());
    EXPECT_EQ(got.maxRounds, 7);
    EXPECT_TRUE(got.game.ghosts);
    // Each text breaks one rule: a path climbing out with "..", an absolute path, no level, no
    // mode, an unknown key, a flag of 2, and rounds that are not a number.
    for (const char* bad :
         {"mode deathmatch\nlevel ../../etc/passwd\n", "mode deathmatch\nlevel /tmp/x.json\n",
          "mode deathmatch\n", "level levels/a.json\n", "mode d\nlevel levels/a.json\nwhat 1\n",
          "mode d\nlevel levels/a.json\nflags 2 0 0\n", "mode d\nlevel levels/a.json\nrounds x\n"}) {
        EXPECT_THROW(NetMatchSettings::decode(bad), DataException) << bad;
    }
}
