#pragma once

#include <vector>

#include "Model/Config/ModelTypes.h"
#include "Scene/Game/Map/Coordinates.h"

namespace kro::Game::Map {

/// The locations that a building takes up. Each list runs by x, and within that by y.
struct Footprint {
    /// A plot whose front corner is `corner`, with a body in its middle. Both sizes are in cells.
    static Footprint at(Location corner, Cell plotSize, Cell bodySize);

    void shift(Location offset);

    std::vector<Location> used;    ///< The whole plot.
    std::vector<Location> stroke;  ///< The body, which nobody walks through.
    std::vector<Location> space;   ///< The plot around the body; the box when the body fills the plot.
    std::vector<Location> box;     ///< A ring around the plot, one cell wide.
    Location renderLocation;       ///< Where the building takes its turn in the drawing order.
};

/// What path finding knows of a building: plain values, for any thread.
struct BuildingShape {
    int id = 0;
    Model::BuildingClass buildingClass = Model::BuildingClass::None;
    Model::BuildingStatus status = Model::BuildingStatus::Normal;
    std::vector<Location> used;
    std::vector<Location> stroke;
};

}  // namespace kro::Game::Map
