/*
 * Moves the target from its position at the start to `_end` along a straight line, with a lift
 * added that is zero at both ends.
 */
#include "KroGraphics/Actions/ParabolaAction.h"

#include "Engine/Nodes/Node.h"

namespace {

/// Half the downward acceleration, in points per second squared.
constexpr double kHalfGravity = 130;

}  // namespace

void ParabolaAction::onStart() {
    _start = getTarget()->getPosition();
}

void ParabolaAction::update(float t) {
    if (!getTarget())
        return;
    const engine::Point straight = t < 1 ? engine::lerp(_start, _end, t) : _end;
    // The lift grows with the square of the duration: after half of 2 seconds it is 130 * 4 * 0.25
    // = 130 points.
    const double lift = kHalfGravity * getDuration() * getDuration() * t * (1.0 - t);
    getTarget()->setPosition({straight.x, static_cast<float>(straight.y + lift)});
}
