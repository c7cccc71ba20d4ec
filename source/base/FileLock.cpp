#include "base/FileLock.h"

#include <sys/file.h>

#include <cerrno>
#include <cstring>

namespace Korvo {

FileLock::FileLock(const std::string& lockPath) : path(lockPath)
{
    // Through fopen like every other file of the program ("e": not handed to
    // child processes). A lock file that is there but may not be written can
    // still be locked, so a read-only one does not count as missing.
    handle = std::fopen(path.c_str(), "ae");
    const int cause = errno;
    if (handle == nullptr && (cause == EACCES || cause == EROFS || cause == EPERM)) {
        handle = std::fopen(path.c_str(), "re");
    }
    if (handle == nullptr) {
        reason = std::strerror(cause);
        return;
    }
    if (::flock(fileno(handle), LOCK_EX | LOCK_NB) == 0) {
        state = State::Held;
        return;
    }
    const int refusal = errno;
    std::fclose(handle);
    handle = nullptr;
    if (refusal == EWOULDBLOCK) {
        state = State::Busy;
    } else {
        reason = std::strerror(refusal);
    }
}

FileLock::~FileLock()
{
    if (handle != nullptr) {
        std::fclose(handle);
    }
}

} // namespace Korvo
