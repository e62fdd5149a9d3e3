#pragma once

#include <cstdint>

namespace engine {

/// A small seedable generator that gives the same numbers on every platform. It is not for secrets.
class Random {
public:
    explicit Random(std::uint64_t seed) : _state(seed) {}

    /// The main thread's generator, seeded by the system until someone calls `seed`. Another thread gets its own:
    /// `Random(Random::shared().next())`.
    static Random& shared();

    void seed(std::uint64_t seed) { _state = seed; }

    std::uint32_t next();

    /// From 0 up to, but not including, `bound`; 0 when the bound is not positive.
    int below(int bound);

    /// From `low` to `high`, both included; `low` when the range is empty.
    int between(int low, int high);

    /// From 0 up to, but not including, 1.
    float unit();

    /// From `low` up to, but not including, `high`.
    float uniform(float low, float high) { return low + (high - low) * unit(); }

private:
    std::uint64_t _state;
};

}  // namespace engine
