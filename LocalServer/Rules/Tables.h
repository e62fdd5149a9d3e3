#pragma once

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "LocalServer/Rules/Types.h"

namespace kro::Server {

/// A number for each level. The last one also holds for all levels above it, and none at all reads as 0.
struct PerLevel {
    std::vector<int> values;

    int operator[](int level) const {
        return values.empty() ? 0 : values[std::min(static_cast<std::size_t>(level), values.size() - 1)];
    }
};

struct BuildingRow {
    std::string name;
    bool isTrap = false;
    bool isDefence = false;
    int side = 1;
    int levels = 1;
    int resource = 0;
    PerLevel cost, seconds, townHallLevel, experience, boostCost, healSeconds, rearmCost;
    /// How many of it each town hall level allows.
    PerLevel limit;

    int product = 0;
    PerLevel perHour, productRoom, goldRoom, elixirRoom, housing, queueRoom;

    int rounds = 0;
    int ammunitionResource = 0;
    PerLevel ammunitionCost;
};

/// A troop or a spell.
struct UnitRow {
    std::string name;
    bool isSpell = false;
    int levels = 1;
    int housing = 0;
    int trainingSeconds = 0;
    int trainingResource = 0;
    int researchResource = 0;
    PerLevel trainingCost, researchCost, researchSeconds;
};

struct ObstacleRow {
    std::string name;
    int side = 1;
    int resource = 0;
    int cost = 0;
    int gems = 0;
};

struct AchievementLevel {
    int count = 0;
    int experience = 0;
    int gems = 0;
};

struct Boost {
    Time length = 0;
    int multiplier = 1;
    int cost = 0;
};

/// What the server needs of the content's tables, by the protocol's ids.
struct Tables {
    /// Throws `std::runtime_error` when the content cannot be read.
    static Tables load(const std::filesystem::path& contentFolder);

    /// A multiplier of 1 for a building that cannot be boosted.
    Boost boost(int buildingType, int level) const;
    int global(const std::string& name) const;

    std::map<int, BuildingRow> buildings;
    std::map<int, UnitRow> units;
    std::map<int, ObstacleRow> obstacles;
    /// Lowest level first.
    std::map<int, std::vector<AchievementLevel>> achievements;
    /// Each mission's whole loot, by resource.
    std::map<int, std::map<int, int>> missions;
    std::map<std::string, int> globals;
    PerLevel searchCost;
    /// By the number of workers that a village has already.
    PerLevel workerCost;

    /// The login's "dyncfg", which overrides the numbers of boosts.
    std::map<std::string, int> dynamic;
};

/// The value under a key, or null.
template <class Map>
auto* lookUp(Map& map, const typename Map::key_type& key) {
    const auto place = map.find(key);
    return place == map.end() ? nullptr : &place->second;
}

/// The number under a key, or 0.
template <class Map>
typename Map::mapped_type valueAt(const Map& map, const typename Map::key_type& key) {
    const auto* value = lookUp(map, key);
    return value ? *value : 0;
}

}  // namespace kro::Server
