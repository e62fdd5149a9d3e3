#pragma once

#include "Model/Config/ObjectConfigElement.h"

namespace kro::Game::Model {

/// An entry of "buildings.json".
class BuildingConfigElement : public ObjectConfigElement {
public:
    void initialize(const FptNode& node) override;

    /// The dynamic configuration can replace the boost cost.
    const boost::any& levelSpecifiedData(LevelSpecifiedDataType type, int level) const override;

    /// The model name, or the empty text. An index outside the list gives the last name.
    const std::string& animationOfStatus(BuildingStatus status, int index) const;

    int ammoCount() const { return _ammoCount; }
    ResourceType ammoResource() const { return _ammoResource; }
    bool pushBack() const { return _pushBack; }
    bool canNotSellLast() const { return _canNotSellLast; }
    BuildingClass buildingClass() const { return _buildingClass; }
    /// "BuildingW" and "BuildingH".
    engine::Size buildingSize() const { return _buildingSize; }
    /// "Width" and "Height".
    engine::Size sizeInMap() const { return _sizeInMap; }
    ResourceType producesResource() const { return _producesResource; }
    CharacterType PreferredTargetType() const { return _preferredTargetType; }
    const std::string& PreferredTarget() const { return _preferredTarget; }

protected:
    std::span<const LevelDataKey> levelSpecialDataTranslateTable() const override;
    const AttackDetial::Keys& attackDetialTranslateTable() const override;
    const EffectKeys& effectTranslateTable() const override;

private:
    void readBuildTimes(const FptNode& node);

    int _ammoCount = 0;
    ResourceType _ammoResource = ResourceType::None;
    bool _pushBack = false;
    bool _canNotSellLast = false;
    BuildingClass _buildingClass = BuildingClass::None;
    engine::Size _buildingSize;
    engine::Size _sizeInMap;
    ResourceType _producesResource = ResourceType::None;
    CharacterType _preferredTargetType = CharacterType::None;
    std::string _preferredTarget;
    std::map<BuildingStatus, std::vector<std::string>> _animations;
};

/// An entry of "traps.json". Its attack detail holds the trigger radius as the range, the duration as the loop time,
/// the hit delay as the wait time, and a thousandth of the hit count as the hurt time.
class TrapConfigElement : public BuildingConfigElement {
public:
    void initialize(const FptNode& node) override;

    int actionFrame() const { return _actionFrame; }

protected:
    std::span<const LevelDataKey> levelSpecialDataTranslateTable() const override;
    const AttackDetial::Keys& attackDetialTranslateTable() const override;
    const EffectKeys& effectTranslateTable() const override;

private:
    int _actionFrame = 1;
};

/// An entry of "obstacles.json".
class ObstacleConfigElement : public BuildingConfigElement {
public:
    void initialize(const FptNode& node) override;

    int clearTimeSeconds() const { return _clearTimeSeconds; }
    const std::string& exportName() const { return _exportName; }
    const std::string& exportNameBase() const { return _exportNameBase; }
    bool passable() const { return _passable; }
    int clearCost() const { return _clearCost; }
    int lootCount() const { return _lootCount; }
    ResourceType clearResource() const { return _clearResource; }
    ResourceType lootResource() const { return _lootResource; }

protected:
    std::span<const LevelDataKey> levelSpecialDataTranslateTable() const override;
    const AttackDetial::Keys& attackDetialTranslateTable() const override;
    const EffectKeys& effectTranslateTable() const override;

private:
    int _clearTimeSeconds = 0;
    std::string _exportName;
    std::string _exportNameBase;
    bool _passable = false;
    int _clearCost = 0;
    int _lootCount = 0;
    ResourceType _clearResource = ResourceType::None;
    ResourceType _lootResource = ResourceType::None;
};

}  // namespace kro::Game::Model
