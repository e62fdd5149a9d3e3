/*
 * Keeps the tables of one battle in step: buildings by id and by class, enemy troops by type,
 * stored paths, and the terrain on which ways are sought. Removing a building touches nearly all
 * of them, since it must clear the tables, free the ground and mark the paths that the gap may
 * have spoiled. Distance maps are made on demand and dropped whenever a building goes. Target
 * searches and path making both read these tables.
 */
#include "Scene/Battle/Computer/Battlefield.h"

#include <algorithm>
#include <cstdlib>

#include "Engine/Base/Log.h"
#include "KroFramework/Utilities/ValueConversions.h"

namespace kro::Game::Battle {

using Model::BuildingClass;

namespace {

// A gap this near, in locations along both axes together, may be a better way than through the wall.
constexpr int kGapReach = 14;

Map::AStarSearch searcherFor(const Battlefield::Village& village) {
    std::vector<Map::BuildingShape> shapes;
    for (const Structure& building : village.buildings)
        shapes.push_back(building.shape);
    Map::AStarSearch searcher(shapes, village.geometry.rows(), village.geometry.columns(), village.isOwn);
    searcher.setBuildingGrid(village.grid);
    return searcher;
}

}  // namespace

// The searcher is built in the initializer list because the body then moves the buildings out of
// `village`.
Battlefield::Battlefield(Village village, std::uint64_t seed)
    : _geometry(village.geometry),
      _grid(village.grid),
      _ownVillage(village.isOwn),
      _searcher(searcherFor(village)),
      _random(seed) {
    for (Structure& building : village.buildings) {
        const int id = building.shape.id;
        _buildingsByClass[building.shape.buildingClass][id] = building.renderLocation;
        // Walls stay out of the `None` table, so its distance maps do not lead to them.
        if (building.shape.buildingClass != BuildingClass::Wall)
            _buildingsByClass[BuildingClass::None][id] = building.renderLocation;
        _buildings[id] = std::move(building);
    }
}

void Battlefield::addEnemy(const Troop& troop) {
    _enemiesByType[troop.type][troop.id] = {troop};
}

void Battlefield::removeEnemy(Model::CharacterType type, int id) {
    if (_enemiesByType[type].erase(id) == 0)
        engine::log::debug("remove Error ,no Enemy id:", id);
}

void Battlefield::updateEnemies(const std::vector<TroopState>& states) {
    for (const TroopState& state : states) {
        auto& enemies = _enemiesByType[state.type];
        // An unknown id is passed over, so a state cannot bring a removed troop back.
        if (const auto found = enemies.find(state.id); found != enemies.end()) {
            found->second.center = state.center;
            found->second.wounded = state.wounded;
            found->second.readyToHeal = state.readyToHeal;
        }
    }
}

void Battlefield::removeBuilding(int id) {
    // Extracting takes the building out of the table but keeps it alive, as its centre and stroke
    // are needed below.
    const auto removed = _buildings.extract(id);
    if (!removed) {
        engine::log::debug("remove Error ,no building id:", id);
        return;
    }
    for (auto& [buildingClass, places] : _buildingsByClass)
        places.erase(id);

    const Location gap = locationOnMap(removed.mapped().center);
    const auto isNearGap = [&](Location wall) {
        // With the gap at (10, 10), a wall at (16, 17) is near, as 6 + 7 = 13, but one at (17, 17)
        // is not, as 7 + 7 = 14.
        return std::abs(wall.x - gap.x) + std::abs(wall.y - gap.y) < kGapReach;
    };
    for (DetailedPath& path : _paths) {
        // Paths are marked, not erased, because a path's id is its index in `_paths`.
        if (path.target == EntityKey{Model::EntityType::Building, id} || (path.walk.wall && isNearGap(*path.walk.wall)))
            path.valid = false;
    }

    for (const Location location : removed.mapped().shape.stroke)
        _searcher.setTerrain(location, Map::Terrain::Free);
    // The maps were worked out with the building still in the way.
    _searcher.clearDistanceMaps();
}

Battlefield::Key Battlefield::keyOf(BuildingClass buildingClass, const Troop& troop) {
    // Troops whose scaled range converts to the same number share a distance map.
    return {buildingClass, Utilities::plusHalfTruncated(kLocationsPerCell * troop.attack.realAttackRange())};
}

const Structure* Battlefield::building(std::optional<int> id) const {
    const auto found = id ? _buildings.find(*id) : _buildings.end();
    return found == _buildings.end() ? nullptr : &found->second;
}

const Structure* Battlefield::buildingAt(Location location) const {
    for (const auto& [id, building] : _buildings) {
        if (std::ranges::find(building.shape.used, location) != building.shape.used.end())
            return &building;
    }
    return nullptr;
}

bool Battlefield::prepareDistanceMap(Key key) {
    // A class whose buildings have all been removed keeps its empty entry and still counts as
    // found.
    const auto candidates = _buildingsByClass.find(key.first);
    if (candidates == _buildingsByClass.end())
        return false;

    if (!_searcher.isDistanceMapAvailable(key)) {
        std::vector<Map::BuildingShape> shapes;
        for (const auto& [id, place] : candidates->second)
            shapes.push_back(_buildings.at(id).shape);
        _searcher.initDistanceMap(shapes, key);
    }
    return true;
}

}  // namespace kro::Game::Battle
