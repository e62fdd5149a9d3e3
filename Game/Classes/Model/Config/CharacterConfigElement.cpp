/*
 * Fills a character from its node of the character table and tells the base class which keys to
 * look for. `initialize` runs the base class's part first and then reads the fields that have one
 * value for the whole character. Values that vary by level, attack timings and effects are
 * described by three key tables, which the overrides at the end return.
 */
#include "Model/Config/CharacterConfigElement.h"

#include "KroFramework/Core/MemPool.h"
#include "KroFramework/Utilities/ValueConversions.h"
#include "Model/Config/TableTools.h"

namespace kro::Game::Model {

namespace {

// Ten units of speed cover this many points a second.
constexpr double kPointsPerTenSpeed = 41;

// The town hall is spelt without the blank that it has in "buildings.json".
const std::map<std::string, BuildingClass> kPreferableClasses{
    {"Defense", BuildingClass::Defense},
    {"Resource", BuildingClass::Resource},
    {"TownHall", BuildingClass::TownHall},
    {"Wall", BuildingClass::Wall},
};

}  // namespace

CharacterMovementOffset::CharacterMovementOffset(const FptNode& node)
    : _amount(static_cast<float>(node.get("MovementOffsetAmount", 0))),
      _speed(static_cast<float>(node.get("MovementOffsetSpeed", 0))) {}

void CharacterConfigElement::initialize(const FptNode& node) {
    ObjectConfigElement::initialize(node);
    readTrainingTime(node);
    readTargetType(node);
    _icon = node.get("BigPicture", "");
    _housingSpace = node.get("HousingSpace", 0);
    _isJumper = node.get("IsJumper", false);
    // Created even when the node has no offset keys, in which case both numbers are 0. After
    // `initialize` the pointer is therefore set for each character.
    _movementOffset = makePooled<CharacterMovementOffset>(node);
    _tombStone = node.get("TombStone", "");
    // The match is by exact text, so only the four spellings in the map select a class.
    _preferedTargetBuildingClass = valueOrNothing(kPreferableClasses, node.get("PreferedTargetBuildingClass", ""));
    _isFlying = node.get("IsFlying", false);
    _selfAsAoeCenter = node.get("SelfAsAoeCenter", false);
    _upgradeResource = translateResource(node.get("UpgradeResource", ""));
    // This field is inherited. It is set after the base class has run, so nothing read there can
    // replace the training resource.
    _buildResource = translateResource(node.get("TrainingResource", ""));
    _barrackLevel = node.get("BarrackLevel", 0);
    _preferedTargetDamageMod = node.get("PreferedTargetDamageMod", 0);
    _dieDamageDelay = node.get("DieDamageDelay", 0);
    // The order matters: the raw table value is converted first, and the speed conversion works on
    // that result. `realSpeed` starts from the figure stored here.
    _speed = static_cast<float>(Utilities::zunValueConvSpeed(Utilities::zunJsonDataConvValue(node.get("Speed", 0))));
    _trainingTime = node.get("TrainingTime", 0);
    _attackAnimationNum = node.get("AttackAnimationNum", 1);
}

float CharacterConfigElement::realSpeed() const {
    // A speed of 20 gives 20 * 41 / 10 = 82 points a second.
    return static_cast<float>(_speed * kPointsPerTenSpeed / 10);
}

std::span<const LevelDataKey> CharacterConfigElement::levelSpecialDataTranslateTable() const {
    using enum LevelValueKind;
    using enum LevelSpecifiedDataType;
    // Static because the returned span only points at the rows, which must outlive the call. The
    // key and the type may differ in name: "Animation" is stored as `ExportName`.
    static constexpr LevelDataKey kRows[]{
        {Int, "UnitOfType", UnitOfType},
        {Int, "LaboratoryLevel", LaboratoryLevel},
        {Int, "Hitpoints", Hitpoints},
        {Int, "TrainingCost", TrainingCost},
        {Hours, "UpgradeTimeH", UpgradeTimeH},
        {Int, "UpgradeCost", UpgradeCost},
        {Int, "Damage", Damage},
        {Int, "DamageRadius", DamageRadius},
        {Text, "Animation", ExportName},
        {Text, "IconExportName", IconExportName},
        {Text, "Projectile", Projectile},
    };
    return kRows;
}

const AttackDetial::Keys& CharacterConfigElement::attackDetialTranslateTable() const {
    using enum AttackDetial::AttackType;
    // Static because the caller receives a reference.
    static const AttackDetial::Keys kKeys{
        {AttackRange, "AttackRange"},
        {LoopTime, "LoopTime"},
        {WaitForAttackTime, "WaitForAttackTime"},
        {HurtTime, "HurtTime"},
    };
    return kKeys;
}

const ObjectConfigElement::EffectKeys& CharacterConfigElement::effectTranslateTable() const {
    static const EffectKeys kKeys{
        {"HitEffect", EffectType::Hit},
        {"AttackEffect", EffectType::Attack},
        {"DeployEffect", EffectType::Deploy},
        {"DieEffect", EffectType::Die},
    };
    return kKeys;
}

}  // namespace kro::Game::Model
