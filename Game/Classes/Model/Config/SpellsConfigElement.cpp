/*
 * Reads a spell in two parts: the base fills the level lists and effects from the tables below,
 * then `initialize` adds the values that a spell has once. Costs, strengths and durations of the
 * effect vary by level, while training time, housing space and forge level do not.
 */
#include "Model/Config/SpellsConfigElement.h"

#include "Model/Config/TableTools.h"

namespace kro::Game::Model {

void SpellsConfigElement::initialize(const FptNode& node) {
    ObjectConfigElement::initialize(node);
    // The table below has no row for `BuildTime`, so this call is what fills it. `_trainingTime`
    // reads the same key as an int.
    readTrainingTime(node);
    _trainingResource = translateResource(node.get("TrainingResource", ""));
    _upgradeResource = translateResource(node.get("UpgradeResource", ""));
    _trainingTime = node.get("TrainingTime", 0);
    _deployTimeMS = node.get("DeployTimeMS", 0);
    _hitTimeMS = node.get("HitTimeMS", 0);
    _chargingTimeMS = node.get("ChargingTimeMS", 0);
    _spellForgeLevel = node.get("SpellForgeLevel", 0);
    _icon = node.get("IconSWF", "");
    _housingSpace = node.get("HousingSpace", 0);
    // Not a level value here, so `levelText` with `BigPicture` finds nothing for a spell.
    _bigPicture = node.get("BigPicture", "");
    _randomRadiusAffectsOnlyGfx = node.get("RandomRadiusAffectsOnlyGfx", false);
}

std::span<const LevelDataKey> SpellsConfigElement::levelSpecialDataTranslateTable() const {
    using enum LevelValueKind;
    using enum LevelSpecifiedDataType;
    // Static, because the returned span only points at the rows. "UpgradeTimeH" is turned into
    // seconds, so 24 is stored as 86400. "IconExportName" goes to the spell's own type, the list
    // that `maxLevel` counts.
    static constexpr LevelDataKey kRows[]{
        {Int, "BoostTimeMS", BoostTimeMS},
        {Int, "FreezeTimeMS", FreezeTimeMS},
        {Int, "NumberOfHits", NumberOfHits},
        {Int, "RandomRadius", RandomRadius},
        {Int, "Damage", Damage},
        {Int, "DamageBoostPercent", DamageBoostPercent},
        {Int, "TimeBetweenHitsMS", TimeBetweenHitsMS},
        {Int, "UpgradeCost", UpgradeCost},
        {Int, "Radius", Radius},
        {Int, "SpeedBoost", SpeedBoost},
        {Int, "SpeedBoost2", SpeedBoost2},
        {Hours, "UpgradeTimeH", UpgradeTimeH},
        {Int, "TrainingCost", TrainingCost},
        {Text, "IconExportName", SpellIconExportName},
        {Int, "LaboratoryLevel", LaboratoryLevel},
    };
    return kRows;
}

const AttackDetial::Keys& SpellsConfigElement::attackDetialTranslateTable() const {
    return nothing<AttackDetial::Keys>();
}

const ObjectConfigElement::EffectKeys& SpellsConfigElement::effectTranslateTable() const {
    // Each key has an effect of its own, so none can displace another in the base.
    static const EffectKeys kKeys{
        {"HitEffect", EffectType::Hit},           {"DeployEffect", EffectType::Deploy},
        {"DeployEffect2", EffectType::Deploy2},   {"PreDeployEffect", EffectType::PreDeploy},
        {"ChargingEffect", EffectType::Charging},
    };
    return kKeys;
}

}  // namespace kro::Game::Model
