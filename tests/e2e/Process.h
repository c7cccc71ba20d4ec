#pragma once

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Korvo::EndToEnd {

using namespace std::chrono_literals;

// How a child process is started.
struct ProcessOptions
{
    std::string workingDirectory = ".";
    // Files for the standard output and error streams; empty keeps the test's own.
    std::string standardOutput;
    std::string standardError;
    // Environment changes: a value, or no value to remove the variable.
    std::vector<std::pair<std::string, std::optional<std::string>>> environment;
};

// A child process. Every wait has a timeout, and a child still running when
// the object goes away is killed, so a hanging program fails a test instead
// of stalling it.
class Process
{
public:
    using Options = ProcessOptions;

    Process(const std::vector<std::string>& arguments, const Options& options)
    {
        pid = ::fork();
        if (pid < 0) {
            throw std::runtime_error("fork failed");
        }
        if (pid == 0) {
            runChild(arguments, options);
        }
    }

    ~Process()
    {
        if (!status) {
            ::kill(pid, SIGKILL);
            int ignored;
            ::waitpid(pid, &ignored, 0);
        }
    }

    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    void signal(int number) const { ::kill(pid, number); }

    // The exit status (128 plus the signal number for a child killed by a
    // signal), or nothing when the child is still running after the timeout.
    std::optional<int> wait(std::chrono::milliseconds timeout)
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (!status) {
            int raw = 0;
            const pid_t done = ::waitpid(pid, &raw, WNOHANG);
            if (done == pid) {
                status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
                break;
            }
            if (std::chrono::steady_clock::now() >= end) {
                break;
            }
            std::this_thread::sleep_for(10ms);
        }
        return status;
    }

    bool running() { return !wait(0ms); }

    // Runs a program to its end; a program that outlives the timeout is killed
    // and reported as status -1.
    static int run(const std::vector<std::string>& arguments, std::chrono::milliseconds timeout,
                   const Options& options = Options())
    {
        Process process(arguments, options);
        const std::optional<int> result = process.wait(timeout);
        return result ? *result : -1;
    }

private:
    [[noreturn]] static void runChild(const std::vector<std::string>& arguments, const Options& options)
    {
        if (::chdir(options.workingDirectory.c_str()) != 0) {
            ::_exit(126);
        }
        redirect(options.standardOutput, STDOUT_FILENO);
        redirect(options.standardError, STDERR_FILENO);
        for (const auto& variable : options.environment) {
            if (variable.second) {
                ::setenv(variable.first.c_str(), variable.second->c_str(), 1);
            } else {
                ::unsetenv(variable.first.c_str());
            }
        }
        std::vector<char*> argv;
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }

    static void redirect(const std::string& file, int stream)
    {
        if (file.empty()) {
            return;
        }
        const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (descriptor < 0 || ::dup2(descriptor, stream) < 0) {
            ::_exit(126);
        }
        ::close(descriptor);
    }

    pid_t pid;
    std::optional<int> status;
};

// Polls the condition until it holds or the timeout has passed; returns whether it held.
template <typename Condition> bool waitUntil(Condition condition, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        std::this_thread::sleep_for(20ms);
    }
}

} // namespace Korvo::EndToEnd
