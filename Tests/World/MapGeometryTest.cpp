/*
 * Checks the arithmetic between scene points, map locations, cells and building footprints. The
 * MapGeometry objects are compile-time constants, so their expectations are independent of each
 * other. CellGrid is the one object changed along the way.
 */
#include <gmock/gmock.h>

#include "Scene/Game/Map/CellGrid.h"
#include "Scene/Game/Map/Footprint.h"
#include "Scene/Game/Map/MapGeometry.h"

namespace kro::Game {
namespace {

constexpr MapGeometry kMap{.blockSize = {28, 21}, .mapSize = {200, 200}, .firstBlockPosition = {1280, 3200}};

TEST(MapGeometry, FindsTheLocationOfAPoint) {
    for (const Location location : {Location{0, 0}, Location{61, 139}, Location{198, 2}})
        EXPECT_EQ(kMap.locationAt(kMap.positionOf(location)), location);

    // This point separates the two lookups: nearestLocation gives 2 for the second coordinate and
    // locationAt gives 3, so neither can replace the other.
    const engine::Point between = kMap.firstBlockPosition - engine::Point{0.75f * 28, 1.65f * 21};
    EXPECT_EQ(kMap.nearestLocation(between), (Location{1, 2}));
    EXPECT_EQ(kMap.locationAt(between), (Location{1, 3}));
    // Halving cuts toward zero, so -1 falls in cell 0, not -1.
    EXPECT_EQ(cellOf({-1, 3}), (Cell{0, 1}));
    EXPECT_EQ(kMap.clamped(kMap.locationAt({1e30f, -1e3f})), (Location{199, 0}));
}

TEST(MapGeometry, RoundsALocationByAddingOneHalfInDoubleAndCuttingTheFractionOff) {
    // On a unit lattice a point straight down from the first block lies at (d, d) with fractions.
    constexpr MapGeometry kUnit{.blockSize = {1, 1}, .mapSize = {200, 200}, .firstBlockPosition = {0, 0}};
    // In float, 0.49999997 + 0.5 would round up to 1; in double it stays below and is cut to 0.
    for (const auto& [down, expected] : {std::pair{0.49999997f, 0}, {0.5f, 1}, {-14.5f, -14}, {-0.7f, 0}, {2.5f, 3}})
        EXPECT_EQ(kUnit.nearestLocation({0, -down}), (Location{expected, expected})) << down;
}

TEST(MapGeometry, OnlyBuildableCellsHoldIds) {
    CellGrid grid;
    for (const auto& [cell, kept] :
         {std::pair{Cell{30, 69}, true}, {{29, 40}, false}, {{40, 70}, false}, {{-9, 0}, false}}) {
        grid.set(cell, 5);
        EXPECT_EQ(grid.at(cell), kept ? 5 : 0);
    }
}

TEST(MapGeometry, AFootprintHasABodyInAPlotInABox) {
    // The body runs from 56 to 61, 6 by 6, and the stroke is 4 by 4: 36 - 16 gives the 20 of
    // space.
    const auto tower = Map::Footprint::at({61, 61}, {3, 3}, {2, 2});
    EXPECT_EQ(tower.used.front(), (Location{56, 56}));
    EXPECT_EQ(tower.used.back(), (Location{61, 61}));
    EXPECT_EQ(tower.stroke.front(), (Location{57, 57}));
    EXPECT_EQ(tower.stroke.back(), (Location{60, 60}));
    EXPECT_EQ(tower.renderLocation, (Location{58, 58}));
    EXPECT_EQ(tower.space.size(), 20u);
    EXPECT_EQ(tower.box.size(), 64u);

    const auto wall = Map::Footprint::at({61, 61}, {1, 1}, {1, 1});
    EXPECT_EQ(wall.space, wall.box);
}

}  // namespace
}  // namespace kro::Game
