/*
 * Extends the common element with a spell's fixed training, timing and forge values, and counts
 * levels by its icons. The per-level values stay in the base and are read through its level
 * lookups.
 */
#pragma once

#include "Model/Config/ObjectConfigElement.h"

namespace kro::Game::Model {

/// An entry of "spells.json".
class SpellsConfigElement : public ObjectConfigElement {
public:
    void initialize(const FptNode& node) override;
    // The base counts `ExportName`, which a spell's table lacks, so it would always give 0. Five
    // icons give 4 here.
    int maxLevel() const override { return lastLevelOf(LevelSpecifiedDataType::SpellIconExportName); }

    ResourceType trainingResource() const { return _trainingResource; }
    ResourceType upgradeResource() const { return _upgradeResource; }
    /// In seconds.
    int trainingTime() const { return _trainingTime; }
    int deployTimeMS() const { return _deployTimeMS; }
    int hitTimeMS() const { return _hitTimeMS; }
    int chargingTimeMS() const { return _chargingTimeMS; }
    /// Counted from 1.
    int spellForgeLevel() const { return _spellForgeLevel; }
    const std::string& icon() const { return _icon; }
    // The same at every level; `levelInt` with `HousingSpace` gives 0 for a spell.
    int housingSpace() const { return _housingSpace; }
    const std::string& bigPicture() const { return _bigPicture; }
    bool randomRadiusAffectsOnlyGfx() const { return _randomRadiusAffectsOnlyGfx; }

protected:
    std::span<const LevelDataKey> levelSpecialDataTranslateTable() const override;
    const AttackDetial::Keys& attackDetialTranslateTable() const override;
    const EffectKeys& effectTranslateTable() const override;

private:
    ResourceType _trainingResource = ResourceType::None;
    ResourceType _upgradeResource = ResourceType::None;
    // The same key also sits in the level lists as the float `BuildTime`, which serves code that
    // treats all elements alike.
    int _trainingTime = 0;
    int _deployTimeMS = 0;
    int _hitTimeMS = 0;
    int _chargingTimeMS = 0;
    int _spellForgeLevel = 0;
    std::string _icon;
    int _housingSpace = 0;
    std::string _bigPicture;
    bool _randomRadiusAffectsOnlyGfx = false;
};

}  // namespace kro::Game::Model
