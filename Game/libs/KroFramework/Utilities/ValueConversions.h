#pragma once

#include <cstdint>

/// From the numbers of the configuration tables to the game's own units. Arguments are not negative.
namespace kro::Utilities {

/// Close to 1/512 and meant not to equal it: every range in the game is tuned to this value.
inline constexpr double kRangeFactor = 0.0019531;

/// Hundredths of a tile to 512ths.
constexpr int zunJsonDataConvValue(int value) {
    return static_cast<int>(static_cast<std::uint32_t>(value) * 512 / 100);
}

/// 512ths of a tile to tiles.
constexpr float zunValueConvRangeFloat(int value) {
    return static_cast<float>(value * kRangeFactor);
}

constexpr int zunValueConvSpeed(int value) {
    return static_cast<int>(static_cast<std::uint32_t>(value) * 16 / 1000);
}

}  // namespace kro::Utilities
