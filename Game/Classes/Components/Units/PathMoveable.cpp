/*
 * Walks an entity along a list of points, handing `Moveable` one segment at a time.
 * `performNextPath` schedules a segment whose completion calls it again with the next index, and
 * `arrive` ends the walk once the points run out. A stop is split in two: this component cancels a
 * segment still waiting, `Moveable` one already running.
 */
#include "Components/Units/PathMoveable.h"

#include <cmath>
#include <limits>

#include "Model/Config/CharacterConfigElement.h"

namespace kro::Game::Components {
namespace {

const Utilities::Creatable<PathMoveable> kCreatable{"pathMoveable"};

// The tolerance is so small that coordinates of 1 and above must match exactly.
bool isSamePlace(engine::Point a, engine::Point b) {
    constexpr float kEpsilon = std::numeric_limits<float>::epsilon();
    return std::abs(a.x - b.x) < kEpsilon && std::abs(a.y - b.y) < kEpsilon;
}

}  // namespace

void PathMoveable::onAttach() {
    registerMessageHandler(REQUEST_PATHMOVEABLE_START_PATH, &PathMoveable::onStartPath);
    registerMessageHandler(REQUEST_MOVEABLE_STOP_MOVING, &PathMoveable::onStop);
    registerMessageHandler(NOTIFICATION_BUILDING_RELOCATED, &PathMoveable::onBuildingRelocated);
    registerWritableProperty(ENTITY_PROPERTY_PATHID, &PathMoveable::_pathId);
    registerWritableProperty(ENTITY_PROPERTY_MOVING, &PathMoveable::_moving);
    registerWritableProperty(ENTITY_PROPERTY_PATH_CALCING, &PathMoveable::_pathCalcing);
}

void PathMoveable::onStartPath(const Core::Message& message) {
    // Goes first, so that the stop hits the old walk and not the state stored below.
    sendMessage(REQUEST_MOVEABLE_STOP_MOVING);
    if (!message.hasParameter(PARAMETER_PATH))
        return;
    if (message.hasParameter(PARAMETER_COMPLETION))
        _completion = message.get(PARAMETER_COMPLETION);
    if (message.hasParameter(PARAMETER_TARGET))
        _target = message.get(PARAMETER_TARGET);
    _path = message.get(PARAMETER_PATH);

    if (message.hasParameter(PARAMETER_SPEED))
        _speed = message.get(PARAMETER_SPEED);
    else if (const auto unit = characterConfig())
        _speed = unit->realSpeed();
    else
        return;
    _moving = true;
    performNextPath(0);
}

// A segment under way is for `Moveable` to stop.
void PathMoveable::onStop() {
    if (!_nextSegment)
        return;
    entity()->stopAction(_nextSegment);
    _nextSegment = nullptr;
    _moving = false;
}

void PathMoveable::performNextPath(std::size_t index) {
    if (index >= _path.size()) {
        arrive();
        return;
    }
    // A point where the unit already stands calls for a jump. On a path P, P, Q, reaching the
    // first P leads to a jump at the second and a walk to Q. The last point is exempt, which keeps
    // the raised index within the path.
    if (index + 1 < _path.size() && isSamePlace(entity()->getPosition(), _path[index])) {
        sendMessage(REQUEST_JUMPABLE_JUMP);
        ++index;
    }
    // The wait of a frame is needed: `Moveable::finish` clears its completion after calling it,
    // and would wipe out one set during that call. The point is copied, so clearing `_path`
    // meanwhile does no harm.
    _nextSegment = runAfter(0, [this, index, point = _path[index]] {
        // From here on `onStop` leaves the segment to `Moveable`.
        _nextSegment = nullptr;
        sendMessage(REQUEST_MOVEABLE_SET_DESTINATION,
                    {{PARAMETER_POSITION, point}, {PARAMETER_SPEED, _speed}, {PARAMETER_COMPLETION, [this, index] {
                                                                                  performNextPath(index + 1);
                                                                              }}});
    });
}

void PathMoveable::arrive() {
    _moving = false;
    // A completion that starts the next walk at once has it cut short; callers wait a frame.
    if (const auto completion = _completion)
        completion();
    _completion = nullptr;
    _path.clear();
}

void PathMoveable::onBuildingRelocated(const Core::Message& message) {
    const auto target = _target.lock();
    if (!target || target != message.get(PARAMETER_TARGET).lock())
        return;
    // The current segment is still walked to its end; the next index then lies past the empty
    // path, and `arrive` runs the completion.
    _path.clear();
    _target.reset();
}

}  // namespace kro::Game::Components
