#include "people/PersonsFile.h"

#include "base/Exception.h"
#include "people/PersonList.h"

namespace Korvo {

std::string PersonsFile::claim()
{
    // A lock file that could not be made (a read-only folder) is tried again
    // at every save; the lock may only be missed, never lost once held.
    if (lock && lock->getState() != FileLock::State::Failed) {
        return std::string();
    }
    lock = std::make_unique<FileLock>(path + ".lock");
    if (lock->getState() != FileLock::State::Busy) {
        return std::string();
    }
    problem = "Statistics are not saved: another game in this folder holds " + path;
    return problem;
}

std::string PersonsFile::save(const PersonList& persons, const std::vector<std::string>& playing)
{
    const std::string refused = claim();
    if (!refused.empty()) {
        return refused;
    }
    if (isHeldByAnotherGame()) {
        // Said when the lock was refused; it stays so for the game's life.
        return std::string();
    }
    try {
        persons.save(path, playing);
    } catch (const Exception& error) {
        if (!problem.empty()) {
            return std::string();
        }
        problem = "Statistics cannot be saved: " + error.getMessage();
        return problem;
    }
    if (problem.empty()) {
        return std::string();
    }
    problem.clear();
    return "Statistics are saved again in " + path;
}

} // namespace Korvo
