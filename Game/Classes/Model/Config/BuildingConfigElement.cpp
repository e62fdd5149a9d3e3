/*
 * Fills building, trap and obstacle elements from their table nodes and answers lookups by level
 * and by status. Traps and obstacles first run the building's `initialize`, then add or adjust
 * their own values. Each class also overrides the translate tables, which pair the key names in a
 * node with level values, attack values and effects. Build times take a separate path, because
 * three keys with different units feed one list of seconds.
 */
#include "Model/Config/BuildingConfigElement.h"

#include "Around/DyncConfigNames.h"
#include "Model/Config/TableTools.h"

namespace kro::Game::Model {

namespace {

const std::map<std::string, BuildingClass> kClasses{
    {"Defense", BuildingClass::Defense}, {"Resource", BuildingClass::Resource},  {"Worker", BuildingClass::Worker},
    {"Army", BuildingClass::Army},       {"Town Hall", BuildingClass::TownHall}, {"Wall", BuildingClass::Wall},
    {"Trap", BuildingClass::Trap},       {"Obstacle", BuildingClass::Obstacle},
};

constexpr std::pair<BuildingStatus, const char*> kAnimationKeys[]{
    {BuildingStatus::Normal, "ExportName"},
    {BuildingStatus::Constructing, "ExportNameConstruction"},
    {BuildingStatus::Upgrading, "ExportNameBuildAnim"},
    {BuildingStatus::Destroyed, "ExportNameDamaged"},
    {BuildingStatus::UnableAttack, "ExportNameUnableAttack"},
};

// Seconds in one unit. The order of the rows is the order in which levels join the build time
// list, so swapping rows would give levels each other's times.
constexpr std::pair<const char*, float> kBuildTimeUnits[]{
    {"BuildTimeM", 60}, {"BuildTimeH", 3'600}, {"BuildTimeD", 86'400}};

// Boost costs that the dynamic configuration may replace, by the building's tid. Two tids can
// share one key, as the gold mine and the elixir pump do. A tid that is not listed keeps the cost
// from its table.
constexpr std::pair<std::string_view, Name> kBoostCostOfTid[]{
    {"TID_BUILDING_GOLD_MINE", Data::DYNC_CFG_RESOURCE_PRODUCT_BOOST_COST},
    {"TID_BUILDING_ELIXIR_PUMP", Data::DYNC_CFG_RESOURCE_PRODUCT_BOOST_COST},
    {"TID_BUILDING_BARRACK", Data::DYNC_CFG_BARRACKS_BOOST_COST},
    {"TID_BUILDING_SPELL_FORGE", Data::DYNC_CFG_SPELLFACTORY_BOOST_COST},
};

}  // namespace

void BuildingConfigElement::initialize(const FptNode& node) {
    ObjectConfigElement::initialize(node);
    _pushBack = node.get("PushBack", false);
    _canNotSellLast = node.get("CanNotSellLast", false);
    _ammoCount = node.get("AmmoCount", 0);
    _buildingClass = valueOrNothing(kClasses, node.get("BuildingClass", ""));
    _buildResource = translateResource(node.get("BuildResource", ""));
    _producesResource = translateResource(node.get("ProducesResource", ""));
    _ammoResource = translateResource(node.get("AmmoResource", ""));
    _preferredTarget = node.get("PreferredTarget", "");
    // Just the exact text "TORVA" selects a type. Other texts leave the type at None but can still
    // be read through `PreferredTarget`.
    _preferredTargetType = _preferredTarget == "TORVA" ? CharacterType::TORVA : CharacterType::None;
    _buildingSize = {node.get("BuildingW", 0.0f), node.get("BuildingH", 0.0f)};
    _sizeInMap = {node.get("Width", 0.0f), node.get("Height", 0.0f)};
    readTargetType(node);
    // Each status gets an entry in the map, whatever the node holds for its key, and
    // `animationOfStatus` later picks a name from that list.
    for (const auto& [status, key] : kAnimationKeys)
        _animations[status] = readList<std::string>(node, key);
    readBuildTimes(node);
}

// The levels that take minutes come first, then those of hours and of days; a 0 in a list marks a level of another
// unit.
void BuildingConfigElement::readBuildTimes(const FptNode& node) {
    auto& times = _levelData[LevelSpecifiedDataType::BuildTime];
    // Minutes of 15, 30, 0 and hours of 0, 0, 2 give 900, 1800 and 7200 seconds: the zeros are
    // skipped, and the 2 hours become the third level.
    for (const auto& [key, secondsPerUnit] : kBuildTimeUnits) {
        // A single value has no other levels to pad, so a 0 there is a real time and is kept. In a
        // list the same 0 would be dropped.
        const bool isSingleValue = node.child(key).kind() == FptNode::Kind::Leaf;
        for (const float units : readList<float>(node, key)) {
            if (isSingleValue || units > 0)
                times.emplace_back(units * secondsPerUnit);
        }
    }
}

// For a listed tid, a dynamic value that is not empty wins, and it is the same for all levels
// because `level` plays no part in that branch.
const boost::any& BuildingConfigElement::levelSpecifiedData(LevelSpecifiedDataType type, int level) const {
    if (type == LevelSpecifiedDataType::BoostCost) {
        for (const auto& [buildingTid, key] : kBoostCostOfTid) {
            if (buildingTid == tid() && !dynamicValue(key).empty())
                return dynamicValue(key);
        }
    }
    // Other types, unlisted tids and listed ones whose dynamic value is empty all end here, at the
    // table value for the level.
    return ObjectConfigElement::levelSpecifiedData(type, level);
}

const std::string& BuildingConfigElement::animationOfStatus(BuildingStatus status, int index) const {
    return entryOrLast(valueOrNothing(_animations, status), index);
}

std::span<const LevelDataKey> BuildingConfigElement::levelSpecialDataTranslateTable() const {
    using enum LevelValueKind;
    using enum LevelSpecifiedDataType;
    // A row gives the kind of value, its key in the node and the type it is stored under.
    // BuildTime has no row because `readBuildTimes` fills it. The array is static since the
    // returned span only points at it.
    static constexpr LevelDataKey kRows[]{
        {Int, "TownHallLevel", TownHallLevel},
        {Text, "Projectile", Projectile},
        {Float, "RegenTime", RegenTime},
        {Int, "Damage", Damage},
        {Int, "DamageRadius", DamageRadius},
        {Int, "BuildCost", BuildCost},
        {Int, "Hitpoints", Hitpoints},
        {Text, "ExportName", ExportName},
        {Int, "BoostCost", BoostCost},
        {Int, "ResourcePerHour", ResourcePerHour},
        {Int, "ResourceMax", ResourceMax},
        {Int, "MaxStoredGold", MaxStoredGold},
        {Int, "MaxStoredElixir", MaxStoredElixir},
        {Int, "MaxStoredDarkElixir", MaxStoredDarkElixir},
        {Int, "HousingSpace", HousingSpace},
        {Int, "UnitProduction", UnitProduction},
        {Int, "ResourceIconLimit", ResourceIconLimit},
        {Text, "ExportNameBase", ExportNameBase},
        {Text, "DefenderCharacter", DefenderCharacter},
        {Int, "DefenderCount", DefenderCount},
        {Int, "AmmoCost", AmmoCost},
    };
    return kRows;
}

const AttackDetial::Keys& BuildingConfigElement::attackDetialTranslateTable() const {
    using enum AttackDetial::AttackType;
    static const AttackDetial::Keys kKeys{
        {AttackRange, "AttackRange"},
        {LoopTime, "LoopTime"},
        {WaitForAttackTime, "WaitForAttackTime"},
        {HurtTime, "HurtTime"},
        {MinAttackRange, "MinAttackRange"},
    };
    return kKeys;
}

const ObjectConfigElement::EffectKeys& BuildingConfigElement::effectTranslateTable() const {
    static const EffectKeys kKeys{
        {"PlacingEffect", EffectType::Placing}, {"AttackEffect", EffectType::Attack},
        {"DestroyEffect", EffectType::Destroy}, {"HitEffect", EffectType::Hit},
        {"PickUpEffect", EffectType::PickUp},
    };
    return kKeys;
}

// The building's part must run first, since it fills the build times that are shifted here.
// Upgrade times of 7200 and 14400 become 0, 7200 and 14400, so the first level costs no time. An
// empty list stays empty. The new entry is a float like the others, because a `boost::any` gives
// its value back only as the exact type it holds.
void TrapConfigElement::initialize(const FptNode& node) {
    BuildingConfigElement::initialize(node);
    // A trap is placed at once: the configured times are those of its upgrades.
    if (auto& times = _levelData[LevelSpecifiedDataType::BuildTime]; !times.empty())
        times.emplace(times.begin(), 0.0f);
    _actionFrame = node.get("ActionFrame", 1);
}

std::span<const LevelDataKey> TrapConfigElement::levelSpecialDataTranslateTable() const {
    using enum LevelValueKind;
    using enum LevelSpecifiedDataType;
    // These rows replace the building's rows rather than extend them, so a key that both need,
    // such as "BuildCost", has to be repeated here.
    static constexpr LevelDataKey kRows[]{
        {Int, "TownHallLevel", TownHallLevel},
        {Text, "Projectile", Projectile},
        {Int, "RearmCost", RearmCost},
        {Int, "Damage", Damage},
        {Int, "DamageRadius", DamageRadius},
        {Int, "BuildCost", BuildCost},
        {Text, "ExportName", ExportName},
        {Text, "ExportNameTriggered", ExportNameTriggered},
        {Text, "ExportNameBroken", ExportNameBroken},
        {Text, "BigPicture", BigPicture},
    };
    return kRows;
}

const AttackDetial::Keys& TrapConfigElement::attackDetialTranslateTable() const {
    using enum AttackDetial::AttackType;
    // The trap's own keys go into the general attack slots. "HitCnt" is a count, but `hurtTime`
    // divides by 1000, so 3 hits read as 0.003. With no key for the minimum range, a target at the
    // very centre of the trap is still in range.
    static const AttackDetial::Keys kKeys{
        {AttackRange, "TriggerRadius"},
        {LoopTime, "DurationMS"},
        {WaitForAttackTime, "HitDelayMS"},
        {HurtTime, "HitCnt"},
    };
    return kKeys;
}

const ObjectConfigElement::EffectKeys& TrapConfigElement::effectTranslateTable() const {
    // The map runs from key to effect, so two keys may lead to one effect: "HitEffect" and
    // "DamageEffect" both stand for Hit.
    static const EffectKeys kKeys{
        {"PlacingEffect", EffectType::Placing}, {"AttackEffect", EffectType::Attack},
        {"AttackEffect2", EffectType::Attack2}, {"DestroyEffect", EffectType::Destroy},
        {"HitEffect", EffectType::Hit},         {"PickUpEffect", EffectType::PickUp},
        {"BrokenEffect", EffectType::Broken},   {"AppearEffect", EffectType::Appear},
        {"DamageEffect", EffectType::Hit},
    };
    return kKeys;
}

void ObstacleConfigElement::initialize(const FptNode& node) {
    BuildingConfigElement::initialize(node);
    _clearTimeSeconds = node.get("ClearTimeSeconds", 0);
    // The export names are plain fields here, whereas buildings read theirs as level data.
    _exportName = node.get("ExportName", "");
    _exportNameBase = node.get("ExportNameBase", "");
    _passable = node.get("Passable", false);
    _clearCost = node.get("ClearCost", 0);
    _lootCount = node.get("LootCount", 0);
    _clearResource = translateResource(node.get("ClearResource", ""));
    _lootResource = translateResource(node.get("LootResource", ""));
}

std::span<const LevelDataKey> ObstacleConfigElement::levelSpecialDataTranslateTable() const {
    // No rows, so an obstacle names no level values of its own; its costs and times are the single
    // fields read in `initialize`.
    return {};
}

const AttackDetial::Keys& ObstacleConfigElement::attackDetialTranslateTable() const {
    // Without keys, the ranges and times of an attack built from this map are 0.
    return nothing<AttackDetial::Keys>();
}

const ObjectConfigElement::EffectKeys& ObstacleConfigElement::effectTranslateTable() const {
    static const EffectKeys kKeys{
        {"PickUpEffect", EffectType::PickUp},
    };
    return kKeys;
}

}  // namespace kro::Game::Model
