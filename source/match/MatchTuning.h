#pragma once

#include <cstddef>

// The numbers of a match and its rounds, each in one place.
namespace Korvo::MatchTuning {

// Seconds of the end phase once a round is decided, and the part of it during
// which the world is frozen.
constexpr float END_PHASE = 6.0f;
constexpr float FROZEN_PHASE = 5.0f;
// Seconds after a round was decided from which any key starts the next one.
constexpr float ANY_KEY_DELAY = 3.0f;
// Seconds between two rows of rising water in sudden death.
constexpr float WATER_RAISE_INTERVAL = 3.0f;
// Seconds of sudden death with the whole level under water after which a
// round nobody has won is called off: a snorkel or invulnerability picked up
// again and again must not keep it going for ever.
constexpr float FLOODED_GRACE = 30.0f;
// The you-are-here marker runs from this down to 0, at this many units a second.
constexpr float YOU_ARE_HERE_TIME = 3.0f;
constexpr float YOU_ARE_HERE_SPEED = 3.0f;
// Seconds the HUD reminds that Shift+Escape leaves, after Escape alone was
// pressed during a match.
constexpr float LEAVE_HINT_TIME = 3.0f;
// Milliseconds of person scripts' round starts run in one frame while a round
// gets ready (at least one start a frame): a start builds a bot's map of the
// level, and fifteen of them in one frame would stall the screen.
constexpr long long GET_READY_SLICE = 8;
// More players than this never play in split screen.
constexpr std::size_t MAX_SPLIT_PLAYERS = 4;
// The red frame around each split-screen view, in pixels.
constexpr int VIEW_BORDER = 2;
// A split-screen camera stays while its fighter is within this part of the
// visible width (or height) to either side of its centre.
constexpr float CAMERA_DEAD_ZONE = 0.15f;

} // namespace Korvo::MatchTuning
