/*
 * Answers questions about buildings, characters, spells, obstacles and global settings by looking
 * them up in the current configuration tables, and keeps no copy of them. Values that depend on a
 * level mostly go through `read`, which reports success and writes to `out`; values fixed for an
 * element go through `field`, which gives a fallback for an unknown name. The global settings are
 * converted on the way out, from percent to a share or from minutes to seconds.
 */
#include "Model/Config/CDataConfig.h"

#include "Model/Config/Arithmetic.h"
#include "Model/Config/ConfigTables.h"

namespace kro::Game::Model::Data {

namespace {

using Level = LevelSpecifiedDataType;

// Asked for anew on each call, so a lookup follows whichever tables are current at that moment.
const ConfigTables& tables() {
    return ConfigTables::currentTables();
}

const GlobalsConfig& globals() {
    return tables().globals();
}

// The pointer is borrowed from the tables, so use it within the call and don't store it. `read`
// and `field` take null to mean that the name is unknown.
const BuildingConfigElement* building(const std::string& name) {
    return tables().buildingConfigOfName(name).get();
}

const CharacterConfigElement* character(const std::string& name) {
    return tables().characterConfigOfName(name).get();
}

const SpellsConfigElement* spell(const std::string& name) {
    return tables().spellsConfigOfName(name).get();
}

const ObstacleConfigElement* obstacle(const std::string& name) {
    return tables().obstacleConfigOfName(name).get();
}

// Gives false and leaves `out` untouched when the element is null or has no value for the level,
// so a default set by the caller survives. The test for a value goes through the virtual
// `levelSpecifiedData`, so a dynamic boost cost counts as present.
bool read(const ObjectConfigElement* element, Level key, int level, int& out) {
    if (!element || element->levelSpecifiedData(key, level).empty())
        return false;
    out = element->levelInt(key, level);
    return true;
}

// `Owner` is deduced apart from `Element` because an inherited getter, such as `buildResource`,
// has the base class in its pointer type. Without a given fallback, a null element yields a zero
// number or the enum's zero value.
template <class Element, class Owner, class T>
T field(const Element* element, T (Owner::*getter)() const, T fallback = {}) {
    return element ? (element->*getter)() : fallback;
}

float share(int percent) {
    // Dividing by 100.0 keeps the fraction: 50 gives 0.5, where integer division would give 0.
    return static_cast<float>(percent / 100.0);
}

int inSeconds(int minutes) {
    // Stops at the largest `int`: 36,000,000 minutes would be 2,160,000,000 seconds, which is
    // above 2,147,483,647.
    return saturatingMul(minutes, 60);
}

}  // namespace

// The client and the model types are matched through the server type, so a conversion in either
// direction takes two steps.
Data::ResourceType CDataConfig::ToResourceType(Model::ResourceType type) {
    return gGetClientResourceType(gGetServerResourceType(type));
}

Model::ResourceType CDataConfig::ToResourceType(Data::ResourceType type) {
    return gGetModelResourceType(gGetServerResourceType(type));
}

// The collector and the storage of a resource share a result. Ids of other buildings give None, so
// callers can pass whatever id they have.
Model::ResourceType CDataConfig::ResourceTypeFromTypeID(int buildingTypeId) {
    switch (buildingTypeId) {
        case BuildingTypeId::GoldMine:
        case BuildingTypeId::GoldStorage: return Model::ResourceType::Gold;
        case BuildingTypeId::ElixirPump:
        case BuildingTypeId::ElixirStorage: return Model::ResourceType::Elixir;
        case BuildingTypeId::DarkElixirPump:
        case BuildingTypeId::DarkElixirStorage: return Model::ResourceType::DarkElixir;
        default: return Model::ResourceType::None;
    }
}

bool CDataConfig::IsResourceCollector(int buildingTypeId) {
    using namespace BuildingTypeId;
    return buildingTypeId == GoldMine || buildingTypeId == ElixirPump || buildingTypeId == DarkElixirPump;
}

bool CDataConfig::IsResourceStorage(int buildingTypeId) {
    using namespace BuildingTypeId;
    return buildingTypeId == GoldStorage || buildingTypeId == ElixirStorage || buildingTypeId == DarkElixirStorage;
}

// Relies on the trap ids being one unbroken run from Mine to MegaAirTrap, both included. A trap id
// outside that run would not count as a trap, and another building's id inside it would.
bool CDataConfig::IsTrap(int buildingTypeId) {
    return buildingTypeId >= BuildingTypeId::Mine && buildingTypeId <= BuildingTypeId::MegaAirTrap;
}

// Unlike `read`, this does not check that the level has a value: a known name is enough for true,
// and `out` then takes whatever `levelInt` gives.
bool CDataConfig::Building_BuildTime(const std::string& name, int level, int& out) {
    const auto* element = building(name);
    if (element)
        out = element->levelInt(Level::BuildTime, level);
    return element != nullptr;
}

bool CDataConfig::Building_BuildResourceType(const std::string& name, Model::ResourceType& out) {
    // `out` serves as its own fallback, so an unknown name leaves it unchanged. The second lookup
    // only tells whether the name exists.
    out = field(building(name), &BuildingConfigElement::buildResource, out);
    return building(name) != nullptr;
}

bool CDataConfig::Building_AmmoResourceType(const std::string& name, Model::ResourceType& out) {
    out = field(building(name), &BuildingConfigElement::ammoResource, out);
    return building(name) != nullptr;
}

// The amount to pay, from BuildCost; the kind of resource comes from `Building_BuildResourceType`.
bool CDataConfig::Building_BuildResource(const std::string& name, int level, int& out) {
    return read(building(name), Level::BuildCost, level, out);
}

bool CDataConfig::Building_TownHallLevel(const std::string& name, int level, int& out) {
    return read(building(name), Level::TownHallLevel, level, out);
}

bool CDataConfig::Building_ResourcePerHour(const std::string& name, int level, int& out) {
    return read(building(name), Level::ResourcePerHour, level, out);
}

bool CDataConfig::Building_BoostCost(const std::string& name, int level, int& out) {
    // The building's override is consulted here, so a listed building can have a boost cost even
    // if its table gives none.
    return read(building(name), Level::BoostCost, level, out);
}

bool CDataConfig::Building_ResourceMax(const std::string& name, int level, int& out) {
    return read(building(name), Level::ResourceMax, level, out);
}

bool CDataConfig::Building_MaxStoredGold(const std::string& name, int level, int& out) {
    return read(building(name), Level::MaxStoredGold, level, out);
}

bool CDataConfig::Building_MaxStoredElixir(const std::string& name, int level, int& out) {
    return read(building(name), Level::MaxStoredElixir, level, out);
}

bool CDataConfig::Building_MaxStoredDarkElixir(const std::string& name, int level, int& out) {
    return read(building(name), Level::MaxStoredDarkElixir, level, out);
}

bool CDataConfig::Building_UnitProduction(const std::string& name, int level, int& out) {
    return read(building(name), Level::UnitProduction, level, out);
}

bool CDataConfig::Building_ResourceIconLimit(const std::string& name, int level, int& out) {
    return read(building(name), Level::ResourceIconLimit, level, out);
}

bool CDataConfig::Building_HousingSpace(const std::string& name, int level, int& out) {
    return read(building(name), Level::HousingSpace, level, out);
}

bool CDataConfig::Building_RegenTime(const std::string& name, int level, int& out) {
    // The table holds this time as a float, but callers receive it as an `int`.
    return read(building(name), Level::RegenTime, level, out);
}

// The ammunition cost for a level. Its kind of resource comes from `Building_AmmoResourceType`,
// and the ammunition count from `Building_AmmoCount`.
bool CDataConfig::Building_AmmoResource(const std::string& name, int level, int& out) {
    return read(building(name), Level::AmmoCost, level, out);
}

// Traps are found through the building lookup, and `TrapConfigElement` is the class whose rows
// name RearmCost.
bool CDataConfig::Trap_RearmCost(const std::string& name, int level, int& out) {
    return read(building(name), Level::RearmCost, level, out);
}

BuildingClass CDataConfig::Building_Class(const std::string& name) {
    return field(building(name), &BuildingConfigElement::buildingClass);
}

Model::ResourceType CDataConfig::Building_ProducesResource(const std::string& name) {
    return field(building(name), &BuildingConfigElement::producesResource);
}

// An unknown name gives 0, which looks the same as a building without ammunition.
int CDataConfig::Building_AmmoCount(const std::string& name) {
    return field(building(name), &BuildingConfigElement::ammoCount);
}

bool CDataConfig::Character_UpgradeCost(const std::string& name, int level, int& out) {
    return read(character(name), Level::UpgradeCost, level, out);
}

bool CDataConfig::Character_UpgradeTime(const std::string& name, int level, int& out) {
    // Passed on as stored under UpgradeTimeH, with no conversion of units here.
    return read(character(name), Level::UpgradeTimeH, level, out);
}

bool CDataConfig::Character_TrainingCost(const std::string& name, int level, int& out) {
    return read(character(name), Level::TrainingCost, level, out);
}

// The time for a given level, with a report of success. The overload without a level reads one
// fixed value and gives 0 for an unknown name.
bool CDataConfig::Character_TrainingTime(const std::string& name, int level, int& out) {
    return read(character(name), Level::BuildTime, level, out);
}

bool CDataConfig::Character_LaboratoryLevel(const std::string& name, int level, int& out) {
    return read(character(name), Level::LaboratoryLevel, level, out);
}

int CDataConfig::Character_BarrackLevel(const std::string& name) {
    // The fallback of -1 keeps an unknown name apart from a real level of 0.
    return field(character(name), &CharacterConfigElement::barrackLevel, -1);
}

int CDataConfig::Character_HousingSpace(const std::string& name) {
    return field(character(name), &CharacterConfigElement::housingSpace);
}

int CDataConfig::Character_TrainingTime(const std::string& name) {
    return field(character(name), &CharacterConfigElement::trainingTime);
}

Model::ResourceType CDataConfig::Character_TrainingResource(const std::string& name) {
    return field(character(name), &CharacterConfigElement::trainingResource);
}

Model::ResourceType CDataConfig::Character_UpgradeResource(const std::string& name) {
    return field(character(name), &CharacterConfigElement::upgradeResource);
}

bool CDataConfig::Spells_TrainingCost(const std::string& name, int level, int& out) {
    return read(spell(name), Level::TrainingCost, level, out);
}

bool CDataConfig::Spells_UpgradeCost(const std::string& name, int level, int& out) {
    return read(spell(name), Level::UpgradeCost, level, out);
}

bool CDataConfig::Spells_UpgradeTime(const std::string& name, int level, int& out) {
    // As for characters, the value is handed over in the unit it is stored in.
    return read(spell(name), Level::UpgradeTimeH, level, out);
}

int CDataConfig::Spells_TrainingTime(const std::string& name) {
    return field(spell(name), &SpellsConfigElement::trainingTime);
}

int CDataConfig::Spells_HousingSpace(const std::string& name) {
    return field(spell(name), &SpellsConfigElement::housingSpace);
}

Model::ResourceType CDataConfig::Spells_TrainingResource(const std::string& name) {
    return field(spell(name), &SpellsConfigElement::trainingResource);
}

Model::ResourceType CDataConfig::Spells_UpgradeResource(const std::string& name) {
    return field(spell(name), &SpellsConfigElement::upgradeResource);
}

// A result of 0 can mean an unknown name as well as an obstacle that takes no time, and the same
// goes for the cost below.
int CDataConfig::Obstacle_ClearTimeSeconds(const std::string& name) {
    return field(obstacle(name), &ObstacleConfigElement::clearTimeSeconds);
}

int CDataConfig::Obstacle_ClearCost(const std::string& name) {
    return field(obstacle(name), &ObstacleConfigElement::clearCost);
}

Model::ResourceType CDataConfig::Obstacle_ClearResource(const std::string& name) {
    return field(obstacle(name), &ObstacleConfigElement::clearResource);
}

// The cancel multipliers are configured in percent and returned as a share, so 50 comes out as
// 0.5.
float CDataConfig::GC_SpellCancelMultiplier() {
    return share(globals().SpellCancelMultiplier());
}

float CDataConfig::GC_BuildCancelMultiplier() {
    return share(globals().BuildCancelMultiplier());
}

float CDataConfig::GC_TrainCancelMultiplier() {
    return share(globals().TrainCancelMultiplier());
}

float CDataConfig::GC_HeroUpgradeCancelMultiplier() {
    return share(globals().HeroUpgradeCancelMultiplier());
}

// The boost lengths are configured in minutes and returned in seconds, held at the largest `int`
// if they would overflow.
int CDataConfig::GC_ResourceProductionBoostDuration() {
    return inSeconds(globals().ResourceProductionBoostMins());
}

int CDataConfig::GC_BarracksBoostDuration() {
    return inSeconds(globals().BarracksBoostMins());
}

int CDataConfig::GC_SpellFactoryBoostDuration() {
    return inSeconds(globals().SpellFactoryBoostMins());
}

// The boost multipliers are only narrowed to float. They are not percentages, so they must not go
// through `share`.
float CDataConfig::GC_ResourceProductionBoostMultiplier() {
    return static_cast<float>(globals().ResourceProductionBoostMultiplier());
}

float CDataConfig::GC_BarracksBoostMultiplier() {
    return static_cast<float>(globals().BarracksBoostMultiplier());
}

float CDataConfig::GC_SpellFactoryBoostMultiplier() {
    return static_cast<float>(globals().SpellFactoryBoostMultiplier());
}

// The three price functions are called on the `GlobalsConfig` class itself, not on the object that
// `globals` returns.
int CDataConfig::GC_TimeToPrice(int seconds) {
    return GlobalsConfig::TimeToPrice(seconds);
}

int CDataConfig::GC_ResourceToPrice(int amount) {
    return GlobalsConfig::ResourceToPrice(amount);
}

int CDataConfig::GC_DarkResourceToPrice(int amount) {
    return GlobalsConfig::DarkResourceToPrice(amount);
}

// `key` is passed through as text, so a caller must spell it as the town hall table does.
int CDataConfig::TownhallLevelData(int level, const std::string& key) {
    return tables().townhallLevels().townhallData(level, key);
}

int CDataConfig::EPC_levelExpPointsBuildings(const std::string& name, int level) {
    return tables().expPoints().levelExpPointsBuildings(name, level);
}

}  // namespace kro::Game::Model::Data
