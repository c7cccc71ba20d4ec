#pragma once

#include "people/PlayerControls.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Korvo {

class Input;

// Every control set the menu can hand to a player: the six keyboard sets, then
// one set per game controller ever seen. Sets are only appended, so an index
// names the same set for the whole run.
class PlayerControlsManager
{
public:
    // Longest description the menu has room for.
    static constexpr std::size_t MAX_DESCRIPTION = 18;

    explicit PlayerControlsManager(const Input& devices);

    PlayerControlsManager(const PlayerControlsManager&) = delete;
    PlayerControlsManager& operator=(const PlayerControlsManager&) = delete;

    int getNumAvailable() const { return static_cast<int>(controls.size()); }
    const PlayerControls& get(int index) const { return *controls.at(static_cast<std::size_t>(index)); }

    // Adds a set for every controller of the input that has none yet.
    void detectJoypads();

private:
    const Input& input;
    // Owned here rather than program-wide: the sets refer to the input and its
    // controllers and must not outlive them.
    std::vector<std::unique_ptr<PlayerControls>> controls;
};

} // namespace Korvo
