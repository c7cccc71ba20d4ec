#pragma once

#include "people/PlayerControls.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Korvo {

class Input;

// Every control set the menu can hand to a player: the six keyboard sets, a
// set of no keys for fighters their scripts steer, then one set per game
// controller ever seen. Sets are only appended, so an index names the same set
// for the whole run.
class PlayerControlsManager
{
public:
    // Longest description of a controller's set.
    static constexpr std::size_t MAX_DESCRIPTION = 18;
    static constexpr int KEYBOARD_SETS = 6;
    // The index of the set of no keys, right after the keyboard sets.
    static constexpr int NO_KEYS = KEYBOARD_SETS;

    // The name of a keyboard set from its keys: its number, the movement keys
    // (up, left, down, right) and the shoot key where it lies away from them,
    // as in "K1: arrows + right Ctrl" or "K4: keypad 5 1 2 3".
    static std::string keyboardDescription(int number, int left, int right, int up, int down, int shoot);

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
