#pragma once

#include "base/FileLock.h"

#include <memory>
#include <string>
#include <vector>

namespace Korvo {

class PersonList;

// The persons file of one game folder, as this game writes it. A lock beside
// it (its name and ".lock") is taken before the file is read and held for the
// game's life: a second game started in the same folder plays on with what it
// read but never writes, or it would put its older statistics over the first
// game's. A save that fails (a read-only folder, a full disk) leaves the file
// as it was and does not stop the game; it is told once, when saving starts
// to fail, and again when a save works after all.
class PersonsFile
{
public:
    explicit PersonsFile(std::string filePath) : path(std::move(filePath)) {}

    const std::string& getPath() const { return path; }

    // Takes the lock unless that was done. Returns what to tell the players
    // when another game holds it, an empty text otherwise.
    std::string claim();

    // Writes the persons and the playing names unless another game holds the
    // file. Returns what to tell: the reason when saving has just started to
    // fail, a line when it works again, an empty text when nothing changed.
    std::string save(const PersonList& persons, const std::vector<std::string>& playing);

    // Why the statistics are not saved now; empty while they are.
    const std::string& getProblem() const { return problem; }
    bool isHeldByAnotherGame() const { return lock && lock->getState() == FileLock::State::Busy; }

private:
    std::string path;
    std::unique_ptr<FileLock> lock;
    std::string problem;
};

} // namespace Korvo
