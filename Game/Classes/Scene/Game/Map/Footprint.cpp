/*
 * Turns a building's corner and two sizes into lists of locations, by laying rectangles over one
 * another and cutting holes in them. `Footprint::at` does this once, and `shift` then moves the
 * finished lists and the render location together, which keeps them in step without a second
 * calculation.
 */
#include "Scene/Game/Map/Footprint.h"

namespace kro::Game::Map {

namespace {

struct Area {
    Location origin;
    Location size;

    bool contains(Location location) const {
        const Location inside = location - origin;
        return inside.x >= 0 && inside.x < size.x && inside.y >= 0 && inside.y < size.y;
    }

    std::vector<Location> locationsWithout(const Area& hole) const {
        std::vector<Location> locations;
        for (int x = 0; x < size.x; ++x) {
            for (int y = 0; y < size.y; ++y) {
                if (const Location location = origin + Location{x, y}; !hole.contains(location))
                    locations.push_back(location);
            }
        }
        return locations;
    }
};

Location spanOf(Cell size) {
    return Location{size.x, size.y} * kLocationsPerCell;
}

/// A larger body is drawn from further forward, so that those who walk beside it pass behind its flanks.
int renderDepthOf(Cell bodySize) {
    return bodySize.y <= 1 ? 0 : bodySize.y == 2 ? 1 : 2;
}

}  // namespace

// The corner is the highest location of the plot on both axes. With corner (11, 11), a plot of 3 x
// 3 cells and a body of 2 x 2, the plot covers 6 to 11 on each axis, the body 7 to 10 and the
// surroundings 4 to 13; the render location is (8, 8).
Footprint Footprint::at(Location corner, Cell plotSize, Cell bodySize) {
    const Location rim = spanOf({1, 1});
    const Area plot{corner - spanOf(plotSize) + Location{1, 1}, spanOf(plotSize)};
    // A cell of difference is two locations, one for either side, so the difference in cells is
    // already the margin in locations.
    const Area body{plot.origin + Location{plotSize.x - bodySize.x, plotSize.y - bodySize.y}, spanOf(bodySize)};
    const Area surroundings{plot.origin - rim, plot.size + rim * 2};

    // An empty hole has no size and contains nothing, so the whole rectangle is listed.
    Footprint footprint{.used = plot.locationsWithout({}),
                        .stroke = body.locationsWithout({}),
                        .space = plot.locationsWithout(body),
                        .box = surroundings.locationsWithout(plot),
                        .renderLocation = body.origin + Location{1, 1} * renderDepthOf(bodySize)};
    if (footprint.space.empty())
        footprint.space = footprint.box;
    return footprint;
}

void Footprint::shift(Location offset) {
    for (std::vector<Location>* locations : {&used, &stroke, &space, &box}) {
        for (Location& location : *locations)
            location += offset;
    }
    renderLocation += offset;
}

}  // namespace kro::Game::Map
