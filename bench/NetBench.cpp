// What network play costs: the bytes each player's inputs take on the line
// when machines step at the game's 90 steps a second over loopback, and the
// delay every press waits before it acts (DEFAULT_INPUT_DELAY steps). Each run
// plays three seconds of game time in real time, so that ENet's pings and
// acknowledgements and the session's repeats weigh what they weigh in a match.
#include "net/NetSession.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace Korvo::Net;
using Clock = std::chrono::steady_clock;

// Each machine brings exactly one player. The traffic loop relies on this when it passes one
// Presses per step and divides the bytes by the number of machines.
SessionConfig config(const std::string& name)
{
    SessionConfig c;
    c.gameVersion = "bench";
    c.players = {{name, ""}};
    return c;
}

// Runs the host and its guests in one process and on one thread: they connect, the host starts the
// match, and all are then stepped in turn.
void BM_InputTrafficPerPlayer(benchmark::State& state)
{
    const auto machineCount = static_cast<std::size_t>(state.range(0));
    const std::uint32_t steps = 270;
    double bytesPerSecondPerPlayer = 0;
    double hostUp = 0;
    double machineUp = 0;
    std::uint64_t stalls = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<NetSession>> machines;
        // Port 0 lets the system pick a free port, so the host has to exist before the guests can
        // ask it for the number.
        machines.push_back(NetSession::host(config("Host"), "127.0.0.1", 0));
        for (std::size_t i = 1; i < machineCount; ++i) {
            machines.push_back(NetSession::join(config("Guest"), "127.0.0.1", machines[0]->port()));
        }
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (machines[0]->players().players.size() < machineCount && Clock::now() < deadline) {
            // Every session needs servicing here, because no other thread answers the guests or
            // the host while they connect.
            for (auto& m : machines) {
                m->service();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        machines[0]->startMatch(1, "");
        std::vector<std::uint64_t> sentBefore;
        for (auto& m : machines) {
            // Taken after the connecting, so that its traffic is left out of the rates.
            sentBefore.push_back(m->stats().bytesSent);
        }
        std::vector<std::uint32_t> ran(machineCount, 0);
        const auto step = std::chrono::duration<double>(1.0 / 90);
        const auto start = Clock::now();
        for (std::uint32_t tick = 0; tick < steps && Clock::now() < deadline + std::chrono::seconds(10);
             ++tick) {
            // Waits for a moment counted from the start, not from the previous step, so that late
            // steps do not add up: tick 90 is due one second after the start.
            std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(step * tick));
            for (std::size_t i = 0; i < machineCount; ++i) {
                machines[i]->service();
                // The low seven bits of the tick change the presses at every step, running from 0
                // to 127 and round again.
                if (machines[i]->running() && machines[i]->step({static_cast<Presses>(tick & 0x7f)})) {
                    ++ran[i];
                }
            }
        }
        const double gameSeconds = steps / 90.0;
        std::uint64_t total = 0;
        for (std::size_t i = 0; i < machineCount; ++i) {
            const std::uint64_t sent = machines[i]->stats().bytesSent - sentBefore[i];
            total += sent;
            (i == 0 ? hostUp : machineUp) = static_cast<double>(sent) / gameSeconds;
            stalls += machines[i]->stats().stalls;
        }
        // For example, 9,000 bytes sent by four machines over the 3 seconds make 750 bytes per
        // second per player.
        bytesPerSecondPerPlayer =
            static_cast<double>(total) / gameSeconds / static_cast<double>(machineCount);
    }
    state.counters["bytes_per_s_per_player"] = bytesPerSecondPerPlayer;
    state.counters["host_sends_bytes_per_s"] = hostUp;
    state.counters["each_other_sends_bytes_per_s"] = machineUp;
    state.counters["stalls"] = static_cast<double>(stalls);
    state.counters["input_delay_steps"] = DEFAULT_INPUT_DELAY;
    state.counters["input_delay_ms"] = DEFAULT_INPUT_DELAY * 1000.0 / 90.0;
}
BENCHMARK(BM_InputTrafficPerPlayer)->Arg(2)->Arg(4)->Arg(8)->Iterations(1)->Unit(benchmark::kMillisecond);

// Reading the largest inputs packet: every fighter's presses for as many
// steps as one packet repeats.
void BM_DecodeFullInputsPacket(benchmark::State& state)
{
    StepInputs inputs{100, {}};
    for (std::uint8_t f = 0; f < MAX_FIGHTERS; ++f) {
        inputs.runs.push_back({f, 100, std::vector<Presses>(MAX_RUN_STEPS, 5)});
    }
    std::uint32_t sequence = 0;
    std::vector<std::vector<std::uint8_t>> packets;
    for (int i = 0; i < 1024; ++i) {
        // Each packet gets its own rising sequence number, as the inbox keeps a record of the last
        // one.
        packets.push_back(encodePacket(inputs, ++sequence));
    }
    Inbox inbox;
    inbox.fromHost = true;
    inbox.joined = true;
    std::size_t at = 0;
    for (auto _ : state) {
        if (at == packets.size()) {
            state.PauseTiming();
            // After all 1024 packets the record is cleared so that the numbers can start again
            // from 1; the clock is paused meanwhile.
            inbox.lastSequence = {};
            at = 0;
            state.ResumeTiming();
        }
        auto message = decodePacket(packets[at].data(), packets[at].size(), inbox);
        benchmark::DoNotOptimize(message);
        ++at;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * packets[0].size()));
}
BENCHMARK(BM_DecodeFullInputsPacket);

} // namespace
