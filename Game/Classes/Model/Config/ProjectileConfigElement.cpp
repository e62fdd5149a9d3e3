/*
 * Reads the values that a projectile has once. Its three tables are empty, so the base reads only
 * its common fields.
 */
#include "Model/Config/ProjectileConfigElement.h"

#include "KroFramework/Utilities/ValueConversions.h"
#include "Model/Config/TableTools.h"

namespace kro::Game::Model {

void ProjectileConfigElement::initialize(const FptNode& node) {
    ObjectConfigElement::initialize(node);
    _particleEmitter = node.get("ParticleEmitter", "");
    _exportName = node.get("ExportName", "");
    _speed = node.get("Speed", 0);
    _startOffset = node.get("StartOffset", 0);
    _startHeight = node.get("StartHeight", 0);
    _widthX = node.get("widthX", 0);
    _upY = node.get("upY", 0);
    _middleY = node.get("middleY", 0);
    _downY = node.get("downY", 0);
}

int ProjectileConfigElement::flySpeed() const {
    constexpr int kPointsPerTenSpeed = 56;
    // The int result drops the fraction: a converted speed of 3 gives 56 * 3 / 10, so 16.
    return kPointsPerTenSpeed * Utilities::zunValueConvSpeed(Utilities::zunJsonDataConvValue(_speed)) / 10;
}

std::span<const LevelDataKey> ProjectileConfigElement::levelSpecialDataTranslateTable() const {
    // No rows means no level lists at all, so `maxLevel` is 0 and each level lookup finds nothing.
    return {};
}

const AttackDetial::Keys& ProjectileConfigElement::attackDetialTranslateTable() const {
    return nothing<AttackDetial::Keys>();
}

const ObjectConfigElement::EffectKeys& ProjectileConfigElement::effectTranslateTable() const {
    return nothing<EffectKeys>();
}

}  // namespace kro::Game::Model
