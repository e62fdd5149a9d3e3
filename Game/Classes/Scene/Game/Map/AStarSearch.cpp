/*
 * Finds ways over a grid of free, blocked and wall locations in two manners. search runs A*
 * between two locations and notes what it learns in _visits. initDistanceMap spreads outward from
 * a set of buildings and keeps a next step for each location reached, which search2 then follows
 * from any start. Both fill the same heap, _open, so they cannot overlap. A distance map reflects
 * the terrain at the time it was built, and later changes need a new one.
 */
#include "Scene/Game/Map/AStarSearch.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "Engine/Base/Log.h"

namespace kro::Game::Map {

namespace {

using Model::BuildingClass;
using Model::BuildingStatus;

/// Straight and diagonal steps take turns. Their order decides between ways of equal cost.
constexpr std::array<Location, 8> kSteps{{{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}};

// Holds as long as kSteps keeps its diagonals at the odd places.
constexpr bool isDiagonal(std::size_t step) {
    return step % 2 != 0;
}

constexpr int kStraightCost = 10;
constexpr int kDiagonalCost = 14;
constexpr int kCheapWallCost = 60;
constexpr int kWallCost = 100;
constexpr int kCappedExpansions = 799;

// In a distance map a diagonal saves nothing.
constexpr int kMapDiagonalCost = 20;
constexpr int kUnreached = 1'000'000'000;
constexpr int kImpassable = -1;  // Shorter than any way, so no way is ever found there.
constexpr int kMeleeRange = 2;

int estimate(Location from, Location to) {
    constexpr float kDiagonalSaving = 0.6f;
    const int rows = std::abs(from.x - to.x);
    const int columns = std::abs(from.y - to.y);
    // The saving is cut to whole steps: 3 rows and 4 columns save int(1.8) = 1 and give 10 * (7 -
    // 1) = 60, while three diagonals and a straight step cost 52. The estimate can thus exceed the
    // real cost, and the way found need not be the cheapest.
    const int saved = static_cast<int>(kDiagonalSaving * static_cast<float>(std::min(rows, columns)));
    return kStraightCost * (rows + columns - saved);
}

}  // namespace

// Everything starts out blocked and only the inner rows are freed, which leaves the border. The
// members must stay declared in this order, as _stride sizes _terrain and _terrain sizes _visits.
AStarSearch::AStarSearch(const std::vector<BuildingShape>& buildings, int rows, int columns, bool ownVillage)
    : _rows(std::max(rows, 0)),
      _columns(std::max(columns, 0)),
      _stride(_columns + 2),
      _ownVillage(ownVillage),
      _terrain(static_cast<std::size_t>((_rows + 2) * _stride), Terrain::Blocked),
      _visits(_terrain.size()) {
    for (int row = 0; row < _rows; ++row)
        std::fill_n(_terrain.begin() + indexOf({row, 0}), _columns, Terrain::Free);

    for (const BuildingShape& building : buildings) {
        if (building.status == BuildingStatus::Destroyed)
            continue;
        for (const Location location : building.stroke)
            setTerrain(location, building.buildingClass == BuildingClass::Wall ? Terrain::Wall : Terrain::Blocked);
    }
}

bool AStarSearch::contains(Location location) const {
    return location.x >= 0 && location.x < _rows && location.y >= 0 && location.y < _columns;
}

Terrain AStarSearch::terrainAt(Location location) const {
    return contains(location) ? _terrain[indexOf(location)] : Terrain::Blocked;
}

// Locations off the map are ignored, or the border could be opened; expand relies on it to stay
// inside the arrays.
void AStarSearch::setTerrain(Location location, Terrain terrain) {
    if (contains(location))
        _terrain[indexOf(location)] = terrain;
}

// The heap is our own because its order among equals shapes the paths, which must not vary with the standard library.
inline void AStarSearch::siftUp(std::size_t hole, OpenEntry entry) {
    for (; hole > 0 && _open[(hole - 1) / 2].priority > entry.priority; hole = (hole - 1) / 2)
        _open[hole] = _open[(hole - 1) / 2];
    _open[hole] = entry;
}

inline void AStarSearch::push(OpenEntry entry) {
    _open.emplace_back();
    siftUp(_open.size() - 1, entry);
}

// Needs a heap that is not empty. The hole left by the top sinks to the bottom along the smaller
// children, the right one on a tie, and the last entry then rises from there. Stopping the descent
// early would order equal entries differently and so change paths.
inline AStarSearch::OpenEntry AStarSearch::pop() {
    const OpenEntry top = _open.front();
    const std::size_t size = _open.size() - 1;
    std::size_t hole = 0;
    for (std::size_t child = 2; child < size; child = 2 * hole + 2) {
        child -= _open[child].priority > _open[child - 1].priority;
        _open[std::exchange(hole, child)] = _open[child];
    }
    if (const std::size_t onlyChild = 2 * hole + 1; onlyChild < size)
        _open[std::exchange(hole, onlyChild)] = _open[onlyChild];
    siftUp(hole, _open.back());
    _open.pop_back();
    return top;
}

bool AStarSearch::search(Location from, Location to, Path& path, bool capped) {
    if (search_i(from, to, path, /*cheapWalls=*/true, capped))
        return true;
    // The second run is for a first one that gave up at the cap. In the own village the cap yields
    // part of a way instead, so a failure there is final.
    return capped && !_ownVillage && search_i(from, to, path, /*cheapWalls=*/true, /*capped=*/false);
}

bool AStarSearch::search_i(Location from, Location to, Path& path, bool cheapWalls, bool capped) {
    path.clear();
    if (!contains(from) || !contains(to))
        return false;

    // A new number makes all records in _visits stale at once; visitOf blanks each when it is
    // first touched.
    ++_searchCount;
    _open.clear();
    visitOf(indexOf(from)).open = true;
    push({0, indexOf(from)});

    int expanded = 0;
    while (!_open.empty()) {
        const auto [priority, index] = pop();
        const bool arrived = index == indexOf(to);
        // Arrival is tested first, so a goal that comes up after exactly 799 expansions still
        // counts as reached.
        if (arrived || (capped && expanded == kCappedExpansions)) {
            if (!arrived)
                engine::log::debug("search path times exceed 800.");
            if (!arrived && !_ownVillage)
                return false;
            // In the own village this can be the way to wherever the capped search stood, and the
            // caller gets true all the same.
            get_path(path, index);
            return true;
        }

        // An entry is not updated when a cheaper way to it turns up, but put right when it comes to the top.
        if (const int current = visitOf(index).cost + estimate(locationAt(index), to); current != priority) {
            push({current, index});
            continue;
        }
        expand(index, to, cheapWalls ? kCheapWallCost : kWallCost);
        ++expanded;
    }
    engine::log::debug("path not found, tried: ", expanded);
    return false;
}

AStarSearch::Visit& AStarSearch::visitOf(Index index) {
    Visit& visit = _visits[index];
    if (visit.search != _searchCount)
        visit = {.search = _searchCount};
    return visit;
}

void AStarSearch::expand(Index index, Location goal, int wallCost) {
    Visit& here = visitOf(index);
    here.open = false;
    here.closed = true;

    const Location location = locationAt(index);
    for (std::size_t step = 0; step < kSteps.size(); ++step) {
        const Location neighbour = location + kSteps[step];
        const Index next = indexOf(neighbour);
        if (_terrain[next] == Terrain::Blocked)
            continue;

        const int cost = here.cost + (isDiagonal(step) ? kDiagonalCost : kStraightCost) +
                         (_terrain[next] == Terrain::Wall ? wallCost : 0);
        Visit& there = visitOf(next);
        // Closed is not final: a cheaper cost opens a location again. Nothing undercuts the
        // start's cost of 0, so it never gets a parent, and that is where get_path stops.
        if ((there.open || there.closed) && cost >= there.cost)
            continue;

        // It is meant that parents compete by their own cost, without that of the step.
        if (there.parent == kNowhere || here.cost < _visits[there.parent].cost)
            there.parent = index;
        there.cost = cost;
        if (!std::exchange(there.open, true))
            push({cost + estimate(neighbour, goal), next});
    }
}

void AStarSearch::get_path(Path& path, Index end) {
    for (Index index = end; _visits[index].parent != kNowhere; index = _visits[index].parent)
        path.push_back(locationAt(index));
}

void AStarSearch::initDistanceMap(const std::vector<BuildingShape>& buildings, Key key) {
    const auto [wanted, range] = key;
    DistanceMap& map = _distanceMaps[key];
    map.next.assign(_terrain.size(), kNowhere);
    _open.clear();
    _distances.resize(_terrain.size());
    _tolls.resize(_terrain.size());
    std::ranges::transform(_terrain, _distances.begin(),
                           [](Terrain terrain) { return terrain == Terrain::Blocked ? kImpassable : kUnreached; });
    std::ranges::transform(_terrain, _tolls.begin(),
                           [](Terrain terrain) -> std::uint8_t { return terrain == Terrain::Wall ? kWallCost : 0; });

    for (const BuildingShape& building : buildings) {
        // The class asked for decides only whether walls count. Other standing buildings all
        // count, so the caller must pass just those it seeks.
        const bool counts = building.buildingClass != BuildingClass::Wall || wanted == BuildingClass::Wall;
        if (counts && building.status != BuildingStatus::Destroyed)
            seedDistanceMap(map, building, range);
    }
    spread(map);
    map.valid = true;
}

void AStarSearch::seedDistanceMap(DistanceMap& map, const BuildingShape& building, int range) {
    Location low{_rows, _columns};
    Location high{-1, -1};
    for (const Location location : building.used) {
        if (!contains(location))
            continue;
        const Index index = indexOf(location);
        // The plot gets distance 0 even where it is blocked, or no way could end on it. Its next
        // step is itself, which marks the end.
        _distances[index] = 0;
        map.next[index] = index;
        push({0, index});
        low = {std::min(low.x, location.x), std::min(low.y, location.y)};
        high = {std::max(high.x, location.x), std::max(high.y, location.y)};
    }
    if (range <= kMeleeRange || high.x < low.x)
        return;

    // Those who shoot are not held up by the walls that they can shoot over.
    const int reach = std::min(range - kMeleeRange, _rows + _columns);
    for (int x = std::max(low.x - reach, 0); x <= std::min(high.x + reach, _rows - 1); ++x) {
        for (int y = std::max(low.y - reach, 0); y <= std::min(high.y + reach, _columns - 1); ++y)
            _tolls[indexOf({x, y})] = 0;
    }
}

// Dijkstra's algorithm, run from the buildings outward, so that each next step points back toward
// the building. The border needs no test, as no distance is less than its -1.
void AStarSearch::spread(DistanceMap& map) {
    std::array<Index, kSteps.size()> offsets{};
    std::ranges::transform(kSteps, offsets.begin(), [this](Location step) { return step.x * _stride + step.y; });
    int* const distances = _distances.data();
    const std::uint8_t* const tolls = _tolls.data();

    while (!_open.empty()) {
        const auto [distance, index] = pop();
        // Unlike in search_i, an improved location is pushed a second time, and its older, dearer
        // entry is dropped here.
        if (distance > distances[index])
            continue;
#pragma GCC unroll 8
        for (std::size_t step = 0; step < offsets.size(); ++step) {
            const Index next = index + offsets[step];
            const int further = distance + (isDiagonal(step) ? kMapDiagonalCost : kStraightCost) + tolls[next];
            if (further < distances[next]) {
                distances[next] = further;
                map.next[next] = index;
                push({further, next});
            }
        }
    }
}

bool AStarSearch::isDistanceMapAvailable(Key key) const {
    const auto found = _distanceMaps.find(key);
    return found != _distanceMaps.end() && found->second.valid;
}

void AStarSearch::clearDistanceMaps() {
    for (auto& [key, map] : _distanceMaps)
        map.valid = false;
}

void AStarSearch::get_path2(Path& path, Location start, const DistanceMap& map) const {
    const auto leadsOn = [&](Location location) {
        return contains(location) && map.next[indexOf(location)] != kNowhere;
    };
    if (!leadsOn(start)) {
        // The first neighbour in the order of kSteps that leads on is taken, even if another is
        // nearer to a building.
        const auto step = std::ranges::find_if(kSteps, [&](Location aside) { return leadsOn(start + aside); });
        if (step == kSteps.end())
            return;
        start += *step;
        path.push_back(start);
    }

    // The building's location is its own next step, and so comes twice.
    for (Index previous = kNowhere, index = indexOf(start); index != previous;) {
        // From A by way of B to the plot at C this adds B, C, C; a start on the plot adds C alone.
        previous = std::exchange(index, map.next[index]);
        path.push_back(locationAt(index));
    }
}

bool AStarSearch::search2(Location from, Key key, Path& path) const {
    if (!isDistanceMapAvailable(key))
        return false;
    path.clear();
    get_path2(path, from, _distanceMaps.at(key));
    // Puts the building first, where findTargetBuildingId looks for it.
    std::ranges::reverse(path);
    return !path.empty();
}

int AStarSearch::findTargetBuildingId(Location from, Key key) const {
    Path path;
    return search2(from, key, path) ? buildingIdByMapPoint(path.front()) : -1;
}

int AStarSearch::buildingIdByMapPoint(Location location) const {
    // The answer comes from the grid last given to setBuildingGrid, which must match the buildings
    // that the map was made from.
    const int id = _buildingGrid.at(cellOf(location));
    return id != 0 ? id : -1;
}

}  // namespace kro::Game::Map
