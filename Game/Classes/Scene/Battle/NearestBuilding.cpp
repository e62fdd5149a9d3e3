/*
 * Finds the building nearest to a place, either by comparing squared distances to all of them or
 * by walking square rings outward on the cell grid until one holds a match.
 */
#include "Scene/Battle/NearestBuilding.h"

#include "Scene/Battle/Closest.h"

namespace kro::Game::Battle {

namespace {

constexpr int kLastRing = 19;

/// Visits the border of a square by x, and within that by y.
void walkRing(Cell first, Cell last, const auto& visit) {
    for (int x = first.x; x <= last.x; ++x) {
        // The outer columns are visited cell by cell, those between only at both ends: corners 4,4
        // and 6,6 give three, two and three cells.
        const int step = x == first.x || x == last.x ? 1 : last.y - first.y;
        for (int y = first.y; y <= last.y; y += step)
            visit(Cell{x, y});
    }
}

}  // namespace

std::optional<int> nearestBuilding(const BuildingPlaces& buildings, Location from, const CellGrid& grid,
                                   RingCenter center) {
    Closest<int> closest;
    if (buildings.size() <= kMostComparedBuildings) {
        for (const auto& [id, place] : buildings)
            closest.offer(id, squaredDistance(from, place));
        return closest.best();
    }

    const Cell middle = cellOf(from);
    const auto examine = [&](Cell cell) {
        if (const int id = grid.at(cell); id != 0 && buildings.contains(id))
            closest.offer(id, squaredDistance(middle, cell));
    };
    // For FourCells the near corner moves in by one: around cell 10,10, ring 1 spans 10 to 11 and
    // ring 2 spans 9 to 12.
    const Cell inset = center == RingCenter::FourCells ? Cell{1, 1} : Cell{};
    examine(middle);
    for (int ring = 1; ring <= kLastRing && !closest.best(); ++ring)
        walkRing(middle - Cell{ring, ring} + inset, middle + Cell{ring, ring}, examine);
    return closest.best();
}

}  // namespace kro::Game::Battle
