/*
 * Answers questions about buildings, troops, spells, obstacles and global settings through static
 * functions, so a caller needs no object. The short conversions forward to free functions, and
 * some building tests compare an id with a constant. The rest are declared here, and they depend
 * on a `ConfigTables` that exists and has been loaded. Callers go from a server id to a name
 * first, because the cost, time and capacity queries are keyed by name.
 */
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
    // The argument alone picks the direction here and in the obstacle pair: an id gives the name,
    // and a name gives the id.
    static const std::string& GetBuildingType(int id) { return gGetBuildingType(id); }
    static int GetBuildingType(const std::string& name) { return gGetBuildingType(name); }
    static const std::string& GetObstacleType(int id) { return gGetObstacleType(id); }
    static int GetObstacleType(const std::string& name) { return gGetObstacleType(name); }
    static const std::string& GetTroopName(int serverId) { return gGetTroopName(serverId); }
    static int GetTroopTypeID(const std::string& name) { return gGetTroopTypeID(name); }
    // Three overloads share this name. A name or a server id gives the `CharacterType`, while a
    // `CharacterType` gives a number, so a cast at the call site changes which question is asked.
    static CharacterType GetTroopType(const std::string& name) { return gGetTroopType(name); }
    static CharacterType GetTroopType(int serverId) { return gGetTroopType(serverId); }
    static int GetTroopType(CharacterType type) { return gGetTroopType(type); }
    static Data::BuildingStatus GetClientBuildingStatus(int status) { return gGetClientBuildingStatus(status); }
    // Within the class the function name hides the enumeration of the same name, which is why both
    // types are written with their namespace.
    static Model::BuildingStatus BuildingStatus(Data::BuildingStatus status) { return gBuildingStatus(status); }
    static Data::BuildingStatus BuildingStatus(Model::BuildingStatus status) { return gBuildingStatus(status); }
    static int GetServerResourceType(Model::ResourceType type) { return gGetServerResourceType(type); }
    static int GetServerResourceType(Data::ResourceType type) { return gGetServerResourceType(type); }
    // The two overloads are opposite directions between the model's and the data layer's
    // enumerations, so the argument's type decides the result's type.
    static Data::ResourceType ToResourceType(Model::ResourceType type);
    static Model::ResourceType ToResourceType(Data::ResourceType type);

    /// What a producer or a storage deals in.
    static Model::ResourceType ResourceTypeFromTypeID(int buildingTypeId);
    // The `Is...` tests take type ids. Someone who holds a name converts it with `GetBuildingType`
    // first, as `NeedWorker` does.
    static bool IsResourceCollector(int buildingTypeId);
    static bool IsResourceStorage(int buildingTypeId);
    // A second name for the same test, so a change to `IsResourceStorage` reaches the callers of
    // both.
    static bool IsStorage(int buildingTypeId) { return IsResourceStorage(buildingTypeId); }
    // A plain comparison with a constant, which gives its answer even before the tables are
    // loaded.
    static bool IsWorkerBuilding(int buildingTypeId) { return buildingTypeId == BuildingTypeId::WorkerBuilding; }
    static bool IsTroophousing(int buildingTypeId) { return buildingTypeId == BuildingTypeId::TroopHousing; }
    static bool IsTrap(int buildingTypeId);
    // Works by exclusion: each id other than the worker building's gives true. A true result is
    // therefore no proof that the name is known.
    static bool NeedWorker(const std::string& name) { return !IsWorkerBuilding(GetBuildingType(name)); }

    /// The build cost.
    static bool Building_BuildResource(const std::string& name, int level, int& out);
    /// A known building without a time takes 0 seconds.
    static bool Building_BuildTime(const std::string& name, int level, int& out);
    // On false `out` keeps its former value, so give it a default beforehand or test the result
    // before using it.
    static bool Building_TownHallLevel(const std::string& name, int level, int& out);
    static bool Building_ResourcePerHour(const std::string& name, int level, int& out);
    static bool Building_BoostCost(const std::string& name, int level, int& out);
    static bool Building_ResourceMax(const std::string& name, int level, int& out);
    static bool Building_MaxStoredGold(const std::string& name, int level, int& out);
    static bool Building_MaxStoredElixir(const std::string& name, int level, int& out);
    static bool Building_MaxStoredDarkElixir(const std::string& name, int level, int& out);
    static bool Building_UnitProduction(const std::string& name, int level, int& out);
    static bool Building_ResourceIconLimit(const std::string& name, int level, int& out);
    static bool Building_HousingSpace(const std::string& name, int level, int& out);
    static bool Building_RegenTime(const std::string& name, int level, int& out);
    /// The cost of a full load.
    static bool Building_AmmoResource(const std::string& name, int level, int& out);
    static bool Trap_RearmCost(const std::string& name, int level, int& out);
    // There is no level parameter, because one resource type holds for all levels of a building
    // while the amount varies.
    static bool Building_BuildResourceType(const std::string& name, Model::ResourceType& out);
    static bool Building_AmmoResourceType(const std::string& name, Model::ResourceType& out);
    static BuildingClass Building_Class(const std::string& name);
    static Model::ResourceType Building_ProducesResource(const std::string& name);
    // A result of 0 may also mean an unknown name, so it can't serve as a test for existence.
    static int Building_AmmoCount(const std::string& name);

    static bool Character_UpgradeCost(const std::string& name, int level, int& out);
    static bool Character_UpgradeTime(const std::string& name, int level, int& out);
    static bool Character_TrainingCost(const std::string& name, int level, int& out);
    static bool Character_TrainingTime(const std::string& name, int level, int& out);
    static bool Character_LaboratoryLevel(const std::string& name, int level, int& out);
    /// -1 for an unknown name.
    static int Character_BarrackLevel(const std::string& name);
    static int Character_HousingSpace(const std::string& name);
    // Unlike the overload with a level, this one returns the time itself. Used as a condition, it
    // tests for a time other than 0 and not for success.
    static int Character_TrainingTime(const std::string& name);
    static Model::ResourceType Character_TrainingResource(const std::string& name);
    static Model::ResourceType Character_UpgradeResource(const std::string& name);

    static bool Spells_TrainingCost(const std::string& name, int level, int& out);
    static bool Spells_UpgradeCost(const std::string& name, int level, int& out);
    static bool Spells_UpgradeTime(const std::string& name, int level, int& out);
    static int Spells_TrainingTime(const std::string& name);
    static int Spells_HousingSpace(const std::string& name);
    static Model::ResourceType Spells_TrainingResource(const std::string& name);
    static Model::ResourceType Spells_UpgradeResource(const std::string& name);

    static int Obstacle_ClearTimeSeconds(const std::string& name);
    static int Obstacle_ClearCost(const std::string& name);
    static Model::ResourceType Obstacle_ClearResource(const std::string& name);

    /// The refunded share of a cost, from 0 to 1.
    static float GC_SpellCancelMultiplier();
    // `GlobalsConfig` keeps these shares in percent, so 50 there corresponds to 0.5 here. Don't
    // mix the two scales in one calculation.
    static float GC_BuildCancelMultiplier();
    static float GC_TrainCancelMultiplier();
    static float GC_HeroUpgradeCancelMultiplier();

    /// In seconds.
    static int GC_ResourceProductionBoostDuration();
    // `GlobalsConfig` counts boosts in minutes: 120 there corresponds to 7200 here.
    static int GC_BarracksBoostDuration();
    static int GC_SpellFactoryBoostDuration();

    static float GC_ResourceProductionBoostMultiplier();
    static float GC_BarracksBoostMultiplier();
    static float GC_SpellFactoryBoostMultiplier();

    static int GC_TimeToPrice(int seconds);
    static int GC_ResourceToPrice(int amount);
    static int GC_DarkResourceToPrice(int amount);

    // The field is chosen by text at run time, so the compiler can't catch a misspelt key.
    static int TownhallLevelData(int level, const std::string& key);
    static int EPC_levelExpPointsBuildings(const std::string& name, int level);
};

}  // namespace kro::Game::Model::Data
