#pragma once

#include <cstdio>
#include <string>

namespace Korvo {

// An advisory lock on a file of its own (flock), taken once without waiting
// and held as long as the object lives; the system lets it go when the
// process ends, however it ends. Only programs that take the same lock are
// kept apart by it.
class FileLock
{
public:
    enum class State
    {
        // This object holds the lock.
        Held,
        // Another holds it.
        Busy,
        // The lock file could neither be made nor opened (a read-only folder).
        Failed
    };

    // Opens the lock file, making it when it is missing, and tries to lock it.
    explicit FileLock(const std::string& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    State getState() const { return state; }
    const std::string& getPath() const { return path; }
    // The system's reason when the state is Failed.
    const std::string& getReason() const { return reason; }

private:
    std::string path;
    std::FILE* handle = nullptr;
    State state = State::Failed;
    std::string reason;
};

} // namespace Korvo
