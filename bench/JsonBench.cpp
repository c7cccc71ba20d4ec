// Reading and writing a full-size level (500 × 200 blocks) through the JSON
// layer, the largest document the game handles.
#include "base/File.h"
#include "base/json/JsonParser.h"
#include "base/json/JsonValue.h"
#include "base/json/JsonWriter.h"

#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

using namespace Korvo;
using Korvo::Json::Value;

namespace {

const int LEVEL_WIDTH = 500;
const int LEVEL_HEIGHT = 200;

// Builds the same level on every call, with 100,000 block numbers and one elevator of a single
// control point, so that runs stay comparable and each write produces the same text.
Value makeLevel()
{
    Value blocks = Value::makeArray();
    for (int i = 0; i < LEVEL_WIDTH * LEVEL_HEIGHT; ++i) {
        // Mostly empty space and walls, some water and decoration, as levels are.
        blocks.add(Value::makeNumber((i * 7919) % 13 < 8 ? 0 : (i * 31) % 40));
    }
    Value point = Value::makeObject();
    point.set("x", Value::makeNumber(10)).set("y", Value::makeNumber(20)).set("wait", Value::makeNumber(500));
    Value points = Value::makeArray();
    points.add(point);
    Value elevator = Value::makeObject();
    elevator.set("circular", Value::makeBoolean(false)).set("controlPoints", points);
    Value elevators = Value::makeArray();
    elevators.add(elevator);

    Value level = Value::makeObject();
    level.set("width", Value::makeNumber(LEVEL_WIDTH))
        .set("height", Value::makeNumber(LEVEL_HEIGHT))
        .set("background", Value::makeString("castle.tga"))
        .set("blocks", blocks)
        .set("elevators", elevators);
    return level;
}

// Owns a temporary folder of its own for as long as the object lives; files made under path() go
// away with it.
class Scratch
{
public:
    Scratch()
    {
        const std::string pattern = (std::filesystem::temp_directory_path() / "korvo-bench-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so it gets a writable copy, and the pattern stays
        // intact for the error message.
        std::string name = pattern;
        if (::mkdtemp(name.data()) == nullptr) {
            // Without a folder of its own the benchmark would write next to the root.
            throw std::runtime_error("Unable to create a temporary directory from " + pattern + ": " +
                                     std::strerror(errno));
        }
        root = name;
    }
    ~Scratch()
    {
        // The overload with an error code reports a failed removal without throwing, since an
        // exception leaving a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    std::string path(const std::string& name) const { return root + "/" + name; }

private:
    std::string root;
};

void BM_WriteLevelToString(benchmark::State& state)
{
    const Value level = makeLevel();
    const Json::Writer writer(state.range(0) != 0);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = writer.writeToString(level);
        // The text has the same length each time, so the last size times the iterations gives the
        // total bytes.
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteLevelToString)->ArgName("pretty")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Includes the temporary file, fsync of file and folder and the rename.
void BM_WriteLevelToFile(benchmark::State& state)
{
    const Scratch scratch;
    const Value level = makeLevel();
    const Json::Writer writer(true);
    const std::string path = scratch.path("level.json");
    for (auto _ : state) {
        writer.writeToFile(path, level);
    }
    // Asked only after the loop, because the file does not exist before the first write.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * File::getSize(path));
}
BENCHMARK(BM_WriteLevelToFile)->Unit(benchmark::kMillisecond);

void BM_ParseLevelFile(benchmark::State& state)
{
    const Scratch scratch;
    const std::string path = scratch.path("level.json");
    // Written once outside the timed loop, in the layout the argument picks: 1 for pretty, 0 for
    // compact.
    Json::Writer(state.range(0) != 0).writeToFile(path, makeLevel());
    const Json::Parser parser;
    for (auto _ : state) {
        // The value is destroyed at the end of each iteration, so freeing the tree is part of the
        // measured time.
        Value level = parser.parse(path);
        benchmark::DoNotOptimize(level.get("blocks").getLength());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * File::getSize(path));
}
BENCHMARK(BM_ParseLevelFile)->ArgName("pretty")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Times the value tree alone, without text or file: makeLevel builds it and the end of each
// iteration frees it.
void BM_BuildAndFreeLevel(benchmark::State& state)
{
    for (auto _ : state) {
        Value level = makeLevel();
        benchmark::DoNotOptimize(level.get("width").asInt());
    }
}
BENCHMARK(BM_BuildAndFreeLevel)->Unit(benchmark::kMillisecond);

} // namespace
