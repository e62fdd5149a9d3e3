/*
 * Small number and vector helpers for effects, with results outside the range of int held at its
 * limits.
 */
#include "KroGraphics/Effects/EffectsMath.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "Engine/Base/Random.h"

namespace kro::EffectsSystem {

namespace {

int saturated(std::int64_t value) {
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<std::int64_t>(value, Limits::min(), Limits::max()));
}

}  // namespace

int zunValueConv(int value) {
    // Computed in 64 bits, as the product can exceed an int. 150 gives 768, and -150 gives -768 -
    // 2 = -770.
    const std::int64_t quotient = std::int64_t{value} * 512 / 100;
    return saturated(value < 0 ? quotient - 2 : quotient);
}

bool normalizeSafe(float& x, float& y, float& z) {
    const float lengthSquared = x * x + y * y + z * z;
    if (lengthSquared < kEpsilon) {
        x = 1;
        y = z = 0;
        return false;
    }
    const float factor = -1 / std::sqrt(lengthSquared);
    x *= factor;
    y *= factor;
    z *= factor;
    return true;
}

float getAngle(engine::Point a, engine::Point b) {
    using std::numbers::pi;
    const auto [dx, dy] = b - a;
    // A vertical direction would divide by 0 below. Up is 3 pi / 2 because the angle runs
    // clockwise; equal points also land here and give pi / 2.
    if (dx == 0)
        return static_cast<float>(dy > 0 ? 3 * pi / 2 : pi / 2);

    const float slope = std::atan(std::abs(dy / dx));
    // One right and one up has a slope of pi / 4, becomes -pi / 4 and wraps to 7 pi / 4. One left
    // and one down gives 3 pi / 4. Straight along +x comes out as 2 pi, not 0.
    const float below = dx > 0 ? slope : static_cast<float>(pi - slope);
    const float angle = dy > 0 ? -below : below;
    return angle < kEpsilon ? static_cast<float>(angle + 2 * pi) : angle;
}

int randomFrom(int start, int end) {
    if (start == end)
        return start;
    // The distance between two ints can exceed an int, hence the 64 bits and the limit. The amount
    // is added to start even when end is lower: 10 and 4 draw from 10 upwards.
    const int span = saturated(std::abs(std::int64_t{end} - start));
    return saturated(std::int64_t{start} + engine::Random::shared().below(span));
}

}  // namespace kro::EffectsSystem
