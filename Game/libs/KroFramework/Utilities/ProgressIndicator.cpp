#include "KroFramework/Utilities/ProgressIndicator.h"

#include <algorithm>

#include "KroFramework/Core/MemPool.h"

namespace kro::Utilities {

namespace {

// More than the rounding that a thousand steps gather, and less than one step of ten thousand.
constexpr float kRoundingSlack = 5e-5f;

}  // namespace

void ProgressIndicator::step(float delta) {
    _progress += delta;
    if (_progress >= 1 - kRoundingSlack)
        _progress = 1;
    // A copy, since a listener may replace itself or drop this indicator.
    if (const Handler handler = _handler)
        handler(_progress);
}

std::shared_ptr<NestedProgressIndicator> NestedProgressIndicator::nestedProgressIndicatorWithParent(
    std::shared_ptr<ProgressIndicator> parent, int steps) {
    return makePooled<NestedProgressIndicator>(std::move(parent), steps);
}

NestedProgressIndicator::NestedProgressIndicator(std::shared_ptr<ProgressIndicator> parent, int steps)
    : _parent(std::move(parent)), _steps(std::max(steps, 1)) {}

void NestedProgressIndicator::step(float delta) {
    if (_parent)
        _parent->step(delta * (1.0f / static_cast<float>(_steps)));
    ProgressIndicator::step(delta);
}

}  // namespace kro::Utilities
