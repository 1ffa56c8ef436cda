// Small rules that the aiming aids share: angles, turns about the vertical, the lie of the green.
#pragma once

#include "base/math/geometry.h"
#include "round/sim/lies.h"

#include <cstdint>

/// The ball state's lie on the green.

/// Turns a vector about the vertical; a positive angle takes +z towards -x, as the aim does.
Vec3 TurnAboutVertical(const Vec3& v, float angle);
/// The aim's forward direction for an angle: (-sin a, 0, cos a).
Vec3 AimDirection(float angle);

/// A speed factor that grows by the seconds while the same direction is held, up to 1, and is 0 otherwise. The
/// direction is remembered for the next update.
void StepRamp(int32_t direction, int32_t& last, float& ramp, float seconds);

/// x and z only.
float LevelDistance(const Vec3& a, const Vec3& b);
