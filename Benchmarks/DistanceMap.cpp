// What a battle pays each time a building falls: a new distance map of a walled village, against a general Dijkstra.

#include <algorithm>

#include <benchmark/benchmark.h>
#include <boost/graph/compressed_sparse_row_graph.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>

#include "Scene/Game/Map/AStarSearch.h"

namespace {

using namespace kro::Game;
using Map::AStarSearch;
using Map::BuildingShape;
using Map::Terrain;
using Model::BuildingClass;

// The map is 200 by 200 cells, so the graph has 40,000 vertices.
constexpr int kSide = 200;
constexpr AStarSearch::Key kMelee{BuildingClass::Defense, 1};

/// Rooms of eight cells square, with a tower in each.
std::vector<BuildingShape> walledVillage() {
    // Both ends of the walled range are multiples of the room size, so the outer walls close: 32
    // to 64 makes four rooms each way, sixteen towers in all.
    constexpr int kRoom = 8;
    constexpr int kFirstWall = 32;
    constexpr int kLastWall = 64;
    std::vector<BuildingShape> village;
    const auto add = [&](BuildingClass kind, Cell cell, Cell plot, Cell body) {
        const auto footprint = Map::Footprint::at(locationOf(cell), plot, body);
        village.push_back({.buildingClass = kind, .used = footprint.used, .stroke = footprint.stroke});
    };
    for (int x = kFirstWall; x <= kLastWall; ++x) {
        for (int y = kFirstWall; y <= kLastWall; ++y) {
            if (x % kRoom == 0 || y % kRoom == 0)
                add(BuildingClass::Wall, {x, y}, {1, 1}, {1, 1});
            else if (x % kRoom == 5 && y % kRoom == 5)
                add(BuildingClass::Defense, {x, y}, {3, 3}, {2, 2});
        }
    }
    return village;
}

void ours(benchmark::State& state) {
    const auto village = walledVillage();
    // Built before the loop, so that the timing covers the distance map alone.
    AStarSearch searcher(village, kSide, kSide);
    for (auto _ : state) {
        searcher.initDistanceMap(village, kMelee);
        // Makes the compiler treat the results as read, so that it cannot drop the work.
        benchmark::ClobberMemory();
    }
}

struct Step {
    int cost;
};

using Graph = boost::compressed_sparse_row_graph<boost::directedS, boost::no_property, Step, boost::no_property,
                                                 unsigned, unsigned>;

// Numbers the cells column by column: {1, 2} becomes 202. A y outside the map would land on
// another column's cell, so callers pass cells on the map.
unsigned vertexOf(Location location) {
    return static_cast<unsigned>(location.x * kSide + location.y);
}

// Each edge carries the cost of entering its target cell: 10 for a straight step, 20 for a
// diagonal one, and 100 more onto a wall, so a diagonal step onto a wall costs 120.
Graph graphOf(const AStarSearch& searcher) {
    constexpr std::array<Location, 8> kSteps{{{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}};
    constexpr int kCostPerAxis = 10;
    constexpr int kWallCost = 100;
    std::vector<std::pair<unsigned, unsigned>> edges;
    std::vector<Step> steps;
    for (int vertex = 0; vertex < kSide * kSide; ++vertex) {
        const Location from{vertex / kSide, vertex % kSide};
        for (const Location step : kSteps) {
            const Terrain terrain = searcher.terrainAt(from + step);
            // This also has to keep steps off the map out of the graph, so it relies on terrainAt
            // answering Blocked there.
            if (terrain == Terrain::Blocked)
                continue;
            edges.emplace_back(vertexOf(from), vertexOf(from + step));
            steps.push_back(
                {kCostPerAxis * (std::abs(step.x) + std::abs(step.y)) + (terrain == Terrain::Wall ? kWallCost : 0)});
        }
    }
    // The edges must be ordered by their source vertex, which the ascending outer loop ensures.
    // The costs are matched to the edges by position, so the two lists must grow together.
    return {boost::edges_are_sorted, edges.begin(), edges.end(), steps.begin(), kSide * kSide};
}

void boostGraph(benchmark::State& state) {
    const auto village = walledVillage();
    const Graph graph = graphOf(AStarSearch(village, kSide, kSide));
    std::vector<unsigned> sources;
    for (const BuildingShape& building : village) {
        if (building.buildingClass != BuildingClass::Wall)
            std::ranges::transform(building.used, std::back_inserter(sources), vertexOf);
    }

    std::vector<unsigned> next(kSide * kSide);
    std::vector<int> distances(next.size());
    std::vector<boost::default_color_type> colors(next.size());
    const auto index = get(boost::vertex_index, graph);
    // Takes the vector by reference, because the property map keeps an iterator into it.
    const auto byVertex = [&](auto& values) { return boost::make_iterator_property_map(values.begin(), index); };
    for (auto _ : state) {
        // The search starts from all the sources at once at distance 0 and resets the three arrays
        // itself, so they can be reused between passes.
        boost::dijkstra_shortest_paths(graph, sources.begin(), sources.end(), byVertex(next), byVertex(distances),
                                       get(&Step::cost, graph), index, std::less<int>(), std::plus<int>(),
                                       std::numeric_limits<int>::max(), 0, boost::default_dijkstra_visitor(),
                                       byVertex(colors));
        benchmark::ClobberMemory();
    }
}

BENCHMARK(ours)->Name("DistanceMap/Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(boostGraph)->Name("DistanceMap/BoostGraph")->Unit(benchmark::kMillisecond);

}  // namespace
