#include "Engine/Actions/Action.h"

#include <algorithm>

#include "Engine/Nodes/Node.h"

namespace engine {
namespace {

// Frame times are rounded, so three frames of 1/30 s may fall a hair short of 0.1 s. What is forgiven here is owed by
// the next action.
constexpr double kTimeTolerance = 1e-5;

}  // namespace

void Action::start(Node& target) {
    stop();
    ++_run;
    _target = &target;
    _elapsed = 0;
    onStart();
}

bool Action::step(double& time) {
    if (!_target)
        return true;
    const unsigned run = _run;
    if (!onStep(time) || _run != run)
        return false;
    stop();
    return true;
}

void Action::stop() {
    if (!_target)
        return;
    ++_run;
    if (std::exchange(_runByNode, false))
        std::erase(_target->_actions, this);
    for (const auto& part : parts())
        part->stop();
    onStop();
    _target = nullptr;
}

void Action::abandon() {
    ++_run;
    _runByNode = false;
    _target = nullptr;
    for (const auto& part : parts())
        part->abandon();
}

bool InstantAction::onStep(double&) {
    perform(*getTarget());
    return true;
}

bool IntervalAction::onStep(double& time) {
    _elapsed += time;
    const bool done = _duration == 0 || _elapsed + kTimeTolerance >= _duration;
    time = done ? _elapsed - _duration : 0;
    update(done ? 1 : static_cast<float>(std::max(_elapsed, 0.0) / _duration));
    return done;
}

}  // namespace engine
