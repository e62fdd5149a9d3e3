#pragma once

#include <string>

#include "Model/Config/ServerTypes.h"

namespace kro::Game::Model::Data {

/// Queries over `ConfigTables::currentTables()`, by name and level index. It has no state: derive from it to call them
/// unqualified. Inside a derived class the types are then spelt `Model::BuildingStatus` and `Data::BuildingStatus`.
///
/// A query with an output says whether the value exists, and writes it only then. The others give 0 for an unknown
/// name.
class CDataConfig {
public:
    using Name = const std::string&;

    static const std::string& GetBuildingType(int id) { return gGetBuildingType(id); }
    static int GetBuildingType(Name name) { return gGetBuildingType(name); }
    static const std::string& GetObstacleType(int id) { return gGetObstacleType(id); }
    static int GetObstacleType(Name name) { return gGetObstacleType(name); }
    static const std::string& GetTroopName(int serverId) { return gGetTroopName(serverId); }
    static int GetTroopTypeID(Name name) { return gGetTroopTypeID(name); }
    static CharacterType GetTroopType(Name name) { return gGetTroopType(name); }
    static CharacterType GetTroopType(int serverId) { return gGetTroopType(serverId); }
    static int GetTroopType(CharacterType type) { return gGetTroopType(type); }
    static Data::BuildingStatus GetClientBuildingStatus(int status) { return gGetClientBuildingStatus(status); }
    static Model::BuildingStatus BuildingStatus(Data::BuildingStatus status) { return gBuildingStatus(status); }
    static Data::BuildingStatus BuildingStatus(Model::BuildingStatus status) { return gBuildingStatus(status); }
    static int GetServerResourceType(Model::ResourceType type) { return gGetServerResourceType(type); }
    static int GetServerResourceType(Data::ResourceType type) { return gGetServerResourceType(type); }
    static Data::ResourceType ToResourceType(Model::ResourceType type);
    static Model::ResourceType ToResourceType(Data::ResourceType type);

    /// What a producer or a storage deals in.
    static Model::ResourceType ResourceTypeFromTypeID(int buildingTypeId);
    static bool IsResourceCollector(int buildingTypeId);
    static bool IsResourceStorage(int buildingTypeId);
    static bool IsStorage(int buildingTypeId) { return IsResourceStorage(buildingTypeId); }
    static bool IsWorkerBuilding(int buildingTypeId) { return buildingTypeId == BuildingTypeId::WorkerBuilding; }
    static bool IsTroophousing(int buildingTypeId) { return buildingTypeId == BuildingTypeId::TroopHousing; }
    static bool IsTrap(int buildingTypeId);
    static bool NeedWorker(Name name) { return !IsWorkerBuilding(GetBuildingType(name)); }

    /// The build cost.
    static bool Building_BuildResource(Name name, int level, int& out);
    /// A known building without a time takes 0 seconds.
    static bool Building_BuildTime(Name name, int level, int& out);
    static bool Building_TownHallLevel(Name name, int level, int& out);
    static bool Building_ResourcePerHour(Name name, int level, int& out);
    static bool Building_BoostCost(Name name, int level, int& out);
    static bool Building_ResourceMax(Name name, int level, int& out);
    static bool Building_MaxStoredGold(Name name, int level, int& out);
    static bool Building_MaxStoredElixir(Name name, int level, int& out);
    static bool Building_MaxStoredDarkElixir(Name name, int level, int& out);
    static bool Building_UnitProduction(Name name, int level, int& out);
    static bool Building_ResourceIconLimit(Name name, int level, int& out);
    static bool Building_HousingSpace(Name name, int level, int& out);
    static bool Building_RegenTime(Name name, int level, int& out);
    /// The cost of a full load.
    static bool Building_AmmoResource(Name name, int level, int& out);
    static bool Trap_RearmCost(Name name, int level, int& out);
    static bool Building_BuildResourceType(Name name, Model::ResourceType& out);
    static bool Building_AmmoResourceType(Name name, Model::ResourceType& out);
    static BuildingClass Building_Class(Name name);
    static Model::ResourceType Building_ProducesResource(Name name);
    static int Building_AmmoCount(Name name);

    static bool Character_UpgradeCost(Name name, int level, int& out);
    static bool Character_UpgradeTime(Name name, int level, int& out);
    static bool Character_TrainingCost(Name name, int level, int& out);
    static bool Character_TrainingTime(Name name, int level, int& out);
    static bool Character_LaboratoryLevel(Name name, int level, int& out);
    /// -1 for an unknown name.
    static int Character_BarrackLevel(Name name);
    static int Character_HousingSpace(Name name);
    static int Character_TrainingTime(Name name);
    static Model::ResourceType Character_TrainingResource(Name name);
    static Model::ResourceType Character_UpgradeResource(Name name);

    static bool Spells_TrainingCost(Name name, int level, int& out);
    static bool Spells_UpgradeCost(Name name, int level, int& out);
    static bool Spells_UpgradeTime(Name name, int level, int& out);
    static int Spells_TrainingTime(Name name);
    static int Spells_HousingSpace(Name name);
    static Model::ResourceType Spells_TrainingResource(Name name);
    static Model::ResourceType Spells_UpgradeResource(Name name);

    static int Obstacle_ClearTimeSeconds(Name name);
    static int Obstacle_ClearCost(Name name);
    static Model::ResourceType Obstacle_ClearResource(Name name);

    /// The refunded share of a cost, from 0 to 1.
    static float GC_SpellCancelMultiplier();
    static float GC_BuildCancelMultiplier();
    static float GC_TrainCancelMultiplier();
    static float GC_HeroUpgradeCancelMultiplier();

    /// In seconds.
    static int GC_ResourceProductionBoostDuration();
    static int GC_BarracksBoostDuration();
    static int GC_SpellFactoryBoostDuration();

    static float GC_ResourceProductionBoostMultiplier();
    static float GC_BarracksBoostMultiplier();
    static float GC_SpellFactoryBoostMultiplier();

    static int GC_TimeToPrice(int seconds);
    static int GC_ResourceToPrice(int amount);
    static int GC_DarkResourceToPrice(int amount);

    static int TownhallLevelData(int level, const std::string& key);
    static int EPC_levelExpPointsBuildings(Name name, int level);
};

}  // namespace kro::Game::Model::Data
