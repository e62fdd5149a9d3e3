#pragma once

#include <map>
#include <string>

#include "Engine/Base/Geometry.h"

namespace kro {
class FptNode;
}

namespace kro::Game::Model {

/// The reach and the timing of an attack. The map is seen at a slant, so a range is an ellipse in layer points.
class AttackDetial {
public:
    enum class AttackType { AttackRange, LoopTime, WaitForAttackTime, HurtTime, MinAttackRange };
    using Keys = std::map<AttackType, std::string>;

    AttackDetial() = default;

    /// Reads the values that `keys` names; the others are 0.
    AttackDetial(const FptNode& node, const Keys& keys);

    /// In tiles.
    float realAttackRange() const { return _range; }
    float realMinAttackRange() const { return _minRange; }

    /// In seconds.
    float loopTime() const { return _loopMilliseconds / 1000; }
    float hurtTime() const { return _hurtMilliseconds / 1000; }
    float waitForTime() const { return _waitMilliseconds / 1000; }

    /// Whether the target is within the attack range and not inside the minimum range.
    bool isPosAvaliable(engine::Point attacker, engine::Point target) const;

    /// Whether the target is strictly within `radius` tiles of the centre.
    static bool isPosUnderAttack(engine::Point centre, engine::Point target, float radius);

    /// The squared distance in units of the range: below 1 inside it, 1 on its edge, infinite when the range is 0.
    float getTransformDis(engine::Point a, engine::Point b) const;
    float getMinTransformDis(engine::Point a, engine::Point b) const;

private:
    float _range = 0;
    float _minRange = 0;
    float _loopMilliseconds = 0;
    float _hurtMilliseconds = 0;
    float _waitMilliseconds = 0;
};

}  // namespace kro::Game::Model
