/*
 * Measures the time and heap allocations of printing to a Console and of executing script lines.
 * The global operator new is replaced to count allocations in the whole program, and each
 * benchmark reports the growth of that count through an AllocationCounter. The counter has to be
 * created after the setup and right before the timed loop, or the setup's allocations would be
 * charged to the iterations.
 */
#include "base/Format.h"
#include "console/Console.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

using Korvo::Console;

namespace {

// Counts heap allocations, so the figures show what a print or a line costs in memory.
std::atomic<long long> allocationCount{0};

} // namespace

// GCC takes malloc behind a replaced operator new for a mismatch once inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    // The standard new[] ends up here too, so arrays and container storage are counted as well.
    ++allocationCount;
    // malloc(0) may return null, which would look like a failure, so an empty request asks for one
    // byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

// Memory now comes from malloc, so the delete operators have to be replaced along with new and use
// free, which accepts null.
void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

#pragma GCC diagnostic pop

namespace {

// Lives for the length of a benchmark function: it notes the count when made and publishes the
// average when it goes out of scope, after the loop has fixed the number of iterations.
class AllocationCounter
{
public:
    explicit AllocationCounter(benchmark::State& benchState)
        : state(benchState), start(allocationCount.load())
    {
    }
    ~AllocationCounter()
    {
        // Read before touching the counters, since adding an entry there can itself allocate.
        const double count = static_cast<double>(allocationCount.load() - start);
        state.counters["allocs/iter"] = count / static_cast<double>(state.iterations());
    }

private:
    benchmark::State& state;
    long long start;
};

// Typical log lines: start-up progress, kill messages, indented listings.
std::vector<std::string> sampleLines()
{
    std::vector<std::string> lines;
    for (int i = 0; i < 64; ++i) {
        lines.push_back(Korvo::Format("...Loading block textures: {0}\n") << i);
        // The + binds tighter than <<, so i and i + 1 are two separate arguments.
        lines.push_back(Korvo::Format("\t\"player{0}\" killed \"player{1}\" with a shotgun\n") << i << i + 1);
    }
    return lines;
}

void BM_PrintLongLog(benchmark::State& state)
{
    Console console(0);
    const std::vector<std::string> lines = sampleLines();
    std::size_t bytes = 0;
    AllocationCounter allocations(state);
    for (auto _ : state) {
        // Many times the ring buffer's size per iteration.
        for (int pass = 0; pass < 100; ++pass) {
            // 128 lines in 100 passes make 12,800 prints an iteration, so allocs/iter here covers
            // all of them, unlike in BM_PrintLine.
            for (const std::string& line : lines) {
                console.print(line);
                bytes += line.size();
            }
        }
        benchmark::ClobberMemory();
    }
    // The bytes were summed over all iterations already; the items below still need the
    // multiplication.
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.SetItemsProcessed(state.iterations() * 100 * static_cast<int64_t>(lines.size()));
}
BENCHMARK(BM_PrintLongLog);

void BM_PrintLine(benchmark::State& state)
{
    Console console(0);
    // Built before the counter starts, so the string's own memory is not counted.
    const std::string line = "...Loading block textures: 42";
    AllocationCounter allocations(state);
    for (auto _ : state) {
        console.printLine(line);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrintLine);

// A line as a configuration script holds them: an alias call that expands
// variables and runs two commands.
void BM_ExecScriptLine(benchmark::State& state)
{
    Console console(Console::EXPAND_VARIABLES);
    Console::registerBasicCommands(console);
    int rounds = 10;
    float speed = 1.5f;
    console.registerVariable("rounds", Console::ARCHIVE, Console::Variable::from(rounds));
    console.registerVariable("speed", 0, Console::Variable::from(speed));
    // Does no work beyond reading its argument count, so the figure shows the console's own cost.
    console.registerCommand(
        "music", [](Console&, const Console::Arguments& args) { benchmark::DoNotOptimize(args.length()); });
    console.registerAlias("setup", "rounds 20; music on");
    const std::string line = "echo Playing ${rounds} rounds at \"speed\" ${speed}; setup; music off // done";
    AllocationCounter allocations(state);
    for (auto _ : state) {
        console.exec(line);
    }
    // An item is one whole script line, not one of the commands in it.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExecScriptLine);

// Executes a single command with no variable or alias in it, to compare with the fuller line
// above.
void BM_ExecEcho(benchmark::State& state)
{
    Console console(Console::EXPAND_VARIABLES);
    Console::registerBasicCommands(console);
    AllocationCounter allocations(state);
    for (auto _ : state) {
        console.exec("echo Finished execution of data/config.script");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExecEcho);

} // namespace
