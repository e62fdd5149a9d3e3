#pragma once

#include <map>
#include <optional>
#include <random>
#include <set>
#include <vector>

#include "Engine/Base/Random.h"
#include "Scene/Battle/Computer/Combatants.h"
#include "Scene/Battle/NearestBuilding.h"
#include "Scene/Game/Map/AStarSearch.h"
#include "Scene/Game/Map/MapGeometry.h"

namespace kro::Game::Battle {

/// The battle computer's picture of a battle, and all that it works out from it. Plain values, for one thread at a
/// time. Pointers that it gives are null for "none", and good until the next change.
class Battlefield {
public:
    struct Village {
        MapGeometry geometry;
        CellGrid grid;
        std::vector<Structure> buildings;
        bool isOwn = false;
    };

    struct Route {
        static constexpr int kNone = -1;

        int pathId = kNone;
        std::vector<engine::Point> points;
        const Structure* wall = nullptr;  ///< What stands in the way, and where the points then end.
    };

    struct Assignment {
        Components::WeakEntity attacker;
        Components::WeakEntity target;
    };

    /// The id of a path that nothing invalidates.
    static constexpr int kAlwaysValidPath = 1 << 20;

    Battlefield() = default;
    Battlefield(Village village, std::uint64_t seed);

    void addEnemy(const Troop& troop);
    void removeEnemy(Model::CharacterType type, int id);
    void updateEnemies(const std::vector<TroopState>& states);
    /// Frees its ground, and invalidates the paths to it and to the walls near it.
    void removeBuilding(int id);

    // TargetSelection.cpp

    const Structure* findFavouriteBuilding(const Troop& troop);
    const Troop* findFavouriteCharacter(const Defender& defender) const;
    /// One pass of searches, for these idle defenders and then the healers. Whoever gets a target is left out of later
    /// passes until acknowledged.
    std::vector<Assignment> assignTargets(const std::vector<Defender>& defenders);
    void acknowledge(EntityKey attacker) { _waitList.erase(attacker); }

    // PathMaking.cpp

    Route makePath(const Troop& troop, const Destination& target);
    bool isPathValid(int pathId) const;
    /// Whether each path, by id, is still valid.
    std::vector<bool> pathValidity() const;

private:
    using Key = Map::AStarSearch::Key;

    struct Enemy : Troop {
        bool wounded = false;
        bool readyToHeal = false;
    };

    struct Goal {
        Location from;
        Location to;
        engine::Point attackPoint;
        std::vector<Location> locations;  ///< All those that would do.
    };

    struct Walk {
        std::vector<engine::Point> points;
        std::vector<engine::Point> waypoints;  ///< Other points to end at, so that a crowd spreads out.
        std::optional<Location> wall;
    };

    struct DetailedPath {
        EntityKey target;
        Model::CharacterType characterType;
        Walk walk;
        bool valid = true;
    };

    static Key keyOf(Model::BuildingClass buildingClass, const Troop& troop);
    /// Unlike the playground's, this takes any location, whatever its parity.
    Location locationOnMap(engine::Point point) const { return _geometry.nearestLocation(point); }
    bool isFree(Location location) const { return _searcher.terrainAt(location) == Map::Terrain::Free; }
    const Structure* building(std::optional<int> id) const;
    const Structure* buildingAt(Location location) const;
    /// False when the village never had a building of the key's class.
    bool prepareDistanceMap(Key key);

    // TargetSelection.cpp
    const Structure* findNearestBuilding(const Troop& troop, Model::BuildingClass buildingClass);
    const Structure* findWallBreakerTarget(const Troop& troop);
    const Troop* findPatient(const Troop& healer) const;

    // PathMaking.cpp
    std::optional<Goal> chooseGoal(const Troop& troop, const Destination& target);
    Location chooseHomeLocation(const std::vector<Location>& plot);
    Location chooseRaidLocation(Location from, std::vector<Location>& plot);
    Model::BuildingClass classToFollow(const Troop& troop, const Destination& target) const;
    std::optional<int> findStoredPath(Location from, const Troop& troop, EntityKey target);
    Route finishRoute(int pathId, const Troop& troop);

    // CellWalk.cpp
    std::vector<Location> findWay(const Troop& troop, const Goal& goal, Key key);
    Walk makeWalk(const Troop& troop, const Goal& goal, Key key);
    std::vector<engine::Point> waypointsAround(Location end, const std::vector<Location>* only) const;

    MapGeometry _geometry;
    CellGrid _grid;
    bool _ownVillage = false;
    Map::AStarSearch _searcher{{}, 0, 0};
    engine::Random _random{0};
    std::mt19937 _homeRandom;

    std::map<int, Structure> _buildings;
    /// `BuildingClass::None` stands for all buildings but walls.
    std::map<Model::BuildingClass, BuildingPlaces> _buildingsByClass;
    std::map<Model::CharacterType, std::map<int, Enemy>> _enemiesByType;
    std::set<EntityKey> _waitList;

    std::vector<DetailedPath> _paths;  ///< By path id.
    std::map<Location, std::vector<int>> _pathsByStart;
};

}  // namespace kro::Game::Battle
