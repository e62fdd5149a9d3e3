/*
 * Finds walks across the grid and turns them into short lists of points. regenerateBitMap builds
 * the searcher that both path methods share; without it they return an empty path. Each method
 * picks or checks its goal, gets a route of locations from findRoute, and feeds the locations'
 * centres to Waypoints, which keeps just the points a walker needs. The walk to a building may
 * also stop early, at a wall or as soon as its aim is within range.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "Components/ComponentNames.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/Random.h"
#include "KroFramework/Core/Entity.h"
#include "Scene/Game/Map/AStarSearch.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/SceneOwner.h"

namespace kro::Game {

using namespace Components;
using engine::Clock;
using engine::Point;
using Map::AStarSearch;

namespace {

using Path = PlaygroundLayer::Path;
using Locations = std::vector<Location>;

constexpr std::array<Location, 4> kSides{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

/// From 0 up to a whole turn.
float directionOf(Point step) {
    constexpr float kHalfTurn = std::numbers::pi_v<float>;
    // A step without x would divide by zero below. A step of no length comes out as a quarter
    // turn.
    if (step.x == 0)
        return step.y < 0 ? 3 * kHalfTurn / 2 : kHalfTurn / 2;
    // The arc tangent covers only a quarter turn to either side, so the quadrant is put right by
    // hand: (-1, 1) gives -45 + 180 = 135 degrees, and (1, -1) gives -45 + 360 = 315.
    const float slope = std::atan(step.y / step.x);
    return step.x < 0 ? slope + kHalfTurn : step.y < 0 ? slope + 2 * kHalfTurn : slope;
}

/// Thins a walk from one location's middle to the next down to its first point and the point after each corner.
class Waypoints {
public:
    // The direction is measured from the anchor, not from the point before. Passing (0, 0), (1,
    // 0), (2, 0), (2, 1), (2, 2), (2, 3) keeps (0, 0), then (2, 1) as the first point off the
    // line, then (2, 2), which sets the direction of the new leg. (2, 3) lies on that leg and is
    // left to endAt.
    void pass(Point point) {
        if (!_anchor) {
            stopAt(point);
        } else if (const float direction = directionOf(point - *_anchor); direction != _direction) {
            // The second point only sets the direction of the first leg. There is no corner before
            // it, so it is not kept.
            if (_passed >= kPassedBeforeFirstCorner)
                _points.push_back(point);
            _anchor = point;
            _direction = direction;
        }
        ++_passed;
    }

    /// A point that is kept in any case.
    void stopAt(Point point) {
        _points.push_back(point);
        _anchor = point;
        _direction = 0;
    }

    /// A walk that ends on top of something gets its last point twice.
    void endAt(Point point, bool onTop) {
        if (_points.empty() || _points.back() != point)
            _points.insert(_points.end(), onTop ? 2 : 1, point);
    }

    // Moves the points out, so it has to be the last call.
    Path take() { return std::move(_points); }

private:
    static constexpr int kPassedBeforeFirstCorner = 2;

    Path _points;
    std::optional<Point> _anchor;
    float _direction = 0;
    int _passed = 0;
};

bool isFree(const AStarSearch& searcher, Location location) {
    return searcher.terrainAt(location) == Map::Terrain::Free;
}

std::optional<Location> firstFree(const AStarSearch& searcher, const Locations& locations) {
    const auto found = std::ranges::find_if(locations, [&](Location each) { return isFree(searcher, each); });
    return found != locations.end() ? std::optional(*found) : std::nullopt;
}

// It is meant that with no free place the walker heads for the map's corner.
Location anyFreePlace(const AStarSearch& searcher, const Locations& places) {
    // The list must not be empty, which makePathFromEntityToBuilding checks beforehand. If the
    // drawn place is taken, the first free one in list order is used.
    const Location drawn = places[engine::Random::shared().below(static_cast<int>(places.size()))];
    return isFree(searcher, drawn) ? drawn : firstFree(searcher, places).value_or(Location{});
}

/// Sorts the places by their distance.
Location nearestFreePlace(const AStarSearch& searcher, Locations& places, Location from, int fallbackIndex) {
    // Squared lengths sort just as lengths do. The caller's own list is reordered, and places
    // equally far away keep their order.
    std::ranges::stable_sort(places, {}, [&](Location place) { return (place - from).toPoint().lengthSquared(); });
    if (const auto free = firstFree(searcher, places))
        return *free;
    engine::log::debug("没有可以走出来的格子啊！！！");
    // The index is clamped into the list: 9 with four places gives the last one, 3.
    return places[std::clamp(fallbackIndex, 0, static_cast<int>(places.size()) - 1)];
}

/// The locations to walk through, in that order; just the goal for a walker who is there already.
Locations findRoute(AStarSearch& searcher, Location from, Location to, bool capped, std::string_view failure) {
    const double start = Clock::monotonicSeconds();
    Locations route;
    if (!searcher.search(from, to, route, capped)) {
        engine::log::debug(failure, " ", from.x, " : ", from.y, " : ", to.x, " : ", to.y,
                           " :: ", Clock::monotonicSeconds() - start);
        // Callers take an empty route as the sign of failure.
        return {};
    }
    if (from == to)
        return {to};
    // The search hands the route over with the goal's end first.
    std::ranges::reverse(route);
    return route;
}

// Compares the entity with the records of each building model in turn. A target of another type,
// or one that is not listed, gives null and so an empty path.
Map::BuildingInfoPtr destinationRecord(const PlaygroundLayer& playground, const PlaygroundLayer::EntityPtr& target) {
    using enum Model::EntityType;
    if (const auto type = target->property(ENTITY_PROPERTY_TYPE); type != Building && type != Obstacle && type != Trap)
        return nullptr;
    for (const BuildingModel model : kBuildingModels) {
        for (const Map::BuildingInfoPtr& record : playground.getBuildingsByModel(model)) {
            if (record->entity() == target)
                return record;
        }
    }
    return nullptr;
}

Point centerOf(const Core::Entity& entity) {
    return entity.hasProperty(ENTITY_PROPERTY_CENTER) ? entity.property(ENTITY_PROPERTY_CENTER) : entity.getPosition();
}

}  // namespace

// The searcher reflects the buildings as they were at this call, so it has to be built again after
// one has been placed or moved.
void PlaygroundLayer::regenerateBitMap() {
    const std::int64_t start = Clock::monotonicMilliseconds();
    _searcher = std::make_unique<AStarSearch>(Map::shapesOf(buildings()), _geometry.rows(), _geometry.columns(),
                                              isOwnerLocal());
    engine::log::debug(
        "======::=====PlaygroundLayer::regenerateBitMap : using time: ", Clock::monotonicMilliseconds() - start, " ");
}

Path PlaygroundLayer::makePathFromEntityToBuilding(const EntityPtr& source, const EntityPtr& target, float range,
                                                   Path* neighbours, int index, Location* wallPoint,
                                                   bool* partial) const {
    const Map::BuildingInfoPtr building = _searcher && source && target ? destinationRecord(*this, target) : nullptr;
    if (!building || building->spaceBlockIndexies().empty())
        return {};

    const bool atHome = isOwnerLocal();
    const Location from = _geometry.locationAt(centerOf(*source));
    // A copy, because nearestFreePlace sorts the list and the building's own must keep its order.
    Locations places = building->spaceBlockIndexies();
    const Location to = atHome ? anyFreePlace(*_searcher, places) : nearestFreePlace(*_searcher, places, from, index);
    engine::log::debug("sourcBlock:{ ", from.x, ", ", from.y, "} , destBlock:{ ", to.x, ", ", to.y, "}");

    // wallPoint works both ways: on entry its x can ask for a capped search, and on return it
    // holds the first wall in the way. Without such a wall it is left untouched.
    const bool capped = wallPoint && wallPoint->x == kCappedSearch;
    const Locations route = findRoute(*_searcher, from, to, capped, "ERROR! PATH NOT FOUND");
    if (route.empty())
        return {};

    // Away from home, one who cannot jump goes for the first wall in the way instead.
    const bool jumps = source->componentNamed("jumpable") != nullptr;
    const auto isOpen = [this](Location location) { return isFree(*_searcher, location); };
    const auto wall = atHome || jumps ? route.end() : std::ranges::find_if_not(route, isOpen);
    if (wall != route.end() && wallPoint)
        *wallPoint = *wall;
    const Point aim = wall != route.end() ? _geometry.centerOf(*wall) : target->property(ENTITY_PROPERTY_CENTER);
    // The search takes in the wall itself, whose distance to the aim is 0. With centres 1 apart, a
    // wall at index 4 and a range of 2, the walk stops at index 2; with a range of 0 it stops at
    // the wall.
    const auto inRange = std::find_if(route.begin(), wall == route.end() ? wall : wall + 1, [&](Location location) {
        return distance(_geometry.centerOf(location), aim) <= range;
    });
    const auto stop = std::min(inRange, wall);
    // Partial means that the route was walked to its end without the aim coming into range, and
    // that this end is not the chosen goal.
    if (partial)
        *partial = stop == route.end() && route.back() != to;

    Waypoints waypoints;
    std::for_each(route.begin(), stop, [&](Location location) { waypoints.pass(_geometry.centerOf(location)); });
    const auto offer = [&](Location location) {
        if (neighbours)
            neighbours->push_back(_geometry.centerOf(location));
    };
    // A route walked to its end offers the building's places next to the last location. One that
    // stopped in range offers the free sides of the stop.
    if (stop == route.end()) {
        waypoints.endAt(_geometry.centerOf(route.back()), jumps && !isOpen(route.back()));
        for (const Location place : places) {
            if (std::ranges::count(kSides, place - route.back()) != 0)
                offer(place);
        }
    } else {
        waypoints.stopAt(_geometry.centerOf(*stop));
        for (const Location side : kSides) {
            if (stop == inRange && isOpen(*stop + side))
                offer(*stop + side);
        }
    }
    return waypoints.take();
}

Path PlaygroundLayer::makePathFromBlockToBlock(Location from, Location to) const {
    if (!_searcher || getBuildingInfoAtBlock(from) || getBuildingInfoAtBlock(to))
        return {};
    Locations route = findRoute(*_searcher, from, to, /*capped=*/true, "ERROR! PATH NOT FOUND(BLOCK 2 BLOCK)");
    if (route.empty())
        return {};
    // The walker already stands on the first location, so it is dropped. A route of one location
    // is kept, or there would be no point to return.
    if (route.size() > 1)
        route.erase(route.begin());

    Waypoints waypoints;
    for (const Location location : route) {
        // A location that is not free is kept as a stop even in the middle of a straight line.
        if (isFree(*_searcher, location))
            waypoints.pass(_geometry.centerOf(location));
        else
            waypoints.stopAt(_geometry.centerOf(location));
    }
    waypoints.endAt(_geometry.centerOf(route.back()), !isFree(*_searcher, route.back()));
    return waypoints.take();
}

}  // namespace kro::Game
