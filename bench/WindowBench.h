#pragma once

// Shared by the benchmarks that draw into a real window from the assembled
// game directory (KORVO_GAME_DIR).

#include "base/json/JsonParser.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace Korvo::Bench {

// The shipped level with the most cells, as a path inside the game directory.
inline std::string largestShippedLevel()
{
    std::string largest;
    long cells = -1;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(KORVO_GAME_DIR) + "/levels")) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        const Json::Value level = Json::Parser().parse(entry.path().string());
        const long area = static_cast<long>(level.get("width").asInt()) * level.get("height").asInt();
        if (area > cells) {
            cells = area;
            largest = "levels/" + entry.path().filename().string();
        }
    }
    return largest;
}

// Software OpenGL's thread count goes into the report beside the figures.
inline void reportRendererThreads()
{
    const char* threads = std::getenv("LP_NUM_THREADS");
    benchmark::AddCustomContext(
        "LP_NUM_THREADS", threads != nullptr
                              ? threads
                              : "unset (" + std::to_string(std::thread::hardware_concurrency()) + " cores)");
}

// The main of a windowed benchmark: the thread count in the report, the
// benchmarks, then `finish` (closing what they kept open) before the
// library shuts down.
template <typename Finish> int runWindowed(int argc, char** argv, Finish finish)
{
    reportRendererThreads();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    finish();
    benchmark::Shutdown();
    return 0;
}

inline int runWindowed(int argc, char** argv)
{
    return runWindowed(argc, argv, [] {});
}

} // namespace Korvo::Bench
