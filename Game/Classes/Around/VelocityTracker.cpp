#include "Around/VelocityTracker.h"

#include <algorithm>

namespace kro::Game {
namespace {

constexpr std::int64_t kWindowMs = 100;

// The finger often slips as it lifts, so the newest sample is left out once this many remain without it.
constexpr std::size_t kEnoughSamples = 3;

/// A running mean in which later values weigh more.
void blend(float& mean, float value) {
    mean = mean == 0 ? value : (mean + value) * 0.5f;
}

}  // namespace

void VelocityTracker::addPoint(float x, float y, std::int64_t timeMs) {
    std::size_t dropped = _count == _samples.size() ? 1 : 0;
    for (std::size_t i = 0; i < _count; ++i) {
        if (_samples[i].timeMs < timeMs - kWindowMs)
            dropped = i + 1;
    }
    std::shift_left(_samples.begin(), _samples.end(), static_cast<std::ptrdiff_t>(dropped));
    _count -= dropped;
    _samples[_count++] = {x, y, timeMs};
}

void VelocityTracker::computeCurrentVelocity(int units) {
    xVelocity = yVelocity = 0;
    const std::size_t used = _count > kEnoughSamples ? _count - 1 : _count;
    const Sample& oldest = _samples.front();
    for (std::size_t i = 1; i < used; ++i) {
        const auto elapsed = static_cast<float>(_samples[i].timeMs - oldest.timeMs);
        if (elapsed == 0)
            continue;
        blend(xVelocity, (_samples[i].x - oldest.x) / elapsed * static_cast<float>(units));
        blend(yVelocity, (_samples[i].y - oldest.y) / elapsed * static_cast<float>(units));
    }
}

}  // namespace kro::Game
