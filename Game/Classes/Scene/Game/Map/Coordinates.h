#pragma once

#include <compare>

#include "Engine/Base/Geometry.h"

// The map has three kinds of coordinates: layer points (`engine::Point`, in the playground's own space), locations and
// cells. Both axes of the last two run down the screen, x to the right and y to the left.
namespace kro::Game {

/// A pair of whole numbers that mixes only with others of its kind.
template <class Kind>
struct GridPoint {
    int x = 0;
    int y = 0;

    /// From and to the form that messages and the model use. Fractions are cut off, and wild values are tamed.
    static constexpr GridPoint of(engine::Point point) { return {whole(point.x), whole(point.y)}; }
    constexpr engine::Point toPoint() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    constexpr GridPoint operator+(GridPoint other) const { return {x + other.x, y + other.y}; }
    constexpr GridPoint operator-(GridPoint other) const { return {x - other.x, y - other.y}; }
    constexpr GridPoint operator-() const { return {-x, -y}; }
    constexpr GridPoint operator*(int factor) const { return {x * factor, y * factor}; }
    constexpr GridPoint& operator+=(GridPoint other) { return *this = *this + other; }
    constexpr GridPoint& operator-=(GridPoint other) { return *this = *this - other; }
    // The check takes the zero that a defaulted comparison is measured against for a null pointer.
    constexpr auto operator<=>(const GridPoint&) const = default;  // NOLINT(modernize-use-nullptr)

private:
    static constexpr int whole(float value) {
        constexpr float kFar = 1 << 24;
        return static_cast<int>(value > kFar ? kFar : value > -kFar ? value : -kFar);
    }
};

/// A small block: the unit of drawing order, footprints and paths.
using Location = GridPoint<struct LocationKind>;

/// A big block of 2 x 2 locations: the unit of building sizes, of the grids and of positions in the model.
using Cell = GridPoint<struct CellKind>;

inline constexpr int kLocationsPerCell = 2;

/// The front one of the cell's four locations.
constexpr Location locationOf(Cell cell) {
    return {cell.x * kLocationsPerCell + 1, cell.y * kLocationsPerCell + 1};
}

/// Rounds toward zero.
constexpr Cell cellOf(Location location) {
    return {location.x / kLocationsPerCell, location.y / kLocationsPerCell};
}

/// Whether this is the one location that stands for its cell.
constexpr bool standsForCell(Location location) {
    return location.x % kLocationsPerCell != 0 && location.y % kLocationsPerCell != 0;
}

}  // namespace kro::Game
