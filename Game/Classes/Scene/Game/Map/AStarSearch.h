#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "Scene/Game/Map/CellGrid.h"
#include "Scene/Game/Map/Footprint.h"

namespace kro::Game::Map {

enum class Terrain : std::uint8_t { Free, Blocked, Wall };

/// Finds ways across the map's locations: by A* from one to another, or down a distance map toward the nearest of many
/// buildings. It holds plain values only, and serves one thread at a time.
class AStarSearch {
public:
    /// From the goal back toward the start, which is left out.
    using Path = std::vector<Location>;
    /// The class of the buildings sought, and the attack range of those who seek them.
    using Key = std::pair<Model::BuildingClass, int>;

    /// The bodies of the standing buildings are in the way. Rows run along x.
    AStarSearch(const std::vector<BuildingShape>& buildings, int rows, int columns, bool ownVillage = false);

    /// In the own village a capped search settles for part of the way; elsewhere it starts again without the cap.
    void setOwnVillage(bool own) { _ownVillage = own; }
    /// The grid that `buildingIdByMapPoint` answers from.
    void setBuildingGrid(const CellGrid& grid) { _buildingGrid = grid; }

    /// Off the map everything is blocked, and stays so.
    Terrain terrainAt(Location location) const;
    void setTerrain(Location location, Terrain terrain);

    /// Walls can be crossed, at a price. A capped search gives up at its 800th step. False when there is no way, or an
    /// end lies off the map; true, with an empty path, when the ends are the same.
    bool search(Location from, Location to, Path& path, bool capped);
    bool search_i(Location from, Location to, Path& path, bool cheapWalls, bool capped);

    /// Leads every location to the nearest plot of these buildings, which come in the order of their ids. Destroyed
    /// ones do not count, nor do walls unless the key asks for them.
    void initDistanceMap(const std::vector<BuildingShape>& buildings, Key key);
    bool isDistanceMapAvailable(Key key) const;
    /// Makes every map stale; their storage is kept.
    void clearDistanceMaps();

    /// The way down the key's map. It starts with the building's location, twice. False without a map or a way.
    bool search2(Location from, Key key, Path& path) const;
    /// The object id of the building that the key's map leads to, or -1.
    int findTargetBuildingId(Location from, Key key) const;
    /// The object id on the location's cell, or -1.
    int buildingIdByMapPoint(Location location) const;

private:
    /// A location's place in the arrays, which have a blocked border so that no step needs a range test.
    using Index = std::int32_t;
    static constexpr Index kNowhere = -1;

    struct OpenEntry {
        int priority;
        Index index;
    };

    /// What an A* search knows of a location; it is blank unless `search` is the current one.
    struct Visit {
        std::uint32_t search = 0;
        int cost = 0;
        Index parent = kNowhere;
        bool open = false;
        bool closed = false;
    };

    struct DistanceMap {
        bool valid = false;
        std::vector<Index> next;
    };

    bool contains(Location location) const;
    Index indexOf(Location location) const { return (location.x + 1) * _stride + location.y + 1; }
    Location locationAt(Index index) const { return {index / _stride - 1, index % _stride - 1}; }

    void siftUp(std::size_t hole, OpenEntry entry);
    void push(OpenEntry entry);
    OpenEntry pop();

    Visit& visitOf(Index index);
    void expand(Index index, Location goal, int wallCost);
    void get_path(Path& path, Index end);

    void seedDistanceMap(DistanceMap& map, const BuildingShape& building, int range);
    void spread(DistanceMap& map);
    void get_path2(Path& path, Location start, const DistanceMap& map) const;

    int _rows;
    int _columns;
    int _stride;
    bool _ownVillage;
    CellGrid _buildingGrid;
    std::vector<Terrain> _terrain;
    std::map<Key, DistanceMap> _distanceMaps;

    // Working storage, kept from one search to the next.
    std::vector<OpenEntry> _open;
    std::vector<Visit> _visits;
    std::uint32_t _searchCount = 0;
    std::vector<int> _distances;
    std::vector<std::uint8_t> _tolls;
};

}  // namespace kro::Game::Map
