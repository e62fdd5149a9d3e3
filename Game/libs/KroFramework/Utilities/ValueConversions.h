#pragma once

#include <cstdint>

/// From the numbers of the configuration tables to the game's own units. Arguments of the conversions are not negative.
namespace kro::Utilities {

/// The value plus one half, truncated toward zero: 14.5 gives 15 and 0.49999997f gives 0, while -14.5 gives -14 and
/// -30 gives -29. A float is widened before the half is added.
constexpr int plusHalfTruncated(double value) {
    // The check would round a negative half away from zero; the game's tables are tuned to this truncation.
    return static_cast<int>(value + 0.5);  // NOLINT(bugprone-incorrect-roundings)
}

/// Close to 1/512 and meant not to equal it: every range in the game is tuned to this value.
inline constexpr double kRangeFactor = 0.0019531;

/// Hundredths of a tile to 512ths.
constexpr int zunJsonDataConvValue(int value) {
    return static_cast<int>(static_cast<std::uint32_t>(value) * 512 / 100);
}

/// 512ths of a tile to whole tiles.
constexpr int zunValueConvRange(int value) {
    return plusHalfTruncated(value * kRangeFactor);
}

/// 512ths of a tile to tiles.
constexpr float zunValueConvRangeFloat(int value) {
    return static_cast<float>(value * kRangeFactor);
}

constexpr int zunValueConvSpeed(int value) {
    return static_cast<int>(static_cast<std::uint32_t>(value) * 16 / 1000);
}

}  // namespace kro::Utilities
