#pragma once

#include <chrono>
#include <csignal>
#include <stdexcept>
#include <string>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Korvo::Testing {

// The writer program, started with its standard output on a pipe. A writer
// still running when the object goes is killed.
class WriterProcess
{
public:
    WriterProcess(const std::string& path, int firstVersion, int persons)
    {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) {
            throw std::runtime_error("pipe failed");
        }
        pid = ::fork();
        if (pid < 0) {
            throw std::runtime_error("fork failed");
        }
        if (pid == 0) {
            ::dup2(pipeEnds[1], STDOUT_FILENO);
            ::close(pipeEnds[0]);
            ::close(pipeEnds[1]);
            const std::string first = std::to_string(firstVersion);
            const std::string count = std::to_string(persons);
            ::execl(KORVO_PERSONS_WRITER, KORVO_PERSONS_WRITER, path.c_str(), first.c_str(), count.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(pipeEnds[1]);
        output = pipeEnds[0];
    }

    ~WriterProcess()
    {
        kill();
        ::close(output);
    }

    WriterProcess(const WriterProcess&) = delete;
    WriterProcess& operator=(const WriterProcess&) = delete;

    // Whether the writer finished its first save within the timeout.
    bool waitUntilLooping(std::chrono::milliseconds timeout)
    {
        pollfd ready{output, POLLIN, 0};
        char byte;
        return ::poll(&ready, 1, int(timeout.count())) == 1 && ::read(output, &byte, 1) == 1;
    }

    // Kills the writer with SIGKILL; returns whether that is what ended it.
    bool kill()
    {
        if (pid <= 0) {
            return false;
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = 0;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

private:
    pid_t pid = 0;
    int output = -1;
};

} // namespace Korvo::Testing
