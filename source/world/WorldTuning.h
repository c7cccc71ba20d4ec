#pragma once

// The numbers of a fighter's life in a round, each in one place (his movement
// is tuned in PlayerPhysics.h).
namespace Korvo::WorldTuning {

// Life and air of a fighter at the start of a round, and the most he can have.
constexpr float FULL_LIFE = 100.0f;
constexpr float FULL_AIR = 200.0f;

} // namespace Korvo::WorldTuning
