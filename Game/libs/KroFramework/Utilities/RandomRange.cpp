#include "KroFramework/Utilities/RandomRange.h"

#include <cmath>
#include <random>

#include "Engine/Base/Random.h"

namespace kro::Utilities {

float random(float lo, float hi) {
    static std::mt19937 generator;
    if (!(lo < hi) || !std::isfinite(hi - lo))
        return lo;

    // Rounding can carry a draw up to `hi` itself.
    float result = hi;
    while (result >= hi)
        result = lo + (hi - lo) * (static_cast<float>(generator()) / 0x1p32f);
    return result;
}

float fgRangeRand(float lo, float hi) {
    return engine::Random::shared().uniform(lo, hi);
}

}  // namespace kro::Utilities
