/*
 * Both ranges and fractions are scaled from `next`, which steps 64 bits of state by a constant and
 * mixes a copy, so a seed fixes the whole sequence.
 */
#include "Engine/Base/Random.h"

#include <random>

namespace engine {

Random& Random::shared() {
    static Random instance(std::random_device{}());
    return instance;
}

// SplitMix64: every seed, however plain, starts a good sequence.
std::uint32_t Random::next() {
    std::uint64_t mixed = _state += 0x9E3779B97F4A7C15;
    mixed = (mixed ^ mixed >> 30) * 0xBF58476D1CE4E5B9;
    mixed = (mixed ^ mixed >> 27) * 0x94D049BB133111EB;
    return static_cast<std::uint32_t>((mixed ^ mixed >> 31) >> 32);
}

int Random::below(int bound) {
    return bound > 0 ? between(0, bound - 1) : 0;
}

int Random::between(int low, int high) {
    if (high <= low)
        return low;
    // In 64 bits because the full int range has 2^32 choices. The high half of the product picks
    // one: of 6 choices, an output of 0x80000000 picks 3.
    const auto choices = static_cast<std::uint64_t>(std::int64_t{high} - low + 1);
    return static_cast<int>(low + static_cast<std::int64_t>(next() * choices >> 32));
}

float Random::unit() {
    // A float holds 24 bits exactly.
    return static_cast<float>(next() >> 8) * 0x1p-24f;
}

}  // namespace engine
