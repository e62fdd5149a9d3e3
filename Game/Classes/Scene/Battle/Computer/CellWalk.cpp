#include <algorithm>
#include <array>
#include <numeric>

#include "Engine/Base/Log.h"
#include "Scene/Battle/Computer/Battlefield.h"

namespace kro::Game::Battle {

namespace {

constexpr std::array<Location, 8> kAround{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}}};
constexpr Location kScreenRight{1, -1};
constexpr float kSamePoint = 0.0001f;

/// Equal for two offsets exactly when they point the same way. No offset at all counts as to the right.
Location headingOf(Location offset) {
    const int length = std::gcd(offset.x, offset.y);
    return length == 0 ? kScreenRight : Location{offset.x / length, offset.y / length};
}

/// The first location of a way, and the two around each change of direction.
std::vector<Location> cornersOf(const std::vector<Location>& way, std::size_t count) {
    std::vector<Location> corners;
    if (count == 0)
        return corners;

    corners.push_back(way.front());
    Location lastTurn = way.front();
    Location lastHeading = kScreenRight;
    for (std::size_t i = 1; i < count; ++i) {
        const Location heading = headingOf(way[i] - lastTurn);
        if (heading == lastHeading)
            continue;
        if (i >= 2)
            corners.insert(corners.end(), {way[i - 1], way[i]});
        lastTurn = way[i];
        lastHeading = heading;
    }
    return corners;
}

}  // namespace

/// From the first step on; empty when there is no way.
std::vector<Location> Battlefield::findWay(const Troop& troop, const Goal& goal, Key key) {
    if (troop.flying)
        return {goal.to};

    std::vector<Location> way;
    const bool breaksWalls = troop.type == Model::CharacterType::WallBreaker;
    // A class that has no buildings has no way to them, and that is no fault.
    if (!breaksWalls && !prepareDistanceMap(key))
        return {};
    const bool found = breaksWalls ? _searcher.search(goal.from, goal.to, way, /*capped=*/false)
                                   : _searcher.search2(goal.from, key, way);
    if (found && way.empty() && goal.from == goal.to)
        return {goal.to};
    if (!found || way.empty()) {
        engine::log::warning("ERROR! PATH NOT FOUND ", goal.from.x, " : ", goal.from.y, " : ", goal.to.x, " : ",
                             goal.to.y);
        return {};
    }
    std::ranges::reverse(way);
    return way;
}

Battlefield::Walk Battlefield::makeWalk(const Troop& troop, const Goal& goal, Key key) {
    const std::vector<Location> way = findWay(troop, goal, key);
    Walk walk;
    if (way.empty())
        return walk;

    const auto reaches = [&](engine::Point point, Location from) {
        return troop.attack.isPosAvaliable(point, _geometry.centerOf(from));
    };
    const auto isBlocked = [this](Location location) { return !isFree(location); };
    const bool wallsPassable = troop.jumping || _ownVillage;

    engine::Point end = goal.attackPoint;
    if (!troop.flying && !wallsPassable) {
        if (isBlocked(way.front()) && !reaches(end, way.front())) {
            walk.wall = way.front();
            return walk;
        }
        const auto blocked = std::find_if(way.begin() + 1, way.end(), isBlocked);
        if (blocked != way.end() && !reaches(end, *blocked)) {
            walk.wall = *blocked;
            end = _geometry.centerOf(*(blocked - 1));
        }
    }

    const auto arrival = std::ranges::find_if(way, [&](Location location) {
        return engine::distance(_geometry.centerOf(location), end) < kSamePoint || reaches(end, location);
    });
    std::vector<Location> corners = cornersOf(way, static_cast<std::size_t>(arrival - way.begin()));
    if (arrival != way.end()) {
        corners.push_back(*arrival);
        if (!walk.wall)
            walk.waypoints = waypointsAround(*arrival, nullptr);
    } else {
        walk.waypoints = waypointsAround(way.back(), &goal.locations);
        if (corners.back() != way.back()) {
            corners.push_back(way.back());
            // A repeated point is a jump.
            if (wallsPassable && isBlocked(way.back()))
                corners.push_back(way.back());
        }
    }

    for (const Location corner : corners)
        walk.points.push_back(_geometry.centerOf(corner));
    return walk;
}

/// The neighbours of a location that are among `only`, in the order of that list, or without it the free ones.
std::vector<engine::Point> Battlefield::waypointsAround(Location end, const std::vector<Location>* only) const {
    const auto isNeighbour = [end](Location location) {
        return std::ranges::find(kAround, location - end) != kAround.end();
    };
    std::vector<engine::Point> waypoints;
    if (only) {
        for (const Location location : *only) {
            if (isNeighbour(location))
                waypoints.push_back(_geometry.centerOf(location));
        }
        return waypoints;
    }
    for (const Location offset : kAround) {
        if (isFree(end + offset))
            waypoints.push_back(_geometry.centerOf(end + offset));
    }
    return waypoints;
}

}  // namespace kro::Game::Battle
