#pragma once

/// Both give a number from `lo` up to, but not including, `hi`, and belong to the main thread.
namespace kro::Utilities {

/// Draws from a generator of its own, which starts the same in every run. An empty range gives `lo`.
float random(float lo, float hi);

/// Draws from the engine's shared generator.
float fgRangeRand(float lo, float hi);

}  // namespace kro::Utilities
