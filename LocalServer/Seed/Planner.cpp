/*
 * Places buildings and obstacles in a village and keeps one bit for each cell of a square map. The
 * constructor marks what already stands there, and build and plant mark what they add. Neither
 * checks that the cell is free, so a caller should first get one from freePlaceNear, as
 * strewObstacles does its own check.
 */
#include "LocalServer/Seed/Planner.h"

#include <limits>

namespace kro::Server {

Planner::Planner(Village& village) : _village(village) {
    for (const Stored::Building& building : village.player.buildings()) {
        take({building.x(), building.y()}, village.row(building).side);
        // New ids continue from the highest in use, so gaps are not filled: after 1, 2 and 5 comes
        // 6.
        _lastBuilding = std::max(_lastBuilding, building.id());
    }
    for (const Stored::Obstacle& obstacle : village.player.obstacles()) {
        take({obstacle.x(), obstacle.y()}, village.world.tables.obstacles.at(obstacle.type()).side);
        _lastObstacle = std::max(_lastObstacle, obstacle.id());
    }
}

int Planner::build(int type, int level, Cell cell) {
    take(cell, _village.world.tables.buildings.at(type).side);
    return _village.addBuilding(++_lastBuilding, type, level, cell.x, cell.y).id();
}

int Planner::plant(int obstacleType, Cell cell, int gems) {
    take(cell, _village.world.tables.obstacles.at(obstacleType).side);
    Stored::Obstacle& obstacle = *_village.player.add_obstacles();
    obstacle.set_id(++_lastObstacle);
    obstacle.set_type(obstacleType);
    obstacle.set_x(cell.x);
    obstacle.set_y(cell.y);
    obstacle.set_gems(gems);
    return obstacle.id();
}

// Tries every cell and measures from the middle of the footprint, which lies side / 2 below its
// largest cell: side 3 at x 51 covers 49 to 51, with its middle at 50. On a tie the first found
// stays, the one with the lowest x and then the lowest y.
Cell Planner::freePlaceNear(Cell target, int side, int gap) const {
    std::optional<Cell> best;
    int bestDistance = std::numeric_limits<int>::max();
    for (int x = kFirstCell; x < kFirstCell + kSide; ++x) {
        for (int y = kFirstCell; y < kFirstCell + kSide; ++y) {
            const int dx = x - side / 2 - target.x;
            const int dy = y - side / 2 - target.y;
            if (dx * dx + dy * dy < bestDistance && isFree({x, y}, side, gap)) {
                best = {x, y};
                bestDistance = dx * dx + dy * dy;
            }
        }
    }
    if (!best && gap == 0)
        throw std::runtime_error("a village has no room for all its buildings");
    // When nothing fits, the search repeats with a smaller gap, from 2 to 1 to 0, and only a
    // failure at 0 throws.
    return best ? *best : freePlaceNear(target, side, gap - 1);
}

void Planner::strewObstacles(int count, engine::Random& random) {
    constexpr int kClearingRadius = 11;
    constexpr int kTriesForEach = 20;
    const auto& kinds = _village.world.tables.obstacles;
    // The limit on tries ends the loop on a crowded map, so fewer may be planted than asked. A
    // count of 5 allows 100 tries.
    for (int tries = count * kTriesForEach; tries > 0 && count > 0 && !kinds.empty(); --tries) {
        const auto& [type, row] = *std::next(kinds.begin(), random.below(static_cast<int>(kinds.size())));
        const Cell cell{kFirstCell + random.below(kSide), kFirstCell + random.below(kSide)};
        const int dx = cell.x - kCentre.x;
        const int dy = cell.y - kCentre.y;
        // Squared distances avoid a root: an offset of 8 and 8 gives 128 against 121 and passes,
        // while 7 and 8 gives 113 and fails.
        if (dx * dx + dy * dy >= kClearingRadius * kClearingRadius && isFree(cell, row.side, /*gap=*/1)) {
            plant(type, cell, row.gems);
            --count;
        }
    }
}

std::optional<std::size_t> Planner::indexOf(int x, int y) {
    const auto isInside = [](int cell) { return cell >= kFirstCell && cell < kFirstCell + kSide; };
    if (!isInside(x) || !isInside(y))
        return std::nullopt;
    // Cells are numbered row by row from the map's corner: x 31, y 32 gives 2 * 40 + 1 = 81.
    return (y - kFirstCell) * kSide + x - kFirstCell;
}

bool Planner::isFree(Cell cell, int side, int gap) const {
    for (int x = cell.x - side + 1 - gap; x <= cell.x + gap; ++x) {
        for (int y = cell.y - side + 1 - gap; y <= cell.y + gap; ++y) {
            // Ground off the map counts as taken, so the gap must lie inside as well. With side 3
            // and gap 1, x can run from 33 to 68.
            if (const auto index = indexOf(x, y); !index || _taken[*index])
                return false;
        }
    }
    return true;
}

void Planner::take(Cell cell, int side) {
    for (int x = cell.x - side + 1; x <= cell.x; ++x) {
        for (int y = cell.y - side + 1; y <= cell.y; ++y) {
            // Cells off the map are skipped, so a footprint that overlaps the edge marks only its
            // inner part.
            if (const auto index = indexOf(x, y))
                _taken.set(*index);
        }
    }
}

}  // namespace kro::Server
