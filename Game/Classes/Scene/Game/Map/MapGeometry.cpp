#include "Scene/Game/Map/MapGeometry.h"

#include <algorithm>
#include <cmath>

#include "KroFramework/Utilities/ValueConversions.h"

namespace kro::Game {

namespace {

/// A layer point as a location with fractions.
engine::Point latticePoint(const MapGeometry& map, engine::Point point) {
    if (map.blockSize.width == 0 || map.blockSize.height == 0)
        return {};
    const float left = (map.firstBlockPosition.x - point.x) / map.blockSize.width;
    const float down = (map.firstBlockPosition.y - point.y) / map.blockSize.height;
    return {down - left, down + left};
}

// The half is added in double precision, so a float just below one half stays below it, and negative values round
// toward zero. Wild values are tamed first, as `Location::of` tames them.
int roundedAxis(float value) {
    constexpr double kFar = 1 << 24;
    const double tamed = value > kFar ? kFar : value > -kFar ? value : -kFar;
    return Utilities::plusHalfTruncated(tamed);
}

Location rounded(engine::Point exact) {
    return {roundedAxis(exact.x), roundedAxis(exact.y)};
}

}  // namespace

Location MapGeometry::clamped(Location location) const {
    return {std::max(0, std::min(location.x, rows() - 1)), std::max(0, std::min(location.y, columns() - 1))};
}

engine::Point MapGeometry::positionOf(Location location) const {
    const engine::Point at = location.toPoint();
    return firstBlockPosition + engine::Point{(at.x - at.y) * blockSize.width, -(at.x + at.y) * blockSize.height} / 2;
}

engine::Point MapGeometry::centerOf(Location location) const {
    return positionOf(location) + engine::Point{0, blockSize.height / 2};
}

Location MapGeometry::nearestLocation(engine::Point point) const {
    return rounded(latticePoint(*this, point));
}

Location MapGeometry::locationAt(engine::Point point) const {
    const engine::Point exact = latticePoint(*this, point);
    Location location = rounded(exact);
    if (location.x % 2 == location.y % 2)
        return location;

    const engine::Point error = exact - location.toPoint();
    if (std::abs(error.y) > std::abs(error.x))
        location.y += error.y > 0 ? 1 : -1;
    else
        location.x += error.x > 0 ? 1 : -1;
    return location;
}

}  // namespace kro::Game
