/*
 * Builds the game's rules from the configuration files of the content. Tables::load reads each
 * file and matches its rows by name against the fixed lists below, where a name's position gives
 * its id. The helpers turn a row's texts into numbers, resource ids and per-level lists, from
 * which buildingIn and unitIn fill the records. Costs that depend on the town hall come from a
 * file of their own with one row per level. Once loaded, boost combines the global values with the
 * overrides in dynamic.
 */
#include "LocalServer/Rules/Tables.h"

#include <array>
#include <span>

#include "Engine/Base/Text.h"
#include "LocalServer/Rules/TableFile.h"

namespace kro::Server {

namespace {

// Each list is in the order of the protocol's ids, which start at 1.
constexpr std::string_view kResourceNames[]{"Gold", "Elixir", "DarkElixir", "Diamonds"};

// clang-format off
constexpr std::string_view kBuildingNames[]{
    "Town Hall", "Alliance Castle", "Gold Mine", "Gold Storage", "Elixir Pump", "Elixir Storage", "Dark Elixir Pump",
    "Dark Elixir Storage", "Worker Building", "Cannon", "Archer Tower", "Mortar", "Air Defense", "Wizard Tower",
    "Tesla Tower", "Bow", "Wall", "Mine", "AirTrap", "Superbomb", "Ejector", "MegaAirTrap", "Troop Housing", "Barrack",
    "Dark Barrack", "Laboratory", "Spell Forge", "Hero Altar Barbarian King", "Hero Altar Archer Queen"};

// Characters and spells share one run of ids. The five entries after TORVA take up 11 to 15, so
// LighningStorm is 16; taking them out would renumber the spells. The names have to match the
// content letter by letter.
constexpr std::string_view kUnitNames[]{
    "Barbarian", "Archer", "Goblin", "Giant", "Wall Breaker", "Balloon", "Wizard", "Healer", "Dragon", "TORVA",
    "", "", "", "", "",
    "LighningStorm", "HealingWave", "Haste", "Jump", "Freeze"};

constexpr std::string_view kObstacleNames[]{
    "stone_3_01", "stone_3_02", "stone_3_03", "stone_3_04", "tree_3_01", "tree_3_02", "tree_3_03", "tree_3_04",
    "tree_2_01", "tree_2_02", "tree_2_03", "tree_2_04", "tree_2_05", "tree_2_06", "torch_2_01", "torch_2_02",
    "stone_2_01", "stone_2_02", "stone_2_03", "stone_2_04", "stone_2_05", "stone_2_06", "stone_2_07",
    "grass_2_01", "grass_2_02"};

// Each is the middle part of a text id: achievementsIn puts TID_ACHIEVEMENT_ before it and _TITLE
// after it.
constexpr std::string_view kAchievementNames[]{
    "GOLDSTORAGE", "NPC_STARS", "TOWN_HALL", "CLEAR_OBSTACLES", "UNIT_UNLOCK", "LOOT_GOLD", "LOOT_ELIXIR",
    "VICTORY_POINTS", "CASTLE", "DESTROY_WALLS", "DESTROY_TOWNHALL", "DESTROY_BUILDER", "PVP_ATTACKS", "PVP_DEFENSES",
    "DONATE_UNITS", "DESTROY_MORTARS", "LOOT_DARK_ELIXIR"};
// clang-format on

struct BoostKeys {
    // The two texts are only the beginnings of keys; Tables::boost adds an ending such as MINS or
    // Mins for each value.
    int buildingType;
    const char* global;
    const char* dynamic;
};

constexpr std::array kBoostKeys{
    BoostKeys{kGoldMine, "RESOURCE_PRODUCTION_BOOST_", "ResourceProductionBoost"},
    BoostKeys{kElixirPump, "RESOURCE_PRODUCTION_BOOST_", "ResourceProductionBoost"},
    BoostKeys{kBarrack, "BARRACKS_BOOST_", "BarracksBoost"},
    BoostKeys{kSpellForge, "SPELL_FACTORY_BOOST_", "SpellFactoryBoost"},
};

/// Calls `read(id, row)` for each of the names that the file has.
template <class Read>
void forEachNamed(const TableFile& file, std::span<const std::string_view> names, Read read) {
    int id = 0;
    for (const std::string_view name : names) {
        // Counted before the lookup, so a name that the file lacks still uses up its id and those
        // after it keep theirs.
        ++id;
        if (const TableRow* row = file.find(name))
            read(id, *row);
    }
}

// Gives 0 for an absent key or an unknown name, which no resource has as its id; Elixir gives 2.
int resourceIn(const TableRow& row, const std::string& key) {
    const auto name = std::ranges::find(kResourceNames, row.text(key));
    return name == std::end(kResourceNames) ? 0 : static_cast<int>(name - std::begin(kResourceNames)) + 1;
}

PerLevel numbersIn(const TableRow& row, const std::string& key) {
    PerLevel numbers;
    for (const std::string& text : row.list(key))
        numbers.values.push_back(engine::toInt(text));
    return numbers;
}

/// In single precision and cut to whole seconds, as the client has it.
int secondsOf(const std::string& text, Time unit) {
    // Multiplied before the cut, so half an hour becomes 1800 and not 0.
    return static_cast<int>(engine::toFloat(text) * static_cast<float>(unit));
}

int levelsIn(const TableRow& row, const std::string& key) {
    // A row without the key still counts as having one level.
    return std::max(1, static_cast<int>(row.list(key).size()));
}

/// A list leaves out, as zeros, the levels that another key gives. A trap is laid at once.
PerLevel buildSecondsIn(const TableRow& row, bool isTrap) {
    // Joins three lists into one. Minutes of 1, 15, 0, 0, hours of 0, 0, 2, 0 and days of 0, 0, 0,
    // 1 give 60, 900, 7200 and 86400 seconds.
    PerLevel seconds;
    // This zero takes the first level, so the times read below belong to the levels after it.
    if (isTrap)
        seconds.values.push_back(0);
    // The order from minutes to days is what puts the levels in order: it relies on levels timed
    // in minutes coming before those in hours, and those before the ones in days.
    for (const auto& [key, unit] : {std::pair{"BuildTimeM", kMinute}, {"BuildTimeH", kHour}, {"BuildTimeD", kDay}}) {
        for (const std::string& text : row.list(key)) {
            if (engine::toFloat(text) > 0)
                seconds.values.push_back(secondsOf(text, unit));
        }
    }
    return seconds;
}

/// A town hall level that does not name the key keeps the value of the level below.
PerLevel byTownHallLevel(const TableFile& levels, const std::string& key) {
    PerLevel numbers;
    int number = 0;
    // The rows are named 1, 2, 3 and so on, and the size so far gives the next name. The first
    // number missing ends the list, even if higher ones exist.
    while (const TableRow* level = levels.find(std::to_string(numbers.values.size() + 1))) {
        // Asks whether the key is there and not whether it is 0, so a written 0 replaces the
        // earlier value. A key given as 1 at level 1, absent at 2 and given as 2 at 3 yields 1, 1,
        // 2.
        if (!level->list(key).empty())
            number = level->number(key);
        numbers.values.push_back(number);
    }
    return numbers;
}

BuildingRow buildingIn(const TableRow& row, bool isTrap, const TableFile& townHalls, const TableFile& experience) {
    // Matched by the building's name; without such a row the building has an empty experience
    // list.
    const TableRow* points = experience.find(row.name);
    // Side is the longer of width and height, since a building is treated as a square. The limit
    // per town hall level sits in the town hall file under the building's own name.
    return {
        .name = row.name,
        .isTrap = isTrap,
        .isDefence = row.text("BuildingClass") == "Defense",
        .side = std::max({1, row.number("Width"), row.number("Height")}),
        .levels = levelsIn(row, "ExportName"),
        .resource = resourceIn(row, "BuildResource"),
        .cost = numbersIn(row, "BuildCost"),
        .seconds = buildSecondsIn(row, isTrap),
        .townHallLevel = numbersIn(row, "TownHallLevel"),
        .experience = points ? numbersIn(*points, "ExpPoints") : PerLevel{},
        .boostCost = numbersIn(row, "BoostCost"),
        .healSeconds = numbersIn(row, "RegenTime"),
        .rearmCost = numbersIn(row, "RearmCost"),
        .limit = byTownHallLevel(townHalls, row.name),
        .product = resourceIn(row, "ProducesResource"),
        .perHour = numbersIn(row, "ResourcePerHour"),
        .productRoom = numbersIn(row, "ResourceMax"),
        .goldRoom = numbersIn(row, "MaxStoredGold"),
        .elixirRoom = numbersIn(row, "MaxStoredElixir"),
        .housing = numbersIn(row, "HousingSpace"),
        .queueRoom = numbersIn(row, "UnitProduction"),
        .rounds = row.number("AmmoCount"),
        .ammunitionResource = resourceIn(row, "AmmoResource"),
        .ammunitionCost = numbersIn(row, "AmmoCost"),
    };
}

UnitRow unitIn(const TableRow& row, bool isSpell) {
    // The number of levels is the length of a list that has one entry per level, and spells keep
    // that list under another key than characters. Housing and training time are at least 1, so
    // that no unit is free of either.
    UnitRow unit{
        .name = row.name,
        .isSpell = isSpell,
        .levels = levelsIn(row, isSpell ? "IconExportName" : "Animation"),
        .housing = std::max(1, row.number("HousingSpace")),
        .trainingSeconds = std::max(1, row.number("TrainingTime")),
        .trainingResource = resourceIn(row, "TrainingResource"),
        .researchResource = resourceIn(row, "UpgradeResource"),
        .trainingCost = numbersIn(row, "TrainingCost"),
        .researchCost = numbersIn(row, "UpgradeCost"),
    };
    for (const std::string& hours : row.list("UpgradeTimeH"))
        unit.researchSeconds.values.push_back(secondsOf(hours, kHour));
    return unit;
}

// Each row of the file is one step of an achievement. An achievement without rows still gets its
// id, with an empty list.
std::map<int, std::vector<AchievementLevel>> achievementsIn(const TableFile& file) {
    std::map<int, std::vector<AchievementLevel>> achievements;
    int id = 0;
    for (const std::string_view name : kAchievementNames) {
        std::vector<AchievementLevel> levels;
        for (const TableRow& row : file.rows) {
            if (row.text("TID") == engine::concat("TID_ACHIEVEMENT_", name, "_TITLE"))
                levels.push_back({row.number("ActionCount"), row.number("ExpReward"), row.number("DiamondReward")});
        }
        // Sorted by the count to reach, so the steps rise whatever order the file has them in.
        std::ranges::sort(levels, {}, &AchievementLevel::count);
        achievements[++id] = std::move(levels);
    }
    return achievements;
}

}  // namespace

Tables Tables::load(const std::filesystem::path& contentFolder) {
    const auto file = [&](const char* name) { return TableFile::read(contentFolder, name); };
    const TableFile townHalls = file("townhall_levels.json");
    const TableFile experience = file("exp_buildings.json");

    Tables tables;
    // Both files are matched against the same names, so traps and buildings share their ids. Traps
    // come second and would replace a building of the same name.
    for (const bool isTrap : {false, true}) {
        forEachNamed(file(isTrap ? "traps.json" : "buildings.json"), kBuildingNames, [&](int id, const TableRow& row) {
            tables.buildings[id] = buildingIn(row, isTrap, townHalls, experience);
        });
    }
    for (const bool isSpell : {false, true}) {
        forEachNamed(file(isSpell ? "spells.json" : "characters.json"), kUnitNames,
                     [&](int id, const TableRow& row) { tables.units[id] = unitIn(row, isSpell); });
    }
    forEachNamed(file("obstacles.json"), kObstacleNames, [&](int id, const TableRow& row) {
        tables.obstacles[id] = {row.name, std::max(1, row.number("Width")), resourceIn(row, "ClearResource"),
                                row.number("ClearCost"), row.number("LootCount")};
    });
    tables.achievements = achievementsIn(file("achievements.json"));
    // The loop refers to a member of the temporary file, which keeps that file alive until the
    // loop ends.
    for (const TableRow& row : file("npcs.json").rows)
        tables.missions[row.number("MissionID")] = {{kGold, row.number("Gold")}, {kElixir, row.number("Elixir")}};
    for (const TableRow& row : file("globals.json").rows)
        tables.globals[row.name] = row.number("NumberValue");

    tables.searchCost = byTownHallLevel(townHalls, "AttackCost");
    constexpr int kBeyondTheLastWorker = 9999;
    // Must follow the loop over globals.json, because global reads what that loop has filled in.
    // The first entry is free and the last is a price that stands for no further worker.
    tables.workerCost.values = {0,
                                tables.global("WORKER_COST_2ND"),
                                tables.global("WORKER_COST_3RD"),
                                tables.global("WORKER_COST_4TH"),
                                tables.global("WORKER_COST_5TH"),
                                kBeyondTheLastWorker};
    return tables;
}

int Tables::global(const std::string& name) const {
    return valueAt(globals, name);
}

Boost Tables::boost(int buildingType, int level) const {
    const auto keys = std::ranges::find(kBoostKeys, buildingType, &BoostKeys::buildingType);
    // A building type without boost keys gets a default Boost, not an error.
    if (keys == kBoostKeys.end())
        return {};
    // An entry in dynamic wins over the given value, even when it is 0.
    const auto overridden = [&](const char* suffix, int value) {
        const int* other = lookUp(dynamic, engine::concat(keys->dynamic, suffix));
        return other ? *other : value;
    };
    // For a barrack the length is BarracksBoostMins if dynamic has it, else BARRACKS_BOOST_MINS,
    // turned from minutes into seconds. The multiplier is at least 1, so a missing value leaves
    // the speed as it is. The cost falls back to the building's own row, and at throws if no such
    // row was loaded.
    return {
        .length = kMinute * overridden("Mins", global(engine::concat(keys->global, "MINS"))),
        .multiplier = std::max(1, overridden("Multiplier", global(engine::concat(keys->global, "MULTIPLIER")))),
        .cost = overridden("Cost", buildings.at(buildingType).boostCost[level]),
    };
}

}  // namespace kro::Server
