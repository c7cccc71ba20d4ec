#pragma once

#include "e2e/Process.h"
#include "support/TempDir.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Korvo::EndToEnd {

// The real program in a temporary copy of the assembled game directory. The
// configuration script of the copy gets the test's own lines at its end.
class GameRun
{
public:
    static constexpr auto START_TIMEOUT = std::chrono::seconds(60);
    static constexpr auto EXIT_TIMEOUT = std::chrono::seconds(10);

    explicit GameRun(const std::string& configLines = "")
    {
        namespace fs = std::filesystem;
        const fs::path source = KORVO_GAME_SOURCE;
        // A test run on a half-made directory would pass without the data it is meant to check.
        if (!fs::exists(source / ".generated") || !fs::exists(source / "data" / "font.ttf")) {
            throw std::runtime_error("The game directory " + source.string() +
                                     " is not assembled: build the target korvo_game_data");
        }
        fs::copy(source, directory.path(), fs::copy_options::recursive);
        std::ofstream config(directory.file("data/config.script"), std::ios::app | std::ios::binary);
        config << "\n" << configLines;
    }

    using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;

    // Starts the program with these arguments, the environment changed by the
    // test's own entries last; its error stream goes to the file "stderr.txt".
    // A program that ended may be started again in the same directory.
    void start(const std::vector<std::string>& arguments, const Environment& environment = {})
    {
        std::vector<std::string> command = {KORVO_PROGRAM};
        command.insert(command.end(), arguments.begin(), arguments.end());
        Process::Options options;
        options.workingDirectory = directory.path().string();
        options.standardError = directory.file("stderr.txt");
        options.environment = {{"SDL_AUDIODRIVER", std::string("dummy")},
                               {"SDL_VIDEODRIVER", std::nullopt},
                               {"LIBGL_ALWAYS_SOFTWARE", std::string("1")}};
        options.environment.insert(options.environment.end(), environment.begin(), environment.end());
        program.reset();
        program.emplace(command, options);
    }

    Process& process() { return *program; }

    bool waitForFile(const std::string& name, std::chrono::milliseconds timeout = START_TIMEOUT)
    {
        return waitUntil([&] { return directory.exists(name) || !program->running(); }, timeout) &&
               directory.exists(name);
    }

    std::string read(const std::string& name) const { return directory.read(name); }
    // The full path of an entry of the game directory.
    std::string file(const std::string& name) const { return directory.file(name); }
    // Removes a file or a folder with everything in it.
    void remove(const std::string& name) const { std::filesystem::remove_all(directory.file(name)); }
    void write(const std::string& name, const std::string& content) const { directory.write(name, content); }

    std::vector<std::string> lines(const std::string& name) const
    {
        std::vector<std::string> result;
        std::istringstream text(read(name));
        for (std::string line; std::getline(text, line);) {
            result.push_back(line);
        }
        return result;
    }

private:
    Testing::TempDir directory;
    std::optional<Process> program;
};

} // namespace Korvo::EndToEnd
