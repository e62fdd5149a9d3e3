/*
 * Each update places the target at its starting position plus a fresh random offset, so offsets
 * never accumulate and stopping can restore the exact start.
 */
#include "KroFramework/Actions/CCShake.h"

#include "Engine/Nodes/Node.h"
#include "KroFramework/Utilities/RandomRange.h"

namespace kro::Utilities {

void CCShake::onStart() {
    _start = getTarget()->getPosition();
}

void CCShake::update(float /*t*/) {
    const engine::Point offset{fgRangeRand(-_strength.x, _strength.x), fgRangeRand(-_strength.y, _strength.y)};
    getTarget()->setPosition(_start + offset);
}

void CCShake::onStop() {
    getTarget()->setPosition(_start);
}

}  // namespace kro::Utilities
