#pragma once

// The tuning of a fighter's movement, shared by the round start, the step and
// the speed. Velocities are in blocks per unit of the displacement factor, the
// player's speed times the step's time (see CollidingEntity).
namespace Korvo::PlayerPhysics {

// Added to the vertical velocity by a jump and by the second jump in the air.
constexpr float JUMP_SPEED = 7.7f;
// Walking adds WALK_ACCELERATION per second, but only while the horizontal
// velocity is below WALK_LIMIT; the level's friction takes 1 per second back.
constexpr float WALK_ACCELERATION = 2.0f;
constexpr float WALK_LIMIT = 0.52f;
// Height of the body while ducking and while lying dead; it is one block otherwise.
constexpr float DUCKING_HEIGHT = 0.8f;
constexpr float LYING_HEIGHT = 0.45f;
// A body is placed this far above its starting row, so that its first step lands it there.
constexpr float START_LIFT = 0.0001f;

// The speed: a base with and without a temporary skin, lower with the head
// under water (unless snorkelling), times a factor for the bonus and the weapon.
constexpr float NORMAL_SPEED = 1.0f;
constexpr float SKINNED_SPEED = 0.5f;
constexpr float UNDERWATER_SPEED = 0.67f;
constexpr float UNDERWATER_SKINNED_SPEED = 0.335f;
constexpr float FAST_MOVEMENT_FACTOR = 1.43f;
constexpr float UNARMED_FACTOR = 1.4f;
// An armed fighter is slowed by its health: UNARMED_FACTOR - life / ARMED_LIFE_DIVISOR.
constexpr float ARMED_LIFE_DIVISOR = 250.0f;

} // namespace Korvo::PlayerPhysics
