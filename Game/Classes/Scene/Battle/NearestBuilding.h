#pragma once

#include <map>
#include <optional>

#include "Scene/Game/Map/CellGrid.h"

namespace kro::Game::Battle {

/// The render locations of some buildings, by object id.
using BuildingPlaces = std::map<int, Location>;

/// Up to this many buildings are all compared; more are sought ring by ring.
inline constexpr std::size_t kMostComparedBuildings = 75;

/// The rings of a search are squares around one cell, or around the 2 x 2 cells of which it is the first.
enum class RingCenter { OneCell, FourCells };

template <class Kind>
float squaredDistance(GridPoint<Kind> a, GridPoint<Kind> b) {
    return (a - b).toPoint().lengthSquared();
}

/// The id of the building that is nearest as the crow flies. A few are all compared; many are sought ring by ring on
/// the grid, and it is meant that those beyond the 19th ring are not found.
std::optional<int> nearestBuilding(const BuildingPlaces& buildings, Location from, const CellGrid& grid,
                                   RingCenter center);

}  // namespace kro::Game::Battle
