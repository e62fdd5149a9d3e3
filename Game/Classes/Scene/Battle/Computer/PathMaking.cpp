/*
 * Turns a troop and its destination into a route of points. `makePath` first picks a goal, then
 * either reuses a stored path or has `makeWalk` work out a new one, and `finishRoute` varies the
 * result for the troop that asked. Stored paths live in `_paths`, whose indexes are the path ids
 * handed out, and `_pathsByStart` lists those ids by starting location. Paths are only added here;
 * `removeBuilding` marks them invalid, and lookups skip the marked ones.
 */
#include <algorithm>
#include <array>
#include <cstdlib>

#include "Engine/Base/Log.h"
#include "Scene/Battle/Computer/Battlefield.h"

namespace kro::Game::Battle {

using Model::BuildingClass;
using Model::CharacterType;

namespace {

// The order matters to `findStoredPath`, which takes the first neighbour with a fitting path.
constexpr std::array<Location, 8> kNeighbours{{{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}};

// With this many free locations on a plot, raiders spread over the nearer half of them.
constexpr int kRoomToSpread = 5;
constexpr float kHomeDrawLimit = 400;
constexpr float kBalloonScatter = 3;
// A dragon that would fly straight up or down the screen veers off by this many locations.
constexpr int kDragonVeer = 4;

// Zero counts as negative, so the result is never 0 and a flyer already at its goal still gets a
// step.
int stepToward(int offset) {
    return offset > 0 ? 1 : -1;
}

/// A flyer in range still takes one step, which turns it toward its target.
Location stepInRange(const Troop& flyer, Location way) {
    // Only the longer axis moves, and a tie moves both: (5, -2) gives (1, 0) and (3, 3) gives (1,
    // 1). A dragon's (3, 3) becomes (0, 1) below.
    Location step{std::abs(way.x) >= std::abs(way.y) ? stepToward(way.x) : 0,
                  std::abs(way.x) <= std::abs(way.y) ? stepToward(way.y) : 0};
    if (flyer.type == CharacterType::Dragon && way.x == way.y && way.x >= 1)
        step.x = 0;
    return step;
}

Location flightGoal(const Troop& flyer, Location from, Location to, engine::Point attackPoint) {
    if (flyer.attack.isPosAvaliable(attackPoint, flyer.center))
        return from + stepInRange(flyer, to - from);

    // A balloon flies all the way, while others stop short: at a distance of 4 the share is 1 -
    // 1/4, three quarters of the way. The test for zero or less also keeps the division sound.
    const float distance = flyer.attack.getTransformDis(attackPoint, flyer.center);
    const float share = flyer.type == CharacterType::Balloon || distance <= 0 ? 1 : 1 - 1 / distance;
    Location goal = Location::of(engine::lerp(from.toPoint(), to.toPoint(), share));

    const Location way = goal - from;
    const bool isDiagonal = (way.x > 0 && way.y > 0) || (way.x < 0 && way.y < 0);
    // The shorter axis is pushed further out. A way of (6, 5) differs by 1 and becomes (6, 9),
    // while (5, 6) becomes (9, 6).
    if (flyer.type == CharacterType::Dragon && isDiagonal && std::abs(way.x - way.y) <= kDragonVeer) {
        if (std::abs(way.x) >= std::abs(way.y))
            goal.y += kDragonVeer * stepToward(way.y);
        else
            goal.x += kDragonVeer * stepToward(way.x);
    }
    return goal;
}

}  // namespace

// An empty route, with `kNone` as its id, means that the target building is gone or has no
// locations to walk to.
Battlefield::Route Battlefield::makePath(const Troop& troop, const Destination& target) {
    std::optional<Goal> goal = chooseGoal(troop, target);
    if (!goal)
        return {};

    // Flyers get a goal that depends on their own position, so they do not look for a stored path.
    if (troop.flying)
        goal->to = flightGoal(troop, goal->from, goal->to, goal->attackPoint);
    else if (const std::optional<int> stored = findStoredPath(goal->from, troop, target.key))
        return finishRoute(*stored, troop);

    // The id must be taken before the push, so that it equals the index of the new path. A walk
    // that found no way is stored as well.
    const int pathId = static_cast<int>(_paths.size());
    _paths.push_back({target.key, troop.type, makeWalk(troop, *goal, keyOf(classToFollow(troop, target), troop))});
    _pathsByStart[goal->from].push_back(pathId);
    return finishRoute(pathId, troop);
}

bool Battlefield::isPathValid(int pathId) const {
    // The range check makes `kNone` and ids that were never given out invalid.
    return pathId == kAlwaysValidPath || (pathId >= 0 && pathId < std::ssize(_paths) && _paths[pathId].valid);
}

std::vector<bool> Battlefield::pathValidity() const {
    std::vector<bool> validity;
    validity.reserve(_paths.size());
    for (const DetailedPath& path : _paths)
        validity.push_back(path.valid);
    return validity;
}

std::optional<Battlefield::Goal> Battlefield::chooseGoal(const Troop& troop, const Destination& target) {
    Goal goal{locationOnMap(troop.center), locationOnMap(target.center), target.center, {}};
    // A followed troop has no plot, so its own location is the only one that will do.
    if (target.key.first != Model::EntityType::Building) {
        goal.locations = {goal.to};
        return goal;
    }

    // Balloons and dragons head for the centre of the building and need no location on its plot.
    if (troop.type != CharacterType::Balloon && troop.type != CharacterType::Dragon) {
        const Structure* structure = building(target.key.second);
        if (!structure || structure->shape.used.empty())
            return std::nullopt;
        // This has to be a copy, as `chooseRaidLocation` sorts and thins it. What remains is what
        // `makeWalk` draws its waypoints from.
        goal.locations = structure->shape.used;
        goal.to = _ownVillage ? chooseHomeLocation(goal.locations) : chooseRaidLocation(goal.from, goal.locations);
    }
    // Ranged troops measure their reach to the chosen location, others to the centre of the
    // target.
    if (troop.ranged)
        goal.attackPoint = _geometry.centerOf(goal.to);
    return goal;
}

Location Battlefield::chooseHomeLocation(const std::vector<Location>& plot) {
    // The plot must not be empty, which `chooseGoal` has checked. A draw of 37.8 becomes 37, and
    // on a plot of 9 locations that picks index 1.
    const auto draw = static_cast<std::size_t>(std::uniform_real_distribution<float>(0, kHomeDrawLimit)(_homeRandom));
    if (const Location drawn = plot[draw % plot.size()]; isFree(drawn))
        return drawn;
    const auto free = std::ranges::find_if(plot, [this](Location location) { return isFree(location); });
    return free == plot.end() ? Location{} : *free;
}

/// Leaves in `plot` the locations that it chose among.
Location Battlefield::chooseRaidLocation(Location from, std::vector<Location>& plot) {
    // Sorting comes first, so that the nearest location is known even if all of them turn out to
    // be blocked, and so that the front is the nearest one after the erasing.
    std::ranges::stable_sort(plot, {}, [from](Location location) { return squaredDistance(from, location); });
    const Location nearest = plot.front();
    std::erase_if(plot, [this](Location location) { return !isFree(location); });
    if (plot.empty()) {
        engine::log::debug("没有可以走出来的格子啊！！！");
        return nearest;
    }
    if (std::ssize(plot) < kRoomToSpread)
        return plot.front();
    // Nine free locations leave the four nearest to draw from.
    plot.resize(plot.size() / 2);
    return plot[_random.below(static_cast<int>(plot.size()))];
}

/// The class whose distance map leads to the target.
BuildingClass Battlefield::classToFollow(const Troop& troop, const Destination& target) const {
    // `findWay` gives walkers other than wall breakers the way from this class's distance map and
    // not one to `goal.to`, so the class decides where they go.
    const Structure* structure =
        target.key.first == Model::EntityType::Building ? building(target.key.second) : nullptr;
    if (!structure || troop.preferredClass == BuildingClass::None)
        return BuildingClass::None;

    const BuildingClass targetClass = structure->shape.buildingClass;
    // A town hall has its own map only for troops that prefer town halls. One that prefers
    // defences but is sent to the town hall follows the map of all buildings but walls.
    const bool hasOwnMap = targetClass == BuildingClass::Defense || targetClass == BuildingClass::Resource ||
                           (targetClass == BuildingClass::TownHall && troop.preferredClass == targetClass);
    return hasOwnMap ? targetClass : BuildingClass::None;
}

/// Troops that were placed together share one search: the newest from this location, or the oldest from beside it.
std::optional<int> Battlefield::findStoredPath(Location from, const Troop& troop, EntityKey target) {
    const auto search = [&](Location start, bool newest) {
        std::optional<int> hit;
        const auto listed = _pathsByStart.find(start);
        if (listed == _pathsByStart.end())
            return hit;
        // Invalid ids leave the list for good, so later lookups are shorter. The path itself stays
        // in `_paths`.
        std::erase_if(listed->second, [this](int id) { return !_paths[id].valid; });
        for (const int id : listed->second) {
            // Ids are listed in rising order. If 3, 8 and 12 all fit, the newest is 12, as each
            // hit replaces the last, and the oldest is 3.
            if (_paths[id].target == target && _paths[id].characterType == troop.type && (newest || !hit))
                hit = id;
        }
        return hit;
    };

    std::optional<int> hit = search(from, /*newest=*/true);
    for (const Location offset : kNeighbours) {
        if (!hit)
            hit = search(from + offset, /*newest=*/false);
    }
    return hit;
}

/// Varies a stored path, so that those who share it do not walk in single file.
Battlefield::Route Battlefield::finishRoute(int pathId, const Troop& troop) {
    const Walk& walk = _paths[pathId].walk;
    Route route{pathId, walk.points, walk.wall ? buildingAt(*walk.wall) : nullptr};

    // A walk without points leaves the troop where it stands, as when a wall blocks its very first
    // step.
    engine::Point end = troop.center;
    if (!route.points.empty()) {
        end = route.points.back();
        route.points.pop_back();
    }
    // A waypoint replaces the end of the walk, so troops that share a path can stop at different
    // places.
    if (!walk.waypoints.empty())
        end = walk.waypoints[_random.below(static_cast<int>(walk.waypoints.size()))];

    // One jitter moves all points before the end alike, which keeps the shape of the path.
    const engine::Point jitter{_random.uniform(0, _geometry.blockSize.width / 2),
                               _random.uniform(0, _geometry.blockSize.height / 2)};
    for (engine::Point& point : route.points)
        point += jitter;
    // Only a balloon's end is scattered: a jitter of (4, 2) shifts it by (-12, -6).
    route.points.push_back(troop.type == CharacterType::Balloon ? end - jitter * kBalloonScatter : end);
    return route;
}

}  // namespace kro::Game::Battle
