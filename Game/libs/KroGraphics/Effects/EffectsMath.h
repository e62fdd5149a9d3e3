#pragma once

#include "Engine/Base/Geometry.h"

namespace kro::EffectsSystem {

/// Anything smaller counts as nothing.
inline constexpr double kEpsilon = 1e-5;

inline constexpr float kDegreesPerRadian = 57.29578f;

/// Hundredths of a ground unit as 512ths. A negative value comes out 2 below the quotient, and content is tuned to it.
int zunValueConv(int value);

/// Makes the vector the unit vector opposite to it. One that is too short becomes (1, 0, 0), and gives false.
bool normalizeSafe(float& x, float& y, float& z);

/// The clockwise angle from the +x axis to the direction from `a` to `b`, in radians above 0 and up to 2 pi.
float getAngle(engine::Point a, engine::Point b);

/// `start` plus a random amount below the distance between `start` and `end`. Equal ends draw no number.
int randomFrom(int start, int end);

}  // namespace kro::EffectsSystem
