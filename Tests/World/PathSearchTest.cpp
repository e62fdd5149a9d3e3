/*
 * Checks two ways of finding a path over terrain built from building shapes. search runs from a
 * start to a given goal, while search2 follows a distance map that initDistanceMap must first have
 * prepared for the same key. Both write the path goal first into the caller's vector and report
 * success separately. Building ids come from a CellGrid handed to the searcher, not from the
 * shapes.
 */
#include <gmock/gmock.h>

#include "Scene/Game/Map/AStarSearch.h"

namespace kro::Game::Map {
namespace {

using Model::BuildingClass;
using testing::ElementsAre;
using Path = AStarSearch::Path;

// A zero step with length 1 gives a building on a single location. Stroke equals used, so the
// whole shape counts as body.
BuildingShape line(BuildingClass kind, Location from, Location step, int length) {
    BuildingShape shape{.id = 0, .buildingClass = kind, .used = {}, .stroke = {}};
    for (int i = 0; i < length; ++i)
        shape.used.push_back(from + step * i);
    shape.stroke = shape.used;
    return shape;
}

bool crossesWall(const AStarSearch& searcher, const Path& path) {
    return std::ranges::any_of(path, [&](Location each) { return searcher.terrainAt(each) == Terrain::Wall; });
}

TEST(PathSearch, RunsFromTheGoalBackToBeforeTheStart) {
    AStarSearch searcher({}, 20, 20);
    Path path;
    ASSERT_TRUE(searcher.search({2, 2}, {5, 5}, path, false));
    EXPECT_THAT(path, ElementsAre(Location{5, 5}, Location{4, 4}, Location{3, 3}));

    // Starting on the goal succeeds with an empty path, and the entries of the previous search are
    // gone.
    EXPECT_TRUE(searcher.search({2, 2}, {2, 2}, path, false));
    EXPECT_TRUE(path.empty());
}

TEST(PathSearch, GoesRoundAShortWallAndThroughALongOne) {
    // Half length 2 covers rows 18 to 22, a cheap detour. Half length 18 covers rows 2 to 38 of 0
    // to 39, so a way round still exists but costs more than breaking through.
    for (const auto& [halfLength, through] : {std::pair{2, false}, std::pair{18, true}}) {
        AStarSearch searcher({line(BuildingClass::Wall, {20, 20 - halfLength}, {0, 1}, 2 * halfLength + 1)}, 40, 40);
        Path path;
        ASSERT_TRUE(searcher.search({15, 20}, {25, 20}, path, false));
        EXPECT_EQ(crossesWall(searcher, path), through) << halfLength;
    }
}

TEST(PathSearch, NeverEntersABuildingOrLeavesTheMap) {
    // The barrier covers rows -5 to 24, beyond both edges of the map, so no gap is left and the
    // searcher has to cope with locations outside it.
    BuildingShape barrier = line(BuildingClass::Army, {10, -5}, {0, 1}, 30);
    AStarSearch blocked({barrier}, 20, 20);
    Path path;
    EXPECT_FALSE(blocked.search({2, 2}, {15, 2}, path, false));
    EXPECT_FALSE(blocked.search({-1, 2}, {5, 2}, path, false));
    EXPECT_FALSE(blocked.search({2, 2}, {2, 20}, path, false));

    // The first searcher is done; a new one is built because the status is changed on the local
    // shape.
    barrier.status = Model::BuildingStatus::Destroyed;
    EXPECT_TRUE(AStarSearch({barrier}, 20, 20).search({2, 2}, {15, 2}, path, false));
}

TEST(PathSearch, ACappedSearchFallsShortOnlyAtHome) {
    // Rows 190 to 199 stay open, so the goal can be reached only by a long detour from row 20.
    AStarSearch searcher({line(BuildingClass::Army, {100, 0}, {0, 1}, 190)}, 200, 200);
    const Location goal{110, 20};
    Path path;
    for (const bool atHome : {true, false}) {
        searcher.setOwnVillage(atHome);
        ASSERT_TRUE(searcher.search({90, 20}, goal, path, /*capped=*/true));
        ASSERT_FALSE(path.empty());
        // A capped search at home returns true with a path that ends elsewhere, so callers must
        // compare its front with the goal.
        EXPECT_EQ(path.front() != goal, atHome);
    }
}

TEST(DistanceMap, LeadsToTheNearestBuildingUntilItIsCleared) {
    const std::vector village{line(BuildingClass::Defense, {71, 71}, {}, 1),
                              line(BuildingClass::Defense, {91, 71}, {}, 1)};
    CellGrid grid;
    // Cells are half of locations: 71 / 2 gives 35 and 91 / 2 gives 45.
    grid.set({35, 35}, 7);
    grid.set({45, 35}, 8);
    AStarSearch searcher(village, 200, 200);
    searcher.setBuildingGrid(grid);
    const AStarSearch::Key key{BuildingClass::Defense, 1};
    EXPECT_EQ(searcher.findTargetBuildingId({74, 71}, key), -1);

    searcher.initDistanceMap(village, key);
    Path path;
    ASSERT_TRUE(searcher.search2({74, 71}, key, path));
    // The target's location stands twice at the front, and the start is left out.
    EXPECT_THAT(path, ElementsAre(Location{71, 71}, Location{71, 71}, Location{72, 71}, Location{73, 71}));
    EXPECT_EQ(searcher.findTargetBuildingId({74, 71}, key), 7);
    EXPECT_EQ(searcher.findTargetBuildingId({199, 0}, key), 8);
    EXPECT_EQ(searcher.findTargetBuildingId({500, 0}, key), -1);

    searcher.clearDistanceMaps();
    EXPECT_FALSE(searcher.search2({74, 71}, key, path));
}

TEST(DistanceMap, OnlyThoseWhoShootIgnoreTheWallsNearATarget) {
    // The wall stands two locations from the target, across the straight way from the start.
    const std::vector village{line(BuildingClass::Defense, {10, 10}, {}, 1),
                              line(BuildingClass::Wall, {12, 8}, {0, 1}, 5)};
    AStarSearch searcher(village, 30, 30);
    // Range 4 is the first that goes through; range 3 still walks round. Each range has its own
    // key, so both maps can live in one searcher.
    for (const auto& [range, through] : {std::pair{3, false}, std::pair{4, true}}) {
        searcher.initDistanceMap(village, {BuildingClass::None, range});
        Path path;
        ASSERT_TRUE(searcher.search2({16, 10}, {BuildingClass::None, range}, path));
        EXPECT_EQ(path.front(), (Location{10, 10}));
        EXPECT_EQ(crossesWall(searcher, path), through) << range;
    }
}

}  // namespace
}  // namespace kro::Game::Map
