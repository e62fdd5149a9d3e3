#pragma once

/// The fragment shaders of `Sprite`. Both ignore the vertex colour, and so the sprite's colour and opacity.
namespace kro::Graphics {

extern const char* const kGrayFragmentShader;

/// Shifts hue, saturation and brightness by the degrees and percentages in the integer vector `kHslUniform`.
extern const char* const kHslFragmentShader;
inline constexpr const char* kHslUniform = "v_hslColor";

}  // namespace kro::Graphics
