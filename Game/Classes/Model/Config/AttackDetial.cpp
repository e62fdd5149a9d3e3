/*
 * Turns the raw attack values of a table entry into tile ranges and times, and tests points
 * against the ellipse that a range covers on the map. Both range tests rest on one squared measure
 * compared with 1, so no square root is needed.
 */
#include "Model/Config/AttackDetial.h"

#include <limits>

#include "KroFramework/Fptree/FptNode.h"
#include "KroFramework/Utilities/ValueConversions.h"
#include "Model/Config/Arithmetic.h"

namespace kro::Game::Model {

namespace {

// The half axes, in points, of a range of one tile.
constexpr double kTileReachX = 40.604;
constexpr double kTileReachY = 29.996;

float ellipseMeasure(engine::Point a, engine::Point b, float radius) {
    // A zero radius would divide by zero. Infinity puts all points outside, so a zero minimum
    // range excludes nothing and a zero attack range reaches nothing.
    if (radius == 0)
        return std::numeric_limits<float>::infinity();
    const auto reachX = static_cast<float>(radius * kTileReachX);
    const auto reachY = static_cast<float>(radius * kTileReachY);
    const engine::Point offset = a - b;
    // For a radius of 1, an offset of (20.302, 0) gives 0.25 and one of (40.604, 0) gives 1, the
    // edge.
    return offset.x * offset.x / (reachX * reachX) + offset.y * offset.y / (reachY * reachY);
}

float toTiles(float hundredths) {
    return Utilities::zunValueConvRangeFloat(Utilities::zunJsonDataConvValue(truncated(hundredths)));
}

}  // namespace

AttackDetial::AttackDetial(const FptNode& node, const Keys& keys) {
    const auto read = [&](AttackType type) {
        const auto key = keys.find(type);
        return key == keys.end() ? 0.0f : node.get(key->second, 0.0f);
    };
    _range = toTiles(read(AttackType::AttackRange));
    _minRange = toTiles(read(AttackType::MinAttackRange));
    _loopMilliseconds = read(AttackType::LoopTime);
    _hurtMilliseconds = read(AttackType::HurtTime);
    _waitMilliseconds = read(AttackType::WaitForAttackTime);
}

bool AttackDetial::isPosAvaliable(engine::Point attacker, engine::Point target) const {
    // Both edges count as attackable, unlike the strict test in `isPosUnderAttack`.
    return getMinTransformDis(attacker, target) >= 1 && getTransformDis(attacker, target) <= 1;
}

bool AttackDetial::isPosUnderAttack(engine::Point centre, engine::Point target, float radius) {
    return ellipseMeasure(centre, target, radius) < 1;
}

float AttackDetial::getTransformDis(engine::Point a, engine::Point b) const {
    return ellipseMeasure(a, b, _range);
}

float AttackDetial::getMinTransformDis(engine::Point a, engine::Point b) const {
    return ellipseMeasure(a, b, _minRange);
}

}  // namespace kro::Game::Model
