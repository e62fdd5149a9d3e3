/*
 * Plain colour values with byte or float channels, compared channel by channel; one made without
 * arguments is white, and opaque if it has an alpha.
 */
#pragma once

#include <cstdint>

namespace engine {

struct Color3 {
    std::uint8_t r = 255, g = 255, b = 255;

    constexpr bool operator==(const Color3&) const = default;
};

struct Color4 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    // Drops the alpha without multiplying it in: {200, 100, 50, 128} gives {200, 100, 50}.
    constexpr Color3 rgb() const { return {r, g, b}; }
    constexpr bool operator==(const Color4&) const = default;
};

/// Channels from 0 to 1.
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr bool operator==(const Color4F&) const = default;
};

constexpr Color4 withAlpha(Color3 color, std::uint8_t alpha) {
    return {color.r, color.g, color.b, alpha};
}

inline constexpr Color3 kWhite{255, 255, 255};
inline constexpr Color3 kBlack{0, 0, 0};
inline constexpr Color3 kRed{255, 0, 0};
inline constexpr Color3 kGreen{0, 255, 0};
inline constexpr Color3 kBlue{0, 0, 255};
inline constexpr Color3 kYellow{255, 255, 0};

}  // namespace engine
