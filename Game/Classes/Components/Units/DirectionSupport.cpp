/*
 * Works out which way an entity faces when a message asks for it. The angle from a source point to
 * a target or position is stored first, then reduced to one of the drawn directions; both are
 * published as properties.
 */
#include "Components/Units/DirectionSupport.h"

#include "Components/Combat/CombatRules.h"
#include "Components/Units/Direction.h"
#include "Engine/Base/Log.h"

namespace kro::Game::Components {
namespace {

const Utilities::Creatable<DirectionSupport> kCreatable{"directionSupport"};

}  // namespace

void DirectionSupport::onAttach() {
    // The direction can also be written from outside, which leaves the angle as it was.
    registerWritableProperty(ENTITY_PROPERTY_CURRENT_DIRECTION, &DirectionSupport::_direction);
    registerProperty(ENTITY_PROPERTY_CURRENT_ANGLE, &DirectionSupport::_angle);
    registerMessageHandler(REQUEST_ENTITY_CALC_DIRECTION, &DirectionSupport::onCalcDirection);
}

void DirectionSupport::onCalcDirection(const Core::Message& message) {
    const bool hasTarget = message.hasParameter(PARAMETER_TARGET);
    // Equal answers mean that both were given or neither; exactly one is required.
    if (hasTarget == message.hasParameter(PARAMETER_POSITION)) {
        engine::log::error(hasTarget
                               ? "Cann't provide PARAMETER_TARGET and PARAMETER_POSITION parameter at the same time."
                               : "At least provide a parmeter with PARAMETER_TARGET or PARAMETER_POSITION.");
        return;
    }
    const auto target = message.get(PARAMETER_TARGET).lock();
    // A target that has died leaves the old facing in place.
    if (hasTarget && !target)
        return;

    const engine::Point to = target ? centerOf(*target) : message.get(PARAMETER_POSITION);
    const engine::Point from = message.hasParameter(PARAMETER_SOURCE_POSITION) ? message.get(PARAMETER_SOURCE_POSITION)
                                                                               : centerOf(containerOrSelf(*entity()));
    // An offset of (10, 10) gives π/4, which lies in the up and right sector.
    _angle = angleOf(to - from);
    _direction = directionOf(_angle);
}

}  // namespace kro::Game::Components
