#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Korvo {

// What every fighter of a round pressed in one step: the Player::CONTROL_*
// bits (left 1, right 2, up 4, down 8, shoot 16, pick 32, status 64), one
// byte per fighter in the game's order of players, taken after his person
// scripts have pressed theirs. With the game data, the settings and the
// round's seed these are all a round depends on: a recording is a list of
// them, its playback feeds them back, and so can a remote machine.
struct StepPresses
{
    // Bits beyond the seven controls are never set.
    static constexpr std::uint8_t ALL_CONTROLS = 0x7f;

    // Steps the round had taken before this one, counted from 0.
    std::uint32_t step = 0;
    std::vector<std::uint8_t> fighters;

    bool operator==(const StepPresses& other) const
    {
        return step == other.step && fighters == other.fighters;
    }
    bool operator!=(const StepPresses& other) const { return !(*this == other); }
};

} // namespace Korvo
