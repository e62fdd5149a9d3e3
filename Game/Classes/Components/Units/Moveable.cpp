/*
 * Runs one straight move as an action and reports its start and end by message. Arrival leads to
 * `finish`, which calls the completion; `onStop` ends the move early and drops it.
 */
#include "Components/Units/Moveable.h"

#include "Engine/Base/Log.h"

namespace kro::Game::Components {
namespace {

const Utilities::Creatable<Moveable> kCreatable{"moveable"};

}  // namespace

void Moveable::onAttach() {
    registerMessageHandler(REQUEST_MOVEABLE_STOP_MOVING, &Moveable::onStop);
    registerMessageHandler(REQUEST_MOVEABLE_SET_DESTINATION, &Moveable::onSetDestination);
    registerProperty(ENTITY_PROPERTY_SPEED_MUTI, &Moveable::speedMuti, &Moveable::setSpeedMuti);
}

void Moveable::onSetDestination(const Core::Message& message) {
    const float speed = message.get(PARAMETER_SPEED);
    // Written this way round, the test also turns away a NaN speed; zero would divide by zero
    // below.
    if (!(speed > 0) || !message.hasParameter(PARAMETER_POSITION))
        return;
    entity()->stopAction(_move);
    if (message.hasParameter(PARAMETER_COMPLETION))
        _completion = message.get(PARAMETER_COMPLETION);

    const engine::Point destination = message.get(PARAMETER_POSITION);
    const float seconds = engine::distance(destination, entity()->getPosition()) / speed;
    // The wrapper starts at factor 1 and lets `setSpeedMuti` change the pace midway. A factor from
    // an earlier move isn't carried over.
    _move =
        engine::speed(engine::sequence(engine::moveTo(seconds, destination), engine::call([this] { finish(); })), 1);

    // Goes before the next message, on which `Character` picks its walking animation by direction.
    sendMessage(REQUEST_ENTITY_CALC_DIRECTION, {{PARAMETER_POSITION, destination}});
    sendMessage(NOTIFICATION_MOVEABLE_WILL_MOVE_TO_POSITION, {{PARAMETER_POSITION, destination}});
    entity()->runAction(_move);
}

void Moveable::finish() {
    // Keeps the entity alive while the handlers and the completion run, as they might release it.
    const auto held = sharedEntity();
    if (!held)
        return;
    sendMessage(NOTIFICATION_MOVEABLE_FINISHED);
    _move = nullptr;
    // A completion that starts the next move at once loses that move's completion; callers wait a frame.
    if (const auto completion = _completion)
        completion();
    _completion = nullptr;
}

void Moveable::onStop() {
    if (!_move)
        return;
    engine::log::debug("stop move");
    // A stopped move hasn't arrived, so its completion must not run.
    _completion = nullptr;
    entity()->stopAction(_move);
    _move = nullptr;
    sendMessage(NOTIFICATION_MOVEABLE_FINISHED);
    setEntityProperty(ENTITY_PROPERTY_MOVING, false);
}

void Moveable::setSpeedMuti(float percent) {
    // 50 becomes a factor of 1.5 and -30 one of 0.7.
    _speedFactor = 1 + percent / 100;
    if (_move)
        _move->setSpeed(_speedFactor);
}

}  // namespace kro::Game::Components
