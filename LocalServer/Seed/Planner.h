#pragma once

#include <bitset>

#include "LocalServer/Rules/Village.h"

namespace kro::Server {

/// A cell of the map. A building or an obstacle stands at the largest cell of its square footprint.
struct Cell {
    int x = 0;
    int y = 0;

    // The check takes the zero that a defaulted comparison is measured against for a null pointer.
    auto operator<=>(const Cell&) const = default;  // NOLINT(modernize-use-nullptr)
};

constexpr Cell kCentre{50, 50};

/// Adds to a village, keeping track of the ground that is taken.
class Planner {
public:
    explicit Planner(Village& village);

    /// These give the new id.
    int build(int type, int level, Cell cell);
    int plant(int obstacleType, Cell cell, int gems);

    /// Where a footprint lies nearest to the target with `gap` free cells all round it. Throws when the village is
    /// full.
    Cell freePlaceNear(Cell target, int side, int gap) const;
    /// Strews obstacles over the free ground, away from the centre.
    void strewObstacles(int count, engine::Random& random);

private:
    static constexpr int kFirstCell = 30;
    static constexpr int kSide = 40;

    static std::optional<std::size_t> indexOf(int x, int y);
    bool isFree(Cell cell, int side, int gap) const;
    void take(Cell cell, int side);

    Village& _village;
    std::bitset<kSide * kSide> _taken;
    int _lastBuilding = 0;
    int _lastObstacle = 0;
};

}  // namespace kro::Server
