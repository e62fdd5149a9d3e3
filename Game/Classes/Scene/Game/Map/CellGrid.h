#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "Scene/Game/Map/Coordinates.h"

namespace kro::Game {

/// The kinds of things that stand on cells. Each has a list and a grid of its own.
enum class BuildingModel { Buildings, Obstacles, Traps };

inline constexpr std::array kBuildingModels{BuildingModel::Buildings, BuildingModel::Obstacles, BuildingModel::Traps};

/// The object id on each cell of the village and of a margin around it. A plain value.
class CellGrid {
public:
    static constexpr int kFirst = 28;
    static constexpr int kLast = 71;
    static constexpr int kFirstBuildable = 30;
    static constexpr int kLastBuildable = 69;

    static constexpr bool covers(Cell cell) { return isWithin(cell, kFirst, kLast); }
    static constexpr bool isBuildable(Cell cell) { return isWithin(cell, kFirstBuildable, kLastBuildable); }

    /// 0 for an empty cell, and for one that the grid does not cover.
    int at(Cell cell) const {
        const std::uint16_t id = covers(cell) ? _ids[indexOf(cell)] : 0;
        return id == kNobody ? 0 : id;
    }

    /// Keeps the low 16 bits; 0 empties the cell. A cell that is not buildable stays empty.
    void set(Cell cell, int objectId) {
        if (isBuildable(cell))
            _ids[indexOf(cell)] = static_cast<std::uint16_t>(objectId);
    }

    void clear() { _ids.fill(0); }

private:
    static constexpr int kSide = kLast - kFirst + 1;
    static constexpr std::uint16_t kNobody = 0xFFFF;

    static constexpr bool isWithin(Cell cell, int first, int last) {
        return cell.x >= first && cell.x <= last && cell.y >= first && cell.y <= last;
    }
    static constexpr std::size_t indexOf(Cell cell) {
        return static_cast<std::size_t>((cell.x - kFirst) * kSide + cell.y - kFirst);
    }

    std::array<std::uint16_t, kSide * kSide> _ids{};
};

}  // namespace kro::Game
