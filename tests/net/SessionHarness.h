#pragma once

#include "net/NetSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// Machines of one match in one process, on 127.0.0.1, each stepping a stand-in
// for the simulation: a hash chain of every fighter's presses, which comes out
// the same on two machines only when they ran the same presses in every step.
namespace Korvo::Testing::Net {

using namespace Korvo::Net;
using Clock = std::chrono::steady_clock;

// What local player k of a machine presses for a step: seven bits that
// differ from step to step and from player to player.
inline Presses pressesOf(PeerId peer, std::size_t local, std::uint32_t step)
{
    std::uint32_t x = step * 2654435761u ^ (peer * 40503u + static_cast<std::uint32_t>(local) * 977u + 1u);
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    return static_cast<Presses>(x & 0x7f);
}

inline std::uint64_t chain(std::uint64_t hash, std::uint32_t step, const std::vector<Presses>& presses)
{
    auto mix = [&](std::uint64_t value) {
        hash ^= value;
        hash *= 0x100000001b3ULL;
    };
    mix(step);
    for (Presses p : presses) {
        mix(p);
    }
    return hash;
}

constexpr std::uint64_t CHAIN_START = 0xcbf29ce484222325ULL;

inline SessionConfig configFor(std::vector<std::string> names, std::uint32_t delay = DEFAULT_INPUT_DELAY)
{
    SessionConfig config;
    config.gameVersion = "test";
    config.dataHash = 77;
    config.inputDelay = delay;
    for (const std::string& name : names) {
        config.players.push_back({name, name + "-skin"});
    }
    return config;
}

struct Machine
{
    std::unique_ptr<NetSession> session;
    std::uint64_t hash = CHAIN_START;
    std::uint32_t ran = 0;
    // Pulled out of the network: nothing is serviced or stepped any more.
    bool vanished = false;
    std::vector<SessionEvent> events;
};

// Services every machine, and every extra pump, until the condition holds;
// false when the time ran out first.
inline bool waitFor(std::vector<Machine>& machines, const std::function<bool()>& condition,
                    std::chrono::milliseconds timeout = std::chrono::seconds(10),
                    const std::function<void()>& pump = {})
{
    const auto deadline = Clock::now() + timeout;
    while (!condition()) {
        if (Clock::now() > deadline) {
            return false;
        }
        if (pump) {
            pump();
        }
        for (Machine& m : machines) {
            if (!m.vanished) {
                m.session->service();
                for (const SessionEvent& e : m.session->takeEvents()) {
                    m.events.push_back(e);
                }
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// A host with the first set of names and a machine joining it for each other
// set, all joined; the host's port is handed to `joinPort` for each joining
// machine (a relay may stand in between).
inline std::vector<Machine>
assemble(const std::vector<std::vector<std::string>>& names, std::uint32_t delay = DEFAULT_INPUT_DELAY,
         const std::function<std::uint16_t(std::size_t, std::uint16_t)>& joinPort = {},
         const std::function<void()>& pump = {},
         const std::function<void(std::size_t, SessionConfig&)>& tweak = {})
{
    std::vector<Machine> machines(names.size());
    auto config = [&](std::size_t machine) {
        SessionConfig c = configFor(names[machine], delay);
        if (tweak) {
            tweak(machine, c);
        }
        return c;
    };
    machines[0].session = NetSession::host(config(0), "127.0.0.1", 0);
    const std::uint16_t port = machines[0].session->port();
    for (std::size_t i = 1; i < names.size(); ++i) {
        const std::uint16_t target = joinPort ? joinPort(i, port) : port;
        machines[i].session = NetSession::join(config(i), "127.0.0.1", target);
    }
    std::size_t fighters = 0;
    for (const auto& set : names) {
        fighters += set.size();
    }
    const bool joined = waitFor(
        machines,
        [&] {
            for (const Machine& m : machines) {
                if (!m.session->joined() || m.session->players().players.size() != fighters) {
                    return false;
                }
            }
            return true;
        },
        std::chrono::seconds(10), pump);
    EXPECT_TRUE(joined) << "the machines did not all join";
    return machines;
}

inline bool startAll(std::vector<Machine>& machines, const std::function<void()>& pump = {})
{
    if (!machines[0].session->startMatch(1234, "mode=deathmatch")) {
        return false;
    }
    return waitFor(
        machines,
        [&] {
            for (const Machine& m : machines) {
                if (!m.session->running()) {
                    return false;
                }
            }
            return true;
        },
        std::chrono::seconds(10), pump);
}

// One pass of every machine's step loop: its players' presses in, a step
// run when the presses of all fighters are there.
inline void stepOnce(Machine& m, std::uint32_t until)
{
    NetSession& s = *m.session;
    if (m.vanished || !s.running() || m.ran >= until) {
        return;
    }
    const std::uint32_t forStep = s.steps()->nextStep() + s.steps()->delay();
    std::vector<Presses> local;
    for (std::size_t k = 0; k < s.steps()->localFighters().size(); ++k) {
        local.push_back(pressesOf(s.peerId(), k, forStep));
    }
    if (const auto presses = s.step(local)) {
        m.hash = chain(m.hash, m.ran, *presses);
        ++m.ran;
        if (m.ran % CHECKSUM_INTERVAL == 0) {
            s.reportChecksum(m.ran, m.hash);
        }
    }
}

inline bool runUntil(std::vector<Machine>& machines, std::uint32_t steps, std::chrono::milliseconds timeout,
                     const std::function<void()>& pump = {})
{
    return waitFor(
        machines,
        [&] {
            bool done = true;
            for (Machine& m : machines) {
                stepOnce(m, steps);
                done = done && (m.vanished || m.ran >= steps);
            }
            return done;
        },
        timeout, pump);
}

// The hash every machine must reach after `steps` steps: who owns which
// fighter follows from the host's order, the presses from pressesOf; a
// machine that left stands still from the step the host cut him at.
inline std::uint64_t expectedHash(const MatchStart& start, std::uint32_t steps,
                                  const std::vector<std::pair<PeerId, std::uint32_t>>& left = {})
{
    std::uint64_t hash = CHAIN_START;
    for (std::uint32_t s = 0; s < steps; ++s) {
        std::vector<Presses> presses;
        for (const FighterSlot& slot : start.order) {
            Presses p = s < start.inputDelay ? 0 : pressesOf(slot.peer, slot.local, s);
            for (const auto& [peer, from] : left) {
                if (peer == slot.peer && s >= from) {
                    p = 0;
                }
            }
            presses.push_back(p);
        }
        hash = chain(hash, s, presses);
    }
    return hash;
}

} // namespace Korvo::Testing::Net
