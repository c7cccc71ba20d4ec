#pragma once

#include <string>
#include <vector>

namespace Korvo {

class Replay;

// The folder the rounds' recordings are kept in: one file a round, named
// after the time it ended, so that the names sort oldest first; only the
// newest ones are kept.
class ReplayFolder
{
public:
    static constexpr int DEFAULT_KEEP = 50;

    // Writes the replay (atomically) as a new file of folder, creating the
    // folder if needed, then deletes the oldest recordings beyond keep
    // (keep 0 or less keeps none, not even this one). Returns the new
    // file's path, or "" when none was kept. IoException when it cannot be written.
    static std::string store(const std::string& folder, const Replay& replay, int keep);
    // The recordings of folder, oldest first.
    static std::vector<std::string> list(const std::string& folder);
};

} // namespace Korvo
