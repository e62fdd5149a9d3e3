#pragma once

#include "Scene/Game/Map/Coordinates.h"

namespace kro::Game {

/// Where the map's locations lie in the playground. A plain value, so another thread can have a copy.
struct MapGeometry {
    engine::Size blockSize;            ///< Of one location's diamond.
    engine::Size mapSize;              ///< In locations.
    engine::Point firstBlockPosition;  ///< Of location (0, 0).

    int rows() const { return static_cast<int>(mapSize.width); }
    int columns() const { return static_cast<int>(mapSize.height); }

    bool contains(Location location) const {
        return location.x >= 0 && location.x < rows() && location.y >= 0 && location.y < columns();
    }
    /// The nearest location on the map.
    Location clamped(Location location) const;

    /// The bottom vertex and the middle of a location's diamond, on the map or off it.
    engine::Point positionOf(Location location) const;
    engine::Point centerOf(Location location) const;

    /// The location whose position is nearest to a layer point.
    Location nearestLocation(engine::Point point) const;
    /// The same among the locations whose coordinates are both odd or both even.
    Location locationAt(engine::Point point) const;
};

}  // namespace kro::Game
