#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace kro::Game {

/// Estimates the speed of a finger from its last few places.
class VelocityTracker {
public:
    static std::unique_ptr<VelocityTracker> obtain() { return std::make_unique<VelocityTracker>(); }
    static void recycle(std::unique_ptr<VelocityTracker>) {}

    void clear() { _count = 0; }
    void addPoint(float x, float y, std::int64_t timeMs);

    /// Sets both velocities, as distance per `units` milliseconds.
    void computeCurrentVelocity(int units);

    float xVelocity = 0;
    float yVelocity = 0;

private:
    struct Sample {
        float x, y;
        std::int64_t timeMs;
    };

    std::array<Sample, 10> _samples{};  // Oldest first.
    std::size_t _count = 0;
};

}  // namespace kro::Game
