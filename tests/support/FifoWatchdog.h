#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Korvo::Testing {

// Makes a FIFO and keeps a test that opens it for reading from hanging: if the
// watchdog is still alive after the grace time, somebody is waiting on one of
// its FIFOs, so it opens each for writing once, which lets the waiting open go
// on, and records that a read blocked. The test then fails on blocked()
// instead of stalling the run.
class FifoWatchdog
{
public:
    explicit FifoWatchdog(std::chrono::seconds grace = std::chrono::seconds(10))
        : thread([this, grace] { watch(grace); })
    {
    }

    ~FifoWatchdog()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            done = true;
        }
        wake.notify_all();
        thread.join();
    }

    FifoWatchdog(const FifoWatchdog&) = delete;
    FifoWatchdog& operator=(const FifoWatchdog&) = delete;

    // Creates a FIFO at path and watches it.
    void make(const std::string& path)
    {
        if (::mkfifo(path.c_str(), 0600) != 0) {
            throw std::runtime_error("Unable to make a FIFO at " + path);
        }
        std::lock_guard<std::mutex> lock(mutex);
        fifos.push_back(path);
    }

    // Whether a read had to be let go by the watchdog.
    bool blocked() const { return wasBlocked; }

private:
    void watch(std::chrono::seconds grace)
    {
        std::unique_lock<std::mutex> lock(mutex);
        const auto deadline = std::chrono::steady_clock::now() + grace;
        while (!done) {
            if (wake.wait_until(lock, deadline) == std::cv_status::timeout && !done) {
                for (const std::string& path : fifos) {
                    // Succeeds only while somebody holds the FIFO open for reading.
                    const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
                    if (writer >= 0) {
                        wasBlocked = true;
                        ::close(writer);
                    }
                }
                // Late readers (a second file of the same test) are let go too.
                lock.unlock();
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                lock.lock();
            }
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    bool done = false;
    std::atomic<bool> wasBlocked{false};
    std::vector<std::string> fifos;
    std::thread thread;
};

} // namespace Korvo::Testing
