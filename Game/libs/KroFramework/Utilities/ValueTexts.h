#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Base/Color.h"
#include "Engine/Base/Geometry.h"

/// Readers of the small value texts that layouts, models and effects are written in.
namespace kro::Utilities {

std::string_view trimBlanks(std::string_view text);

/// The number that the whole text spells, blanks around it aside. Any other text gives nothing and a warning.
std::optional<float> strictFloat(std::string_view text);
std::optional<int> strictInt(std::string_view text);

/// The low eight bits of the number's integer part.
std::uint8_t lowByte(float number);

/// A fraction from 0 to 1 as a colour or opacity byte.
inline std::uint8_t byteOfFraction(float fraction) {
    return lowByte(fraction * 255);
}

/// "{x, y}", or "%{x, y}" for fractions of `whole`.
engine::Point relativePoint(std::string_view text, engine::Size whole);
engine::Size relativeSize(std::string_view text, engine::Size whole);

/// The horizontal and vertical factor of "2" or "{2, 0.5}"; nothing for a blank or malformed text.
std::optional<engine::Point> scaleFromString(std::string_view text);

/// Appends the trimmed parts of a brace list such as "{1, 2, 3}". Any other text leaves `parts` alone; too few or too
/// many parts clear it. Both give false.
bool divideStringIntoFragment(const std::string& text, std::vector<std::string>& parts, int minimum, int maximum);

/// "{r, g, b}" in fractions from 0 to 1; black for any other text.
engine::Color3 colorFromString(const std::string& text);

/// "{hue, saturation, brightness}" as the first three channels; nothing for any other text.
std::optional<engine::Color4F> hsbcolorFromString(const std::string& text);

}  // namespace kro::Utilities
